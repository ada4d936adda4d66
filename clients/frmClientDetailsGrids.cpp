// The client details editor's child grids: their queries, the selection of a row, the Add, Edit
// and Delete buttons, and the refresh after a row editor was opened.
#include "frmClientDetails.h"

#include "ui_ClientIncomePage.h"
#include "ui_frmClientDetails.h"

#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "db/Recordset.h"
#include "db/SqlText.h"
#include "query/PersonColumns.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/records/ChildGridPage.h"
#include "ui/records/RowEditor.h"
#include "ui/windows/LayoutTabOrder.h"
#include "ui/windows/basFormControl.h"
#include "query/ListTexts.h"

#include <QEvent>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace {

// One entry per grid. The entry's index is the grid's number throughout: its place in m_grids, its
// bit in m_gridsBehind and the number in its object name.
struct ChildGrid {
    // One heading and width per shown column. The query selects one column more, the row's key,
    // which comes first and has no heading here.
    const char* tag;
    // The query up to the client's key, and what follows the key.
    QString (*query)();
    // It must close the parenthesis the query leaves open: "WHERE ((Family.ClientID)=", then 12,
    // then ");" gives "WHERE ((Family.ClientID)=12);".
    const char* closing;
    // The row editor it opens, and the table it gives an editor of several tables.
    const char* editor;
    // Income and expenses share frmIncomeExpense, so this name tells it which of the two it edits.
    // It is empty for the editors that serve one grid.
    const char* editorTable;
    // Where Delete removes a row.
    const char* table;
    const char* keyField;
};

// The order is fixed by the tabs: grids 0 to 2 have a page each, grids 3 and 4 share the last one.
const ChildGrid grids[] = {
    {"Relationship,1600|Name,2600|^Age,800|^Gender,800|^SSN,1400",
     [] {
         // The query is built by a call at every reading, so the ages are counted to the current
         // day and not to the program's start.
         return QStringLiteral("SELECT Family.FamilyMemberID, ")
             + ListTexts::relationship().text() + QStringLiteral(", ")
             + PersonColumns::FullName(QStringLiteral("Family")).text() + QStringLiteral(", ")
             + PersonColumns::AgeOn(QStringLiteral("Family.BirthDate"), Clock::today()).text()
             + QStringLiteral(" As Age, Family.Gender, ")
             + PersonColumns::SocialSecurityNumber(QStringLiteral("Family.SocialSecurityNumber"),
                                                   QStringLiteral("SocialSecurityNumber")).text()
             + QStringLiteral(" FROM Family LEFT JOIN Relationships ON Family.RelationshipID=Relationships.RelationshipID "
                              "WHERE ((Family.ClientID)=");
     },
     ");", "frmFamilyMember", "", "Family", "FamilyMemberID"},
    {"Date,1000|Type of Service,2700|^Bags,600|Comments,2850",
     [] {
         return QStringLiteral("SELECT FoodService.FoodServiceID, FoodService.FoodServiceDate, ")
             + ListTexts::foodServiceType().text()
             + QStringLiteral(", FoodService.NumberOfBags, FoodService.Comments FROM FoodService LEFT JOIN FoodServiceTypes ON "
             "FoodService.FoodServiceTypeID=FoodServiceTypes.FoodServiceTypeID WHERE ((FoodService.ClientID)=");
     },
     ") ORDER BY FoodService.FoodServiceDate DESC", "frmFoodService", "", "FoodService", "FoodServiceID"},
    {"Date,1000|Type of Payment,2300|^Amt Paid,900|^Amt Req,900|Comments,2100",
     [] {
         // The join's two fields differ in spelling, PaymentsTypeID in Payments and PaymentTypeID
         // in PaymentTypes. As a left join it keeps payments without a type.
         return QStringLiteral("SELECT Payments.PaymentID, Payments.PaymentDate, ")
             + ListTexts::paymentType().text()
             + QStringLiteral(", Format$(Payments.AmountPaid, \"Currency\"), Format$(Payments.AmountRequested, \"Currency\"), "
             "Payments.Comments FROM Payments LEFT JOIN PaymentTypes ON Payments.PaymentsTypeID=PaymentTypes.PaymentTypeID "
             "WHERE ((Payments.ClientID)=");
     },
     ") ORDER BY Payments.PaymentDate DESC", "frmPaymentHistory", "", "Payments", "PaymentID"},
    {"<Source,2350|^Amount,900",
     [] {
         return QStringLiteral("SELECT Income.IncomeItemID, ")
             + SqlText::listText(ProgramSql("IncomeSources.IncomeSourceDescription"), ProgramSql("Income.IncomeSourceID")).text()
             + QStringLiteral(", Format$(Income.Amount, \"Currency\") "
             "FROM Income LEFT JOIN IncomeSources ON Income.IncomeSourceID=IncomeSources.IncomeSourceID "
             "WHERE ((Income.ClientID)=");
     },
     ") ORDER BY IncomeSources.IncomeSourceDescription", "frmIncomeExpense", "Income", "Income", "IncomeItemID"},
    {"<Category,2350|^Amount,900",
     [] {
         return QStringLiteral("SELECT Expenses.ExpenseItemID, ")
             + SqlText::listText(ProgramSql("ExpenseCategories.ExpenseCategoryDescription"), ProgramSql("Expenses.ExpenseCategoryID")).text()
             + QStringLiteral(", Format$(Expenses.Amount, \"Currency\") FROM Expenses LEFT JOIN ExpenseCategories ON "
             "Expenses.ExpenseCategoryID=ExpenseCategories.ExpenseCategoryID WHERE ((Expenses.ClientID)=");
     },
     ") ORDER BY ExpenseCategories.ExpenseCategoryDescription", "frmIncomeExpense", "Expenses", "Expenses",
     "ExpenseItemID"},
};

