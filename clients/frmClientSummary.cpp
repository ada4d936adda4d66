/*
 * Shows one client as a text card with three grids below it: family members, food services and
 * payments. Each time a record is shown, ShowRecordExtras remembers its key, writes the card and
 * reads all three grids. Selecting a row moves a single marker, held as m_currentGrid and
 * m_currentRow, and sets which Edit and Delete buttons work. Adding or editing a row opens a row
 * editor and leaves a flag, and Activated then reads that grid again. The client itself is edited
 * in the client details window.
 */
#include "frmClientSummary.h"

#include "ui_frmClientSummary.h"

#include "ClientTexts.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/LineBreaks.h"
#include "core/Twips.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "frmClientDetails.h"
#include "query/PersonColumns.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/records/RememberedKeys.h"
#include "ui/records/RowEditor.h"
#include "ui/windows/Forms.h"
#include "ui/windows/basFormControl.h"
#include "query/ListTexts.h"

#include <QEvent>
#include <QTextCursor>

namespace {

// Also the name under which the last shown client is remembered, so the constructor and
// ShowRecordExtras must use the same one.
const QString windowName = QStringLiteral("frmClientSummary");

// The index of an entry is the grid's number, shared with m_grids, m_gridButtons and the cases of
// gridQuery.
struct SummaryGrid {
    const char* tag;
    // The row editor its Add and Edit open, and the table its Delete deletes from.
    const char* editor;
    const char* table;
    // The field whose value the grid's query selects first and by which Delete finds the row.
    const char* keyField;
};

const SummaryGrid grids[] = {
    {"Relationship,1200|Name,2220|^Age,500", "frmFamilyMember", "Family", "FamilyMemberID"},
    {"^Date,1000|Type of Service,2330|^Bags,590", "frmFoodService", "FoodService", "FoodServiceID"},
    {"^Date,1000|Type of Payment,2120|^Amount,800", "frmPaymentHistory", "Payments", "PaymentID"},
};

// The query of grid i for the client `key`.
QString gridQuery(int i, qlonglong key)
{
    // The key is already a whole number, so it can stand in the text of the query as it is.
    const QString client = QString::number(key);
    switch (i) {
    case 0:
        return QStringLiteral("SELECT Family.FamilyMemberID, ")
            + ListTexts::relationship().text()
            + QStringLiteral(", ") + PersonColumns::FullName(QStringLiteral("Family")).text() + QStringLiteral(", ")
            + PersonColumns::AgeOn(QStringLiteral("Family.BirthDate"), Clock::today()).text()
            + QStringLiteral(" AS Age FROM Family LEFT JOIN Relationships ON Family.RelationshipID=Relationships.RelationshipID "
                             "WHERE ((Family.ClientID)=")
            + client + QStringLiteral(");");
    // The oldest entry comes first here and in the payments, while the details editor lists the
    // newest first.
    case 1:
        return QStringLiteral("SELECT FoodService.FoodServiceID, FoodService.FoodServiceDate, ")
            + ListTexts::foodServiceType().text()
            + QStringLiteral(", FoodService.NumberOfBags FROM FoodService "
                              "LEFT JOIN FoodServiceTypes ON FoodService.FoodServiceTypeID=FoodServiceTypes.FoodServiceTypeID "
                              "WHERE ((FoodService.ClientID)=")
            + client + QStringLiteral(") ORDER BY FoodService.FoodServiceDate");
    // Grid 2, the payments. Only the paid amount is shown; the details editor also has the
    // requested one.
    default:
        return QStringLiteral("SELECT Payments.PaymentID, Payments.PaymentDate, ")
            + ListTexts::paymentType().text()
            + QStringLiteral(", Format$(Payments.AmountPaid, \"Currency\") FROM Payments LEFT JOIN PaymentTypes ON "
                              "Payments.PaymentsTypeID=PaymentTypes.PaymentTypeID WHERE ((Payments.ClientID)=")
            + client + QStringLiteral(") ORDER BY Payments.PaymentDate");
    }
}

RecordWindow::Setup summarySetup()
{
    RecordWindow::Setup setup{
        windowName,
        DataWindowRules::Kind::ClientSummary,
        QStringLiteral("Client"),
        QStringLiteral("ClientID"),
        QString(),
        QStringLiteral("DisplayClient"),
        QStringLiteral("Client"),
        {},
    };
    setup.homeAndEndMove = true;
    return setup;
}

DetailsEditor::Texts summaryTexts()
{
    return {
        QStringLiteral("Client Summary"),
        QStringLiteral("Client Summary (Filter Applied)"),
        QStringLiteral("Client ID"),
        ClientTexts::NoRecords,
        ClientTexts::NoRecordsTitle,
    };
}

// The client's name as the card and the delete's boxes show it: "Last, First M", the comma and
// the blank also when a part is empty.
QString cardName(const Recordset& client)
{
    // Null fields become text first, so a client without a middle initial gives "Lee, Ann " with
    // the blank at its end.
    const auto text = [&](const char* field) { return basTovaro::NullToString(client.value(QLatin1String(field))); };
    return text("LastName") + QStringLiteral(", ") + text("FirstName") + QLatin1Char(' ') + text("MiddleInitial");
}

// The card's Social Security number: blank for none, else as FormatSSN shows it.
QString shownSSN(const QString& digits)
{
    // The value standing for no number is compared as stored, before any formatting.
    return digits == basTovaro::NoSocialSecurityNumber ? QString() : basTovaro::FormatSSN(digits);
}

// The grid's width in twips less this is what its columns may fill.
constexpr int gridAllowanceTwips = 75;
// The room a vertical scroll bar takes.
constexpr int scrollBarTwips = 255;

} // namespace

