/*
 * Shows the rows an alert rule found for a record, or the reason why it could not be checked,
 * below the alert's own texts. The rows or the reason have to be set before PopulateControls runs,
 * as it chooses between grid and note by m_failure. The grid is filled in two passes: the cells
 * first, which also gather the column widths, then the widths and a note on what was left out.
 */
#include "frmAlertRuleShow.h"

#include "ui_frmAlertRuleShow.h"

#include "AlertRuleQuery.h"
#include "ColumnWidths.h"
#include "core/ErrorTraps.h"
#include "core/ShownText.h"
#include "core/basRegistry.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "ui/basFormControl.h"
#include "ui/basTovaroBinding.h"
#include "ui/basTovaroGlobals.h"

#include <QLocale>

frmAlertRuleShow::frmAlertRuleShow()
    : AlertPopup(Qt::WindowFlags())
    , ui(std::make_unique<Ui::frmAlertRuleShow>())
{
    ui->setupUi(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because the header only declares Ui::frmAlertRuleShow and Recordset, and unique_ptr
// needs the complete types to delete them.
frmAlertRuleShow::~frmAlertRuleShow() = default;

// Takes over the rows and frees those set before. The leading :: is needed because the method
// Recordset hides the class name inside this class.
void frmAlertRuleShow::setRecordset(std::unique_ptr<::Recordset> radoRS)
{
    m_records = std::move(radoRS);
}

void frmAlertRuleShow::PlaceWindow()
{
    basFormControl::RestoreFormPosition(this, basRegistry::SettingsKey(),
                                        basFormControl::DefaultFormPosition(objectName()));
}

void frmAlertRuleShow::done(int result)
{
    // An error while storing the position is dropped, so that it cannot keep the pop-up from
    // closing.
    ignoreErrors([this] { basFormControl::SaveFormPosition(this, basRegistry::SettingsKey()); });
    AlertPopup::done(result);
}

void frmAlertRuleShow::PopulateControls()
{
    reportErrors(QStringLiteral("frmAlertRuleShow.PopulateControls"), [this] {
        ShowAlertTexts({ui->lblRecordID, ui->lblName, ui->lblSubject, ui->lblDescription, ui->lblCreatedOn},
                       QStringLiteral("Alert rule created on "));
        // With a failure set, m_records may be null: PopulateGrid, which requires it, is not
        // called and so does not overwrite the note either.
        ui->SSDBGrid->setVisible(m_failure.isEmpty());
        if (m_failure.isEmpty()) {
            PopulateGrid();
        } else {
            ui->lblNote->setText(m_failure);
            ui->lblNote->setVisible(true);
        }
    });
}

void frmAlertRuleShow::PopulateGrid()
{
    DataGrid* grid = ui->SSDBGrid;
    QStringList leftOut;
    reportErrors(QStringLiteral("frmAlertRuleShow.PopulateGrid"), [&] {
        const ::Recordset& rs = Required(m_records);
        const clsTableMaster& dictionary = basTovaro::TableMaster();
        // The record's key, which the rule's query carries, is not shown.
        std::vector<int> fields;
        QStringList captions;
        // Maps grid columns to recordset fields. With the key as field 0 of three, fields becomes
        // {1, 2}, so column 0 reads field 1.
        for (int i = 0; i < rs.fieldCount(); ++i) {
            if (rs.field(i).name() == QLatin1String(AlertRuleQuery::KeyColumn))
                continue;
            fields.push_back(i);
            captions << rs.field(i).name();
        }
        grid->setRedraw(false);
        grid->removeAll();
        grid->setCols(int(fields.size()));
        for (int col = 0; col < captions.size(); ++col) {
            grid->setCaption(col, captions[col]);
            grid->setLocked(col, true);
        }
        ColumnWidths widths(font(), captions);
        // The recordset may hold more rows than the grid takes; the surplus only leads to the note
        // below.
        const int rows = std::min(rs.fetchedRows(), AlertRuleQuery::MaxRows);
        bool cut = false;
        for (int row = 0; row < rows; ++row) {
            grid->addItem(QString());
            for (int col = 0; col < int(fields.size()); ++col) {
                const Field& field = rs.field(fields[size_t(col)]);
                // A long text is read by its start only.
                const QVariant value = rs.valueOfRow(row, fields[size_t(col)], ShownText::MaxLength);
                const QString whole =
                    field.type() == int(AdoType::Date) ? basTovaro::FormatDate(value) : basTovaro::NullToString(value);
                const QString shown = ShownText::bounded(whole);
                cut = cut || shown.size() != whole.size();
                // Empty for a column that is no field of the watched table: shown as it stands.
                const QString text = basTovaro::FormatValue(dictionary.GetFieldName(AlertTableName(), field.name()), shown);
                // Fitted to the formatted text, which is what the cell shows.
                widths.fit(col, text, field);
                grid->setCellText(row, col, text);
            }
        }
        for (int col = 0; col < int(fields.size()); ++col)
            grid->setColWidth(col, widths.twips(col));
        if (rs.fetchedRows() > AlertRuleQuery::MaxRows)
            leftOut << QStringLiteral("More than %1 rows were found; the first %1 are shown.")
                           .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(AlertRuleQuery::MaxRows));
        if (cut)
            leftOut << QStringLiteral("Texts longer than %1 characters are shown by their start and a \u2026 mark.")
                           .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(ShownText::MaxLength - 1));
    });
    // Outside the guarded block, as leftOut is, so that an error midway does not leave the grid
    // with its redraw off.
    grid->setRedraw(true);
    ui->lblNote->setText(leftOut.join(QLatin1Char(' ')));
    ui->lblNote->setVisible(!leftOut.isEmpty());
}
