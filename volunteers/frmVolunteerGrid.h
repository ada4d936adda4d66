#pragma once

#include "ui/records/TableView.h"

// The volunteer table: every volunteer of the current volunteer query in a row of 22 columns,
// in the order of the last and first names, with the volunteer type's description and the
// telephone numbers formatted. Edit opens the volunteer in the volunteer details editor, Add a
// new one there. The mechanism is TableView's.
class frmVolunteerGrid final : public TableView, public DataWindow::HasVolunteerID {
    Q_OBJECT

public:
    explicit frmVolunteerGrid(QWidget* parent = nullptr);

    QString VolunteerID() const override { return RecordID(); }

protected:
    QString CreateSQL(const QString& baseSQL) const override;
    QWidget* DetailsWindow() const override;
};