constexpr int gridCount = int(std::size(grids));
// One less than the grids, since income and expenses are served by the same three buttons.
constexpr int buttonSets = 4;

// Add, Edit and Delete of the button sets of the family, food service and payment grids; the
// income and expense page carries its own.
const char* const buttonTips[3][3] = {
    {"Click to add a new family member.", "Click to edit the selected family member's details.",
     "Click to delete the selected family member."},
    {"Click to add a new food service entry.", "Click to edit the selected food service entry's details.",
     "Click to delete the selected food service entry."},
    {"Click to add a new payment entry.", "Click to edit the selected payment entry's details.",
     "Click to delete the selected payment entry."},
};

} // namespace

// Asking for a grid builds its page if that has not been done yet. A number outside the table,
// such as that of no current grid, gives null, which callers test for.
FlexGrid* frmClientDetails::Grid(int n)
{
    if (n < 0 || n >= gridCount)
        return nullptr;
    BuildGridPage(GetButtonIndex(n));
    return m_grids[size_t(n)];
}

// Grids 0, 1 and 2 give their own number; 3 and 4 both give 3.
int frmClientDetails::GetButtonIndex(int n)
{
    return n < buttonSets ? n : buttonSets - 1;
}

// Null until BuildGridPage has made the set, which is how the other methods tell a built page. The
// set must be 0 to 3, as it is not checked here.
QPushButton* frmClientDetails::GridButton(GridButtonKind kind, int set) const
{
    return m_gridButtons[size_t(set)][size_t(kind)];
}

