#pragma once

#include "ui/records/TableView.h"

// The client table: every client of the current client query in a row of 19 columns, in the
// order of the last and first names, with their lookup descriptions and the numbers formatted.
// Edit opens the client in the client details editor, Add a new one there. The mechanism is
// TableView's.
class frmClientGrid final : public TableView, public DataWindow::HasClientID {
    Q_OBJECT

public:
    explicit frmClientGrid(QWidget* parent = nullptr);

    QString ClientID() const override { return RecordID(); }

protected:
    QString CreateSQL(const QString& baseSQL) const override;
    QWidget* DetailsWindow() const override;
};
