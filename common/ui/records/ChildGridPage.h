#pragma once

#include <QWidget>
#include <memory>

class FlexGrid;
class QPushButton;

namespace Ui {
class ChildGridPage;
}

// The contents of a details editor's tab that lists the shown record's rows of a child table: a
// grid with "&Add...", "&Edit..." and "&Delete" buttons stacked at its right, Edit and Delete
// disabled until a row is chosen.
class ChildGridPage : public QWidget {
    Q_OBJECT
public:
    ~ChildGridPage() override;

    // Fills the tab page `page` (which has no layout of its own) with a new grid page.
    static ChildGridPage* Fill(QWidget* page);

    FlexGrid* Grid() const;
    QPushButton* AddButton() const;
    QPushButton* EditButton() const;
    QPushButton* DeleteButton() const;

private:
    explicit ChildGridPage(QWidget* parent);

    std::unique_ptr<Ui::ChildGridPage> ui;
};