// Fills a tab's page with its grids and buttons when it is first needed. Grid and
// PopulateShownGrids may call it freely, as a second call returns at once and connects nothing
// twice.
void frmClientDetails::BuildGridPage(int set)
{
    if (GridButton(AddButton, set))
        return;
    // In the order of the set numbers, since the set is the index.
    const std::array<QWidget*, buttonSets> pages{ui->tabFamilyMembers, ui->tabFoodService, ui->tabPaymentHistory,
                                                 ui->tabIncomeExpenses};
    QWidget* page = pages[size_t(set)];
    if (set < buttonSets - 1) {
        const ChildGridPage* built = ChildGridPage::Fill(page);
        m_grids[size_t(set)] = built->Grid();
        m_gridButtons[size_t(set)] = {built->AddButton(), built->EditButton(), built->DeleteButton()};
        for (int kind = AddButton; kind <= DeleteButton; ++kind)
            m_gridButtons[size_t(set)][size_t(kind)]->setToolTip(QLatin1String(buttonTips[set][kind]));
    } else {
        // Only the struct of pointers is local. The widgets belong to the page as its children and
        // outlive it.
        Ui::ClientIncomePage built;
        built.setupUi(page);
        m_grids[3] = built.grdIncome;
        m_grids[4] = built.grdExpenses;
        m_gridButtons[size_t(set)] = {built.cmdGridDataAdd, built.cmdGridDataEdit, built.cmdGridDataDelete};
    }
    const char* const kinds[] = {"Add", "Edit", "Delete"};
    // The kinds run from Add to Delete in the order of the names and tips, so they serve as
    // indexes. The Edit button of set 1 becomes cmdGridDataEdit_1.
    for (int kind = AddButton; kind <= DeleteButton; ++kind)
        GridButton(GridButtonKind(kind), set)->setObjectName(QStringLiteral("cmdGridData%1_%2").arg(QLatin1String(kinds[kind])).arg(set));
    connect(GridButton(AddButton, set), &QPushButton::clicked, this, [this] { cmdGridDataAdd_Click(); });
    connect(GridButton(EditButton, set), &QPushButton::clicked, this, [this] { cmdGridDataEdit_Click(); });
    // Delete alone passes its set, because its handler turns the pressed button off after a
    // deletion.
    connect(GridButton(DeleteButton, set), &QPushButton::clicked, this, [this, set] { cmdGridDataDelete_Click(set); });
    for (int n = 0; n < gridCount; ++n) {
        FlexGrid* grid = m_grids[size_t(n)];
        // For set 3 this lets both grid 3 and grid 4 through. Grids of pages not yet built are
        // still null here, so the pointer must not be used before this test.
        if (GetButtonIndex(n) != set)
            continue;
        grid->setObjectName(QStringLiteral("grdData_%1").arg(n));
        // The tag has to be in place before FormatDataGrid lays out the columns.
        grid->setProperty("tag", QLatin1String(grids[n].tag));
        basTovaro::FormatDataGrid(grid);
        connect(grid, &FlexGrid::selChange, this, [this, n] { grdData_SelChange(n); });
        connect(grid, &FlexGrid::rowDoubleClicked, this, [this, n] { grdData_DblClick(n); });
    }
    // The window sees the keys of the page's controls first, as it sees the others'.
    for (QWidget* child : page->findChildren<QWidget*>())
        child->installEventFilter(this);
    // Made after the window, the page's controls take their places in Tab's order now.
    LayoutTabOrder::Apply(this);
}

// Reads the current client's rows into grid n, building its page if need be. Without a client the
// grid is given an empty query.
void frmClientDetails::PopulateGrid(int n)
{
    reportErrors(Procedure("PopulateGrid"), [&] {
        // This also guards the lines below: past it, n is a valid index of the table and a valid
        // bit to shift.
        if (!Grid(n))
            return;
        const QString key = ClientID();
        // The key enters the text as a converted whole number, not as the string the window holds.
        const QString sql = key.isEmpty() ? QString()
                                          : grids[n].query()
                                                + QString::number(basDatabase::wholeNumberKey(key))
                                                + QLatin1String(grids[n].closing);
        basTovaro::PopulateDataGrid(Grid(n), sql);
        // Cleared only after the rows are in, so a reading that throws leaves the grid marked as
        // behind and it is tried again. For grid 2 this clears the bit of value 4.
        m_gridsBehind &= ~(1u << n);
        // No row is chosen after a reading; grdData_SelChange turns the buttons on again.
        EnableEditDelete(GetButtonIndex(n), false);
    });
}

