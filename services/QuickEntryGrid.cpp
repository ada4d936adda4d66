// A quick-entry window's grid: filling it from the recordsets, going to a client, sorting, and
// the grid's moves and header clicks.
#include "QuickEntryWindow.h"

#include "QuickEntryColumns.h"
#include "core/ErrorTraps.h"
#include "core/WaitCursor.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "ui/grids/DataGrid.h"
#include "ui/records/basTovaroAlerts.h"
#include "ui/windows/MainWindowServices.h"

#include <QScopedValueRollback>

void QuickEntryWindow::PopulateGrid()
{
    reportErrors(Procedure("PopulateGrid"), [this] {
        WaitCursor wait;
        const int count = m_clientRS && m_clientRS->isOpen() ? m_clientRS->recordCount() : 0;
        // The cells are read as they are painted: a list of every client fills at once.
        m_grid->setRowSource(count, [this](int row, int col, qsizetype shownLength) {
            return CellText(row, col, shownLength);
        });
    });
}

QString QuickEntryWindow::CellText(int row, int col, qsizetype shownLength) const
{
    const auto read = [&](int field) {
        return shownLength == WholeCellText ? m_clientRS->valueOfRow(row, field)
                                            : m_clientRS->valueOfRow(row, field, shownLength);
    };
    QString text;
    ignoreErrors([&] {
        if (!m_clientRS || !m_clientRS->isOpen() || row >= m_clientRS->fetchedRows())
            return;
        const QVariant key = m_clientRS->valueOfRow(row, 0);
        if (col == 0) {
            text = basTovaro::NullToString(key);
        } else if (col < m_clientColumn) {
            text = ServiceText(key.toLongLong(), col - 1);
        } else {
            const int field = col - m_clientColumn + 1;
            text = basTovaro::NullToString(read(field));
            // By digit position, so that leading zeros stay; the number that stands for none blank.
            if (m_grid->dataField(col) == QuickEntryColumns::SocialSecurityNumber)
                text = text == basTovaro::NoSocialSecurityNumber ? QString() : basTovaro::FormatSSN(text);
        }
    });
    return text;
}

QString QuickEntryWindow::ServiceText(qlonglong clientID, int serviceColumn) const
{
    const auto found = m_serviceRows.constFind(clientID);
    if (found == m_serviceRows.cend() || !m_serviceRS)
        return QString();
    return basTovaro::NullToString(m_serviceRS->valueOfRow(*found, m_serviceFields.at(serviceColumn)));
}

void QuickEntryWindow::IndexServiceRows()
{
    m_serviceRows.clear();
    if (!m_serviceRS || !m_serviceRS->isOpen())
        return;
    // From the last to the first, so that the first row of a client is the one kept.
    for (int row = m_serviceRS->fetchedRows() - 1; row >= 0; --row)
        m_serviceRows.insert(m_serviceRS->valueOfRow(row, 1).toLongLong(), row);
}

void QuickEntryWindow::GoToRow(const QString& ClientID)
{
    m_grid->setRedraw(false);
    reportErrors(Procedure("GoToRow"), [&] {
        int found = 0;
        while (found < m_grid->rows() && m_grid->cellText(found, 0) != ClientID)
            ++found;
        if (found == m_grid->rows()) {
            m_grid->setCurrentCell(0, qMax(0, m_grid->currentCol()));
            return;
        }
        m_grid->setCurrentCell(found, 1);
        // A row whose commit was refused keeps the cursor.
        if (m_grid->currentRow() != found)
            return;
        m_grid->setFirstRow(found);
        ClickCurrentCell();
        setDataChanged(false);
    });
    m_grid->setRedraw(true);
}

void QuickEntryWindow::SortGrid(const QString& order)
{
    reportErrors(Procedure("SortGrid"), [&] {
        if (!m_clientRS || !SaveOrDropRow())
            return;
        m_clientRS->setSort(m_grid->dataField(m_sortColumn) + QLatin1Char(' ') + order);
        {
            const QScopedValueRollback reloading(m_reloading, true);
            PopulateGrid();
        }
        setDataChanged(false);
        EnterShownRow();
    });
}

void QuickEntryWindow::ClickCurrentCell()
{
    m_grid->setFocus();
    // In a window that is not active yet, the first key typed opens the cell.
    if (m_grid->hasFocus())
        m_grid->editCurrentCell();
}

// The service columns are not sorted: their values are not the client list's.
bool QuickEntryWindow::Sortable(int col) const
{
    return col == 0 || (col >= m_clientColumn && col < m_grid->cols());
}

void QuickEntryWindow::SSDBGrid_RowColChange(int lastRow)
{
    ignoreErrors([&] {
        m_sortColumn = -1;
        mainWindow().EnableToolbarButton(QStringLiteral("Sort Ascending"), false);
        mainWindow().EnableToolbarButton(QStringLiteral("Sort Descending"), false);
        // The add row has no client: the alerts of the row left go. A reload shows the first
        // row's once it is done.
        if (m_grid->currentRow() != lastRow && !m_reloading)
            basTovaro::DisplayAlerts(QStringLiteral("Client"), ClientID(), this);
    });
}

void QuickEntryWindow::SSDBGrid_HeadClick(int col)
{
    ignoreErrors([&] {
        m_sortColumn = col;
        mainWindow().EnableToolbarButton(QStringLiteral("Sort Ascending"), Sortable(col));
        mainWindow().EnableToolbarButton(QStringLiteral("Sort Descending"), Sortable(col));
    });
}

void QuickEntryWindow::SSDBGrid_DblClick()
{
    reportErrors(Procedure("SSDBGrid_DblClick"), [this] {
        if (m_sortColumn == -1) {
            cmdEdit_Click();
            return;
        }
        if (!Sortable(m_sortColumn) || !m_clientRS)
            return;
        const QString ascending = m_grid->dataField(m_sortColumn) + QStringLiteral(" ASC");
        SortGrid(m_clientRS->sort() == ascending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    });
}