frmClientSummary::frmClientSummary(QWidget* parent)
    : DetailsEditor(summarySetup(), QStringLiteral("LastName"), summaryTexts(), parent)
    , ui(std::make_unique<Ui::frmClientSummary>())
{
    // The controls exist only from here on, so the arrays and connections below must follow it.
    ui->setupUi(this);
    m_grids = {ui->grdData_0, ui->grdData_1, ui->grdData_2};
    m_gridButtons = {{
        {ui->cmdGridDataAdd_0, ui->cmdGridDataEdit_0, ui->cmdGridDataDelete_0},
        {ui->cmdGridDataAdd_1, ui->cmdGridDataEdit_1, ui->cmdGridDataDelete_1},
        {ui->cmdGridDataAdd_2, ui->cmdGridDataEdit_2, ui->cmdGridDataDelete_2},
    }};
    // The window opens with the focus in the card.
    setFocusProxy(ui->rtbClientInfo);
    connect(ui->cmdClientAdd, &QPushButton::clicked, this, [this] { cmdClientAdd_Click(); });
    connect(ui->cmdClientEdit, &QPushButton::clicked, this, [this] { cmdClientEdit_Click(); });
    // The number is captured by value, so each handler keeps the grid it was connected for.
    for (int i = 0; i < int(m_grids.size()); ++i) {
        connect(m_grids[size_t(i)], &FlexGrid::selChange, this, [this, i] { grdData_SelChange(i); });
        connect(m_grids[size_t(i)], &FlexGrid::rowDoubleClicked, this, [this, i] { grdData_DblClick(i); });
        const auto& buttons = m_gridButtons[size_t(i)];
        connect(buttons[AddButton], &QPushButton::clicked, this, [this, i] { cmdGridDataAdd_Click(i); });
        connect(buttons[EditButton], &QPushButton::clicked, this, [this, i] { cmdGridDataEdit_Click(i); });
        connect(buttons[DeleteButton], &QPushButton::clicked, this, [this, i] { cmdGridDataDelete_Click(i); });
    }
    // The window starts on the client it showed last.
    setRecordKey(RememberedKeys::get(windowName));
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and only this
// source includes that.
frmClientSummary::~frmClientSummary() = default;

void frmClientSummary::PrepareControls()
{
    // The tag goes in before FormatDataGrid, which lays out the columns.
    for (int i = 0; i < int(m_grids.size()); ++i) {
        m_grids[size_t(i)]->setProperty("tag", QLatin1String(grids[i].tag));
        basTovaro::FormatDataGrid(m_grids[size_t(i)]);
    }
}

QString frmClientSummary::StatusLine(int position, int count) const
{
    // Without a client the line is fixed, whatever position and count are passed.
    return RecordKey().isEmpty() ? QStringLiteral("Record: 0 of 0") : DetailsEditor::StatusLine(position, count);
}

// Each grid is filled before its columns are sized, because the number of rows decides whether
// room for a scroll bar is taken off.
void frmClientSummary::ShowRecordExtras()
{
    RememberedKeys::set(windowName, RecordKey());
    PopulateClient();
    for (int i = 0; i < int(m_grids.size()); ++i) {
        PopulateGrid(i);
        ResizeGridColumns(i);
    }
}

void frmClientSummary::RecordChanged()
{
    DisableButtons();
}

RecordWindow::DeleteTexts frmClientSummary::DeleteMessages() const
{
    // Taken from the record while it still exists, since the text shown after the deletion names
    // the client too.
    const QString name = cardName(CurrentRecord());
    DeleteTexts texts{ClientTexts::DeleteQuestion.arg(name), ClientTexts::DeleteTitle, Prompter::Warning,
                      ClientTexts::Deleted.arg(name), ClientTexts::DeletedTitle};
    texts.statusMessage = false;
    return texts;
}

void frmClientSummary::AddClicked()
{
    cmdClientAdd_Click();
}

// ---- The card ----

void frmClientSummary::PopulateClient()
{
    // Writes the card afresh. It is emptied and Edit turned off first, so with no client, or after
    // an error, the former client's details do not stay on view.
    reportErrors(Procedure("PopulateClient"), [this] {
        ui->rtbClientInfo->clear();
        ui->cmdClientEdit->setEnabled(false);
        if (RecordKey().isEmpty())
            return;
        const ::Recordset& client = CurrentRecord();
        const auto text = [&](const char* field) { return basTovaro::NullToString(client.value(QLatin1String(field))); };
        const QString name = cardName(client);
        // The address may have several lines, which moves the city and the phone number down.
        const QString address = WithLineFeeds(text("Address"));
        // The number stands on the name's line, from its 41st character when the name is shorter.
        const QString details = QString(std::max(0, 40 - int(name.size())), QLatin1Char(' '))
                                + shownSSN(text("SocialSecurityNumber")) + QLatin1Char('\n') + address
                                + QLatin1Char('\n') + text("City") + QStringLiteral(", ") + text("State")
                                + QStringLiteral("  ") + text("ZipCode") + QLatin1Char('\n')
                                + basTovaro::FormatPhoneNumber(text("HomePhone"));
        // One format serves both parts: the name goes in bold, then the weight is changed for the
        // rest.
        QTextCharFormat format;
        format.setFontPointSize(10);
        format.setFontWeight(QFont::Bold);
        QTextCursor cursor(ui->rtbClientInfo->document());
        cursor.insertText(name, format);
        format.setFontWeight(QFont::Normal);
        // "Lee, Ann B" has 10 characters, so 30 blanks precede the number. A name of 40 or more
        // gets none and the number follows it directly.
        cursor.insertText(details, format);
        ui->cmdClientEdit->setEnabled(true);
    });
}

void frmClientSummary::cmdClientAdd_Click()
{
    // A new client is entered in the details window, not here.
    reportErrors(Procedure("cmdClientAdd_Click"), [] { Forms::get<frmClientDetails>()->AddNewRecord(); });
}

void frmClientSummary::cmdClientEdit_Click()
{
    reportErrors(Procedure("cmdClientEdit_Click"), [this] { Forms::get<frmClientDetails>()->ViewRecord(RecordKey()); });
}

// ---- The grids ----

void frmClientSummary::PopulateGrid(int i)
{
    // Reads grid i again for the current client and drops the marker if it was in this grid; a
    // marker in another grid is left alone.
    reportErrors(Procedure("PopulateGrid"), [&] {
        FlexGrid* grid = m_grids[size_t(i)];
        // Cleared before the rows go: the first row would keep its marker.
        if (m_currentGrid == i && m_currentRow > 0) {
            // Done as loading, so that grdData_SelChange does not take the change for a selection
            // by the user.
            WhileLoading([&] { basTovaro::MarkGridRow(grid, m_currentRow, false); });
            m_currentRow = -1;
        }
        const QString key = RecordKey();
        const QString sql = key.isEmpty() ? QString() : gridQuery(i, basDatabase::wholeNumberKey(key));
        WhileLoading([&] { basTovaro::PopulateDataGrid(grid, sql); });
    });
    // Outside the trap, so the buttons are set also when the reading failed.
    DisableButtons();
}

// Gives column 2 whatever width the other columns leave. With a grid of 4200 twips, 4125 remain
// after the allowance; other columns of 1900 in total leave 2225, or 1970 beside a scroll bar.
void frmClientSummary::ResizeGridColumns(int i)
{
    ignoreErrors([&] {
        FlexGrid* grid = m_grids[size_t(i)];
        int width = Twips::fromPixels(grid->width()) - gridAllowanceTwips;
        for (int col = 0; col < grid->cols(); ++col)
            if (col != 2)
                width -= grid->colWidth(col);
        // If the last row is out of view, the grid scrolls and the bar needs its room.
        if (!grid->rowIsVisible(grid->rows() - 1))
            width -= scrollBarTwips;
        grid->setColWidth(2, width);
    });
}

// Returns the buttons of all grids to the state without a selected row: Add works whenever a
// client is shown, Edit and Delete wait for a row.
void frmClientSummary::DisableButtons()
{
    const bool clientShown = !RecordKey().isEmpty();
    for (int i = 0; i < int(m_grids.size()); ++i) {
        m_gridButtons[size_t(i)][AddButton]->setEnabled(clientShown);
        EnableEditDelete(i, false);
    }
}

void frmClientSummary::EnableEditDelete(int i, bool enabled)
{
    m_gridButtons[size_t(i)][EditButton]->setEnabled(enabled);
    m_gridButtons[size_t(i)][DeleteButton]->setEnabled(enabled);
}

void frmClientSummary::grdData_SelChange(int i)
{
    FlexGrid* grid = m_grids[size_t(i)];
    // Row 0 is no record, and changes made while loading are the program's own.
    if (IsLoading() || grid->row() == 0)
        return;
    // The lock stands outside the trap, so the unlock below is reached also after a caught error.
    basFormControl::LockWindow(this);
    reportErrors(Procedure("grdData_SelChange"), [&] {
        // No grid is current at first, and a row of -1 means that nothing is marked; in both cases
        // there is nothing to unmark.
        FlexGrid* marked = m_currentGrid >= 0 && m_currentRow > 0 ? m_grids[size_t(m_currentGrid)] : nullptr;
        // Before the new row's buttons go on, since both rows may lie in the same grid.
        if (marked)
            EnableEditDelete(m_currentGrid, false);
        // A row without its first column (the blank row of an empty grid, a family member
        // without a relationship) is neither marked nor edited from here.
        EnableEditDelete(i, MarkChildRow(marked, m_currentRow, grid));
        // Updated last, because MarkChildRow still needs the earlier row.
        m_currentGrid = i;
        m_currentRow = grid->row();
    });
    basFormControl::UnlockWindow();
}

void frmClientSummary::grdData_DblClick(int i)
{
    reportErrors(Procedure("grdData_DblClick"), [&] {
        m_currentGrid = i;
        // A double click on row 0 opens no editor.
        if (m_grids[size_t(i)]->row() > 0)
            cmdGridDataEdit_Click(i);
    });
}

// Used by both Add and Edit; an empty row key comes from Add. The flag and the grid set here tell
// Activated what to read again.
void frmClientSummary::OpenRowEditor(int i, const QString& rowKey)
{
    RowEditor::OpenByName(QLatin1String(grids[i].editor), RecordKey(), rowKey);
    m_refreshGrid = true;
    m_currentGrid = i;
}

void frmClientSummary::cmdGridDataAdd_Click(int i)
{
    reportErrors(Procedure("cmdGridDataAdd_Click"), [&] { OpenRowEditor(i, QString()); });
}

void frmClientSummary::cmdGridDataEdit_Click(int i)
{
    reportErrors(Procedure("cmdGridDataEdit_Click"), [&] {
        FlexGrid* grid = m_grids[size_t(i)];
        // A row with no positive key has no record behind it, so no editor opens and only the
        // marker is taken off.
        const int key = grid->rowData(grid->row());
        if (key > 0) {
            OpenRowEditor(i, QString::number(key));
        } else if (m_currentRow > 0) {
            WhileLoading([&] { basTovaro::MarkGridRow(grid, m_currentRow, false); });
        }
    });
}

void frmClientSummary::cmdGridDataDelete_Click(int i)
{
    reportErrors(Procedure("cmdGridDataDelete_Click"), [&] {
        FlexGrid* grid = m_grids[size_t(i)];
        const int row = grid->row();
        // Set before asking, so the grid stays current even if the deletion is declined.
        m_currentGrid = i;
        const QString description = grid->textMatrix(row, 1) + QStringLiteral(" - ") + grid->textMatrix(row, 2);
        // When nothing was deleted, the marker and the buttons stay as they are.
        if (!DeleteChildRow(grid, description, QLatin1String(grids[i].table), QLatin1String(grids[i].keyField)))
            return;
        // The marked row is gone, so the next selection must not try to unmark it.
        m_currentRow = -1;
        EnableEditDelete(i, false);
    });
}

// Reads one grid again after a row editor was opened from it. The flag is cleared at the end, so
// later activations keep the user's selection.
void frmClientSummary::Activated()
{
    if (!m_refreshGrid)
        return;
    if (m_currentGrid >= 0)
        PopulateGrid(m_currentGrid);
    m_refreshGrid = false;
}

bool frmClientSummary::eventFilter(QObject* watched, QEvent* event)
{
    // Only the grid that changed its size is laid out again, and the event still goes on to the
    // base class.
    if (event->type() == QEvent::Resize)
        for (int i = 0; i < int(m_grids.size()); ++i)
            if (watched == m_grids[size_t(i)])
                ResizeGridColumns(i);
    return DetailsEditor::eventFilter(watched, event);
}
