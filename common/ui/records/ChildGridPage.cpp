/*
 * Builds the contents of a grid tab from its form and hands out the grid and buttons, which stay
 * children of this widget, for the caller to connect and fill.
 */
#include "ui/records/ChildGridPage.h"

#include "ui_ChildGridPage.h"

#include <QVBoxLayout>

ChildGridPage::ChildGridPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ChildGridPage>())
{
    ui->setupUi(this);
}

ChildGridPage::~ChildGridPage() = default;

ChildGridPage* ChildGridPage::Fill(QWidget* page)
{
    // With `page` as parent, Qt deletes the contents along with the tab, so the caller must not.
    auto* contents = new ChildGridPage(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(contents);
    return contents;
}

FlexGrid* ChildGridPage::Grid() const
{
    return ui->grdData;
}

QPushButton* ChildGridPage::AddButton() const
{
    return ui->cmdGridDataAdd;
}

QPushButton* ChildGridPage::EditButton() const
{
    return ui->cmdGridDataEdit;
}

QPushButton* ChildGridPage::DeleteButton() const
{
    return ui->cmdGridDataDelete;
}
