// The volunteer details editor's service grid: its query, the selection of a row, the Add, Edit
// and Delete buttons, and the refresh after the service editor was opened.
#include "frmVolunteerDetails.h"

#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "frmVolunteerService.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/records/ChildGridPage.h"
#include "ui/windows/Forms.h"
#include "ui/windows/basFormControl.h"
#include "query/ListTexts.h"

#include <QEvent>
#include <QPushButton>

// Reads the service rows of the shown volunteer afresh and leaves no row chosen: the old marker is
// taken off, m_currentRow goes back to -1, and Edit and Delete stay off until grdData_SelChange
// sees a choice.
void frmVolunteerDetails::PopulateGrid()
{
    reportErrors(Procedure("PopulateGrid"), [this] {
        FlexGrid* grid = m_servicePage->Grid();
        // Cleared before the rows go: the first row would keep its marker.
        if (m_currentRow > 0)
            WhileLoading([&] { basTovaro::MarkGridRow(grid, m_currentRow, false); });
        m_currentRow = -1;
        const QString key = VolunteerID();
        // A volunteer not saved yet has no key, so no query is built. Otherwise the key passes
        // through a number before it enters the text. The LEFT JOIN keeps periods whose type has
        // no entry in VolunteerServiceTypes. The key comes first, ahead of the five fields under
        // the headings.
        const QString sql = key.isEmpty()
            ? QString()
            : QStringLiteral("SELECT VolunteerService.VolunteerServiceID, VolunteerService.StartDate, "
                             "VolunteerService.EndDate, ")
                + ListTexts::volunteerServiceType().text()
                + QStringLiteral(", VolunteerService.ServiceHours, VolunteerService.Comments FROM VolunteerService "
                             "LEFT JOIN VolunteerServiceTypes ON VolunteerService.VolunteerServiceTypeID= "
                             "VolunteerServiceTypes.VolunteerServiceTypeID WHERE ((VolunteerService.VolunteerID)=")
                + QString::number(basDatabase::wholeNumberKey(key))
                + QStringLiteral(") ORDER BY VolunteerService.StartDate DESC");
        // Selection changes raised while the rows are filled must not count as a choice;
        // grdData_SelChange returns while IsLoading() holds.
        WhileLoading([&] { basTovaro::PopulateDataGrid(grid, sql); });
        EnableEditDelete(false);
    });
}

void frmVolunteerDetails::EnableEditDelete(bool enabled)
{
    m_servicePage->EditButton()->setEnabled(enabled);
    m_servicePage->DeleteButton()->setEnabled(enabled);
}

void frmVolunteerDetails::DisableGridButtons()
{
    ignoreErrors([this] { EnableEditDelete(false); });
}

// Moves the row marker to the newly chosen row and sets Edit and Delete by whether that row holds
// a service. Row 0 is the header and is ignored. That return comes before LockWindow, so it leaves
// no lock behind.
void frmVolunteerDetails::grdData_SelChange()
{
    FlexGrid* grid = m_servicePage->Grid();
    if (IsLoading() || grid->row() == 0)
        return;
    basFormControl::LockWindow(this);
    reportErrors(Procedure("grdData_SelChange"), [&] {
        // MarkChildRow needs the old row, so m_currentRow is updated only afterwards. Going from
        // row 2 to row 4, it gets 2 while the grid already stands on 4. On the first choice after
        // a fill m_currentRow is -1, and nullptr says there is no row to unmark.
        const bool holdsService = MarkChildRow(m_currentRow > 0 ? grid : nullptr, m_currentRow, grid);
        m_currentRow = grid->row();
        EnableEditDelete(holdsService);
    });
    basFormControl::UnlockWindow();
}

void frmVolunteerDetails::grdData_DblClick()
{
    reportErrors(Procedure("grdData_DblClick"), [this] {
        if (m_servicePage->Grid()->row() > 0)
            cmdGridDataEdit_Click();
    });
}

void frmVolunteerDetails::OpenServiceEditor(const QString& serviceKey)
{
    Forms::get<frmVolunteerService>()->Open(VolunteerID(), serviceKey);
    // Activated uses this flag to read the grid again. It is set only once Open has returned, so
    // an Open that throws causes no refresh.
    m_refreshGrid = true;
}

// A service period refers to its volunteer by key, so a new volunteer has to be saved before the
// editor opens; otherwise OpenServiceEditor would pass on an empty VolunteerID().
void frmVolunteerDetails::cmdGridDataAdd_Click()
{
    reportErrors(Procedure("cmdGridDataAdd_Click"), [this] {
        if (SaveForChildRows(QStringLiteral("Please enter the required volunteer information before entering any "
                                            "supporting details."),
                             QStringLiteral("Required Volunteer Data Not Entered")))
            OpenServiceEditor(QString());
    });
}

void frmVolunteerDetails::cmdGridDataEdit_Click()
{
    reportErrors(Procedure("cmdGridDataEdit_Click"), [this] {
        const FlexGrid* grid = m_servicePage->Grid();
        const int key = grid->rowData(grid->row());
        // A row without a positive key, such as a blank one, opens nothing. This matters because a
        // double click comes here for any row below the header.
        if (key > 0)
            OpenServiceEditor(QString::number(key));
    });
}

void frmVolunteerDetails::cmdGridDataDelete_Click()
{
    reportErrors(Procedure("cmdGridDataDelete_Click"), [this] {
        FlexGrid* grid = m_servicePage->Grid();
        const int row = grid->row();
        // Start date and type of service as the grid shows them, for example "2/14/2011 Sorting",
        // taken before DeleteChildRow can change the rows.
        const QString description = grid->textMatrix(row, 1) + QLatin1Char(' ') + grid->textMatrix(row, 3);
        if (DeleteChildRow(grid, description, QStringLiteral("VolunteerService"), QStringLiteral("VolunteerServiceID")))
            m_servicePage->DeleteButton()->setEnabled(false);
    });
}

void frmVolunteerDetails::Activated()
{
    // The flag is cleared before the grid is read, so one opening of the service editor leads to
    // one refresh, and other activations leave the grid and its chosen row alone.
    if (!std::exchange(m_refreshGrid, false))
        return;
    PopulateGrid();
    FlagTabs();
}

bool frmVolunteerDetails::eventFilter(QObject* watched, QEvent* event)
{
    // The columns share the grid's width as their designed widths do.
    if (event->type() == QEvent::Resize && watched == m_servicePage->Grid())
        basTovaro::ResizeGridColumns(m_servicePage->Grid());
    return DetailsEditor::eventFilter(watched, event);
}