// Reads only the grids of the tab in front. A newly shown client marks all grids as behind, and
// each loses its bit when it is read, so a tab never opened costs no query.
void frmClientDetails::PopulateShownGrids(bool clientShown)
{
    // Five grids give 32 - 1 = 31, the lowest five bits set.
    if (clientShown)
        m_gridsBehind = (1u << gridCount) - 1;
    // The grid tabs 2 to 5 hold grids 0, 1, 2, and 3 with 4.
    const int set = ui->SSTab->currentIndex() - 2;
    // On any other tab nothing is read, but the bits set above stay for a later call.
    if (set < 0 || set >= buttonSets)
        return;
    BuildGridPage(set);
    // Tab 5 gives set 3, so both income and expenses are read, each only if still behind.
    for (int n = 0; n < gridCount; ++n)
        if ((m_gridsBehind & (1u << n)) && GetButtonIndex(n) == set)
            PopulateGrid(n);
}

// Asks the tables themselves in a single query, so the answer does not depend on which pages are
// built or read. It returns the table names that FlagTabs looks for.
QStringList frmClientDetails::ChildTablesWithRows() const
{
    QStringList tables;
    if (ClientID().isEmpty())
        return tables;
    // Probes and keys grow together: each probe holds one question mark and needs its own copy of
    // the client's key.
    QList<ProgramSql> probes;
    QVariantList keys;
    for (const ChildGrid& child : grids) {
        probes << ProgramSql("EXISTS (SELECT * FROM %1 WHERE ClientID = ?)").arg(QLatin1String(child.table));
        keys << basDatabase::wholeNumberKey(ClientID());
    }
    const std::unique_ptr<::Recordset> found =
        ::Recordset::open(basDatabase::connection(), ProgramSql("SELECT ") + ProgramSql::join(probes, ", "), keys);
    // The fields come in the order of the probes, which is that of the table, so field n answers
    // for grid n.
    for (int n = 0; n < gridCount; ++n)
        if (found->field(n).value().toBool())
            tables << QLatin1String(grids[n].table);
    return tables;
}

void frmClientDetails::EnableEditDelete(int set, bool enabled)
{
    // A page not built has no buttons to switch, and this call should not build it.
    if (!GridButton(AddButton, set))
        return;
    GridButton(EditButton, set)->setEnabled(enabled);
    GridButton(DeleteButton, set)->setEnabled(enabled);
}

void frmClientDetails::DisableGridButtons()
{
    // Each set has its own trap, so a failure in one does not keep the others enabled.
    for (int set = 0; set < buttonSets; ++set)
        ignoreErrors([&] { EnableEditDelete(set, false); });
    // On the shared page Add needs a marked row to tell income from expenses, so it stays off
    // until grdData_SelChange turns it on.
    if (QPushButton* add = GridButton(AddButton, buttonSets - 1))
        add->setEnabled(false);
}

// Moves the row marker, which the window has only one of, from the earlier row to the newly
// selected one, even between two grids.
void frmClientDetails::grdData_SelChange(int k)
{
    FlexGrid* grid = Grid(k);
    // Selections made by the program while loading, and row 0, do not move the marker.
    if (IsLoading() || grid->row() == 0)
        return;
    // Locking and unlocking stand outside the error trap, so the window is unlocked also after an
    // error caught inside it.
    basFormControl::LockWindow(this);
    reportErrors(Procedure("grdData_SelChange"), [&] {
        FlexGrid* marked = m_currentRow > 0 ? Grid(m_currentGrid) : nullptr;
        // The old set goes off before the new one goes on. Both may be the same set, as from grid
        // 3 to grid 4, and the other order would leave its buttons off.
        if (marked)
            EnableEditDelete(GetButtonIndex(m_currentGrid), false);
        const int set = GetButtonIndex(k);
        // MarkChildRow decides whether the new row can be edited and deleted.
        EnableEditDelete(set, MarkChildRow(marked, m_currentRow, grid));
        m_currentGrid = k;
        m_currentRow = grid->row();
        if (set == buttonSets - 1)
            GridButton(AddButton, set)->setEnabled(true);
    });
    basFormControl::UnlockWindow();
}

