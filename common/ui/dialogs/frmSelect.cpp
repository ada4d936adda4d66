#include "ui/dialogs/frmSelect.h"

#include "ui_frmSelect.h"

#include "core/ErrorTraps.h"
#include "core/Twips.h"
#include "db/Recordset.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"

#include <QHeaderView>

namespace {

constexpr int rowNumberColumnTwips = 350;
// The row numbers' column is as wide as this number needs while the rows are still being
// counted: the first screen holds far fewer, and the count of most searches that come to it
// then widens nothing when it comes.
constexpr int rowsBeforeTheirCount = 99999;
// Room the grid needs beyond its columns, and for its vertical scroll bar.
constexpr int gridAllowanceTwips = 70;
constexpr int scrollBarTwips = 300;

// The chooser knows no tables: each field it may show has its caption, alignment mark and
// designed width here.
struct ColumnCaption {
    const char* field;
    const char* caption;
    char mark;
    int width;
};

constexpr ColumnCaption captionMap[] = {
    {"LastName", "Last Name", '<', 1200},
    {"FirstName", "First Name", '<', 1200},
    {"MiddleInitial", "MI", '<', 400},
    {"SocialSecurityNumber", "SSN", '^', 1000},
    {"DriversLicenseNumber", "DLN", '^', 1000},
    {"Gender", "Gender", '^', 900},
    {"Address", "Address", '<', 2000},
    {"City", "City", '<', 2000},
    {"State", "State", '<', 600},
    {"Zip", "Zip Code", '<', 1000},
    {"BirthDate", "Birth Date", '^', 1000},
    {"HomePhone", "Home Phone", '<', 1300},
    {"MobilePhone", "Mobile Phone", '<', 1300},
    {"WorkPhone", "Work Phone", '<', 1300},
    {"EmployerName", "Employer Name", '<', 2000},
    {"EmployerAddress", "Employer Address", '<', 2700},
    {"RelationshipDescription", "Relationship", '<', 1400},
    {"ClientName", "Client Name", '<', 2000},
    {"EMailAddress", "E-Mail Address", '<', 2000},
    {"EmergencyContact", "Emergency Contact", '<', 2000},
    {"EmergencyContactPhone", "Phone", '<', 1300},
    {"Affiliation", "Affiliation", '<', 2700},
    {"Comments", "Comments", '<', 4000},
};

// The field's entry of the grid's header description. A field the map does not hold (the
// volunteer search's Active and Employer) is captioned by its name.
QString headerEntry(const QString& field)
{
    for (const ColumnCaption& column : captionMap)
        if (field == QLatin1String(column.field))
            return QLatin1Char(column.mark) + QLatin1String(column.caption) + QLatin1Char(',')
                + QString::number(column.width);
    return QStringLiteral("<%1,1200").arg(field);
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

void frmSelect::setRecordset(std::unique_ptr<Recordset> radoRS, std::optional<int> rowCount)
{
    m_rs = std::move(radoRS);
    m_rowCount = rowCount;
}

void frmSelect::setRowCount(int rowCount)
{
    m_rowCount = rowCount;
    if (!isVisible())
        return;
    ui->grdData->fitRowNumbers(rowCount);
    ResizeGrid();
}

QString frmSelect::FormLabel() const
{
    return ui->lblGrid->text();
}

void frmSelect::setFormLabel(const QString& FormLabel)
{
    m_formLabel = FormLabel;
    if (isVisible())
        ShowLabel();
}

void frmSelect::ShowLabel()
{
    ui->lblGrid->setText(QString(m_formLabel).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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
        ShowLabel();

        if (m_rs) {
            FormatGrid();
            PopulateGrid(ui->grdData, std::move(m_rs));
            fitColumnsToTexts(ui->grdData);
            ResizeGrid();
        }

        basTovaro::SelectRow(ui->grdData, 1);
        ui->cmdOk->setEnabled(true);
    });
}

void frmSelect::FormatGrid()
{
    reportErrors(QStringLiteral("frmSelect.FormatGrid"), [&] {
        QStringList entries;
        for (int i = 1; i < m_rs->fieldCount(); ++i)
            entries << headerEntry(m_rs->field(i).name());
        ui->grdData->setProperty("tag", entries.join(QLatin1Char('|')));
        basTovaro::FormatDataGrid(ui->grdData);
        ui->grdData->setColWidth(0, rowNumberColumnTwips);
        ui->grdData->fitRowNumbers(m_rowCount.value_or(rowsBeforeTheirCount));
    });
}

void frmSelect::PopulateGrid(FlexGrid* grid, std::unique_ptr<Recordset> rs)
{
    basTovaro::PopulateChooserGrid(grid, std::move(rs), QStringLiteral("frmSelect.PopulateGrid"));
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
        if (!grid->lastRowIsVisible())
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
