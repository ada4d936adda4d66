#include "ui/dialogs/frmSelect.h"

#include "ui_frmSelect.h"

#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/Twips.h"
#include "db/Recordset.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QHeaderView>
#include <QRegularExpression>

namespace {

constexpr int rowNumberColumnTwips = 350;
// Room the grid needs beyond its columns, and for its vertical scroll bar.
constexpr int gridAllowanceTwips = 70;
constexpr int scrollBarTwips = 300;

// How the chooser lays out the columns of the fields it may show: alignment mark and designed
// width in twips. Their captions are the dictionary's.
struct ColumnLayout {
    const char* field;
    char mark;
    int width;
};

constexpr ColumnLayout columnLayouts[] = {
    {"LastName", '<', 1200},
    {"FirstName", '<', 1200},
    {"MiddleInitial", '<', 400},
    {"SocialSecurityNumber", '^', 1000},
    {"DriversLicenseNumber", '^', 1000},
    {"Gender", '^', 900},
    {"Address", '<', 2000},
    {"City", '<', 2000},
    {"State", '<', 600},
    {"ZipCode", '<', 1000},
    {"BirthDate", '^', 1000},
    {"HomePhone", '<', 1300},
    {"MobilePhone", '<', 1300},
    {"WorkPhone", '<', 1300},
    {"EmployerName", '<', 2000},
    {"EmployerAddress", '<', 2700},
    {"RelationshipDescription", '<', 1400},
    {"ClientName", '<', 2000},
    {"EMailAddress", '<', 2000},
    {"EmergencyContact", '<', 2000},
    {"EmergencyContactPhone", '<', 1300},
    {"Affiliation", '<', 2700},
    {"Comments", '<', 4000},
};

// The display name of the field of the dictionary whose list this table is ("Relationship"
// for Relationships); empty when no field refers to it.
QString listCaption(const clsTableMaster& dictionary, const QString& listTable)
{
    QStringList tables;
    dictionary.GetUserTables(QStringLiteral("Field_Name"), tables);
    for (const QString& table : tables) {
        QStringList fields;
        dictionary.GetTableFields(table, QStringLiteral("Field_Name"), fields);
        for (const QString& field : fields)
            if (!field.isEmpty() && dictionary.GetListTableName(table, field) == listTable)
                return dictionary.GetFieldDisplayName(table, field);
    }
    return {};
}

// The field's caption: the dictionary's display name of the column it reads, a list's
// description by the field that refers to the list, and any other field (a computed one) by
// its name, its words apart ("Client Name").
QString caption(const clsTableMaster& dictionary, const Field& field)
{
    if (!field.table().isEmpty()) {
        QString shown = dictionary.GetFieldDisplayName(field.table(), field.column());
        if (shown.isEmpty() && dictionary.GetListDescriptionName(field.table()) == field.column())
            shown = listCaption(dictionary, field.table());
        if (!shown.isEmpty())
            return shown;
    }
    static const QRegularExpression wordStart(QStringLiteral("(?<=[a-z])(?=[A-Z])"));
    return QString(field.name()).replace(wordStart, QStringLiteral(" "));
}

// The field's entry of the grid's header description. A field without a layout of its own
// (the volunteer search's Active and Employer) is 1200 twips wide, aligned left.
QString headerEntry(const clsTableMaster& dictionary, const Field& field)
{
    char mark = '<';
    int width = 1200;
    for (const ColumnLayout& column : columnLayouts)
        if (field.name() == QLatin1String(column.field)) {
            mark = column.mark;
            width = column.width;
            break;
        }
    return QLatin1Char(mark) + caption(dictionary, field) + QLatin1Char(',') + QString::number(width);
}

// Widens each column whose texts, its caption included, need more room than its designed
// width, which was measured for another font. The texts measured are those of the rows the grid
// shows when it opens: a search can find thousands, and Qt's measure of a thousand texts a
// column took longer than the search.
void fitColumnsToTexts(FlexGrid* grid)
{
    const int rowsShown = grid->height() / std::max(1, grid->verticalHeader()->defaultSectionSize()) + 1;
    grid->horizontalHeader()->setResizeContentsPrecision(rowsShown);
    const QAbstractItemView* view = grid;
    for (int col = 1; col < grid->cols(); ++col) {
        const int needed = std::max(view->sizeHintForColumn(col - 1),
                                    grid->horizontalHeader()->sectionSizeHint(col - 1));
        if (needed > Twips::toPixels(grid->colWidth(col)))
            grid->setColWidth(col, Twips::fromPixels(needed));
    }
}

Recordset& rowsOf(Recordset* rs)
{
    if (!rs)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("No recordset was given."));
    return *rs;
}

} // namespace

