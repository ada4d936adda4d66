/*
 * Implements a child window that logs calls made to it, and small member classes that each add
 * loggable calls. The log and the other state sit in a virtual base, so a window and the members
 * combined with it share one copy. DataWindowRules is told of the load in the constructor and of
 * the unload on the first close.
 */
#include "PlaceholderWindow.h"

#include "core/basRegistry.h"
#include "ui/windows/basFormControl.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Casts across to a sibling base, which only the complete object joins to the state; null if that
// object is no widget.
QWidget* widgetOf(PlaceholderState* state)
{
    return dynamic_cast<QWidget*>(state);
}

} // namespace

PlaceholderWindow::PlaceholderWindow(const QString& name, DataWindowRules::Kind kind)
    : m_kind(kind)
{
    setObjectName(name);
    setWindowTitle(name);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(name, this), 0, Qt::AlignCenter);
    DataWindowRules::Loaded();
}

void PlaceholderWindow::Form_Activate()
{
    calls << QStringLiteral("Form_Activate");
    DataWindowRules::Activated(this, m_kind, dataChanged, false);
}

void PlaceholderWindow::showEvent(QShowEvent* event)
{
    // Placed once it stands in its subwindow, which carries the position.
    if (!m_positioned) {
        m_positioned = true;
        basFormControl::RestoreFormPosition(this, basRegistry::SettingsKey(),
                                            basFormControl::DefaultFormPosition(objectName()));
    }
    QWidget::showEvent(event);
}

// Only a refusal is logged; a permitted close leaves no entry.
bool PlaceholderWindow::QueryUnload()
{
    if (refuseClose)
        calls << QStringLiteral("close refused");
    return !refuseClose;
}

void PlaceholderWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_unloaded)
        return;
    // Keeps a repeated close event from reporting the unload twice.
    m_unloaded = true;
    basFormControl::SaveFormPosition(this, basRegistry::SettingsKey());
    DataWindowRules::Unloaded(m_kind);
}

void SQLMember::setSQL(const QString& vstrNewValue)
{
    sql = vstrNewValue;
    calls << QStringLiteral("SQL = ") + vstrNewValue;
}

void SQLMember::ExecuteSQL()
{
    calls << QStringLiteral("ExecuteSQL");
}

void SortColumnMember::SortColumn(int vintSortValue)
{
    calls << QStringLiteral("SortColumn %1").arg(vintSortValue);
}

void ViewRecordMember::ViewRecord(const QString& vstrNewValue)
{
    calls << QStringLiteral("ViewRecord ") + vstrNewValue;
    // Set before showing, so a record ID read during Show is already the new one.
    key = vstrNewValue;
    ChildWindows::Show(widgetOf(this));
}

void AddNewRecordMember::AddNewRecord()
{
    calls << QStringLiteral("AddNewRecord");
    ChildWindows::Show(widgetOf(this));
}

void SaveCurrentRecordMember::SaveCurrentRecord()
{
    calls << QStringLiteral("SaveCurrentRecord");
}

void DeleteCurrentRecordMember::DeleteCurrentRecord()
{
    calls << QStringLiteral("DeleteCurrentRecord");
}