void frmClientDetails::grdData_DblClick(int k)
{
    reportErrors(Procedure("grdData_DblClick"), [&] {
        // Set first, because the edit handler takes its grid from here and not from an argument.
        m_currentGrid = k;
        if (Grid(k)->row() != 0)
            cmdGridDataEdit_Click();
    });
}

// The grid buttons act on the current grid, whichever set was pressed: on the Income/Expenses
// tab that is the grid whose row was marked last.
void frmClientDetails::cmdGridDataAdd_Click()
{
    reportErrors(Procedure("cmdGridDataAdd_Click"), [this] {
        // The row editor is handed the client's key, so the client must be saved before a row can
        // be added to it. If that is refused, no editor opens.
        if (!SaveForChildRows(
                QStringLiteral("Please enter the required client information before entering any supporting details."),
                QStringLiteral("Required Client Data Not Entered")))
            return;
        OpenRowEditor(m_currentGrid, QString());
        // Activated sees this and reads the grid again when the window returns to the front.
        m_refreshGrid = true;
    });
}

void frmClientDetails::cmdGridDataEdit_Click()
{
    reportErrors(Procedure("cmdGridDataEdit_Click"), [this] {
        FlexGrid* grid = Grid(m_currentGrid);
        if (!grid)
            return;
        // The row's key lies in its row data. A row with no positive key stands for no record, so
        // nothing opens.
        const int key = grid->rowData(grid->row());
        if (key <= 0)
            return;
        OpenRowEditor(m_currentGrid, QString::number(key));
        m_refreshGrid = true;
    });
}

void frmClientDetails::OpenRowEditor(int n, const QString& rowKey)
{
    // Without a grid the expenses' editor opens, as the last of the table.
    const ChildGrid& child = grids[n >= 0 && n < gridCount ? n : gridCount - 1];
    // The client's key names the owner of the row. The row key is empty from Add and a number from
    // Edit.
    RowEditor::OpenByName(QLatin1String(child.editor), ClientID(), rowKey, QLatin1String(child.editorTable));
}

// The row comes from the current grid; b serves only to find the pressed button.
void frmClientDetails::cmdGridDataDelete_Click(int b)
{
    reportErrors(Procedure("cmdGridDataDelete_Click"), [&] {
        FlexGrid* grid = Grid(m_currentGrid);
        if (!grid)
            return;
        // The index is valid, since Grid gave no null for it.
        const ChildGrid& child = grids[m_currentGrid];
        const int row = grid->row();
        const QString description = grid->textMatrix(row, 1) + QLatin1Char(' ') + grid->textMatrix(row, 2);
        if (DeleteChildRow(grid, description, QLatin1String(child.table), QLatin1String(child.keyField)))
            GridButton(DeleteButton, b)->setEnabled(false);
    });
}

// BuildGridPage installs this filter on all controls of a page, so it must pick out the window's
// own grids from the buttons and the parts inside a grid.
bool frmClientDetails::eventFilter(QObject* watched, QEvent* event)
{
    // The columns share the grid's width as their designed widths do.
    if (event->type() == QEvent::Resize)
        if (auto* grid = qobject_cast<FlexGrid*>(watched); grid && std::find(m_grids.cbegin(), m_grids.cend(), grid) != m_grids.cend())
            basTovaro::ResizeGridColumns(grid);
    return DetailsEditor::eventFilter(watched, event);
}

// Runs the one refresh that Add or Edit asked for; other activations leave the grids and their
// selection alone.
void frmClientDetails::Activated()
{
    if (!m_refreshGrid)
        return;
    PopulateGrid(m_currentGrid);
    // With the row set to -1, the next selection finds no earlier row to unmark. The marker is
    // taken off as loading, so that grdData_SelChange ignores it.
    if (m_currentRow > 0 && Grid(m_currentGrid)) {
        WhileLoading([this] { basTovaro::MarkGridRow(Grid(m_currentGrid), m_currentRow, false); });
        m_currentRow = -1;
    }
    m_refreshGrid = false;
}