frmSelect::frmSelect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmSelect>())
{
    ui->setupUi(this);
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui->grdData, &FlexGrid::clicked, this, [this] { grdData_Click(); });
    connect(ui->grdData, &FlexGrid::rowDoubleClicked, this, [this](int row) { grdData_DblClick(row); });
    connect(ui->grdData, &FlexGrid::selChange, this, [this] { grdData_SelChange(); });
}

frmSelect::~frmSelect() = default;

QString frmSelect::FormCaption() const
{
    return windowTitle();
}

QString frmSelect::FormLabel() const
{
    return ui->lblGrid->text();
}

void frmSelect::setVisible(bool visible)
{
    if (visible && !isVisible())
        Form_Load();
    QDialog::setVisible(visible);
}

void frmSelect::Form_Load()
{
    reportErrors(QStringLiteral("frmSelect.Form_Load"), [&] {
        m_okClicked = false;
        m_recordID.clear();
        setWindowTitle(m_formCaption);
        ui->lblGrid->setText(QString(m_formLabel).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

        FormatGrid();
        PopulateGrid(ui->grdData, m_rs);
        fitColumnsToTexts(ui->grdData);
        ResizeGrid();

        basTovaro::SelectRow(ui->grdData, 1);
        ui->cmdOk->setEnabled(true);
    });
}

void frmSelect::FormatGrid()
{
    reportErrors(QStringLiteral("frmSelect.FormatGrid"), [&] {
        const Recordset& rs = rowsOf(m_rs);
        const clsTableMaster& dictionary = basTovaro::TableMaster();
        QStringList entries;
        for (int i = 1; i < rs.fieldCount(); ++i)
            entries << headerEntry(dictionary, rs.field(i));
        ui->grdData->setProperty("tag", entries.join(QLatin1Char('|')));
        basTovaro::FormatDataGrid(ui->grdData);
        ui->grdData->setColWidth(0, rowNumberColumnTwips);
    });
}

void frmSelect::PopulateGrid(FlexGrid* grid, Recordset* rs)
{
    reportErrors(QStringLiteral("frmSelect.PopulateGrid"), [&] {
        basTovaro::PopulateChooserGrid(grid, rowsOf(rs), QStringLiteral("frmSelect.PopulateGrid"));
    });
}

// The grid takes the width of its columns; the window's layout makes the window, the label
// and the buttons' row follow it, Cancel's right edge on the grid's.
void frmSelect::ResizeGrid()
{
    reportErrors(QStringLiteral("frmSelect.ResizeGrid"), [&] {
        FlexGrid* grid = ui->grdData;
        int width = gridAllowanceTwips;
        for (int col = 0; col < grid->cols(); ++col)
            width += grid->colWidth(col) + FlexGrid::gridLineWidth();
        if (!grid->rowIsVisible(grid->rows() - 1))
            width += scrollBarTwips;
        grid->setFixedWidth(Twips::toPixels(width));
    });
}

void frmSelect::cmdOK_Click()
{
    reportErrors(QStringLiteral("frmSelect.cmdOk_Click"), [&] {
        const int row = ui->grdData->row();
        if (row >= 1)
            m_recordID = QString::number(ui->grdData->rowData(row));
        m_okClicked = true;
        accept();
    });
}

void frmSelect::cmdCancel_Click()
{
    m_okClicked = false;
    reject();
}

void frmSelect::grdData_Click()
{
    ui->grdData->setHighlight(FlexGrid::Highlight::WithFocus);
}

void frmSelect::grdData_DblClick(int row)
{
    if (row >= 1)
        cmdOK_Click();
}

void frmSelect::grdData_SelChange()
{
    ui->cmdOk->setEnabled(ui->grdData->row() >= 1);
}
