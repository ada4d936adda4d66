#include "frmAlertRuleShow.h"

#include "ui_frmAlertRuleShow.h"

#include "ColumnWidths.h"
#include "core/ErrorTraps.h"
#include "core/ShownText.h"
#include "core/basRegistry.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "ui/basFormControl.h"
#include "ui/basTovaroBinding.h"
#include "ui/basTovaroGlobals.h"

frmAlertRuleShow::frmAlertRuleShow()
    : AlertPopup(Qt::WindowFlags())
    , ui(std::make_unique<Ui::frmAlertRuleShow>())
{
    ui->setupUi(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

frmAlertRuleShow::~frmAlertRuleShow() = default;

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
    ignoreErrors([this] { basFormControl::SaveFormPosition(this, basRegistry::SettingsKey()); });
    AlertPopup::done(result);
}

void frmAlertRuleShow::PopulateControls()
{
    reportErrors(QStringLiteral("frmAlertRuleShow.PopulateControls"), [this] {
        ShowAlertTexts({ui->lblRecordID, ui->lblName, ui->lblSubject, ui->lblDescription, ui->lblCreatedOn},
                       QStringLiteral("Alert rule created on "));
        PopulateGrid();
    });
}

void frmAlertRuleShow::PopulateGrid()
{
    DataGrid* grid = ui->SSDBGrid;
    reportErrors(QStringLiteral("frmAlertRuleShow.PopulateGrid"), [&] {
        ::Recordset& rs = Required(m_records);
        const clsTableMaster& dictionary = basTovaro::TableMaster();
        const int fields = rs.fieldCount();
        QStringList captions;
        grid->setRedraw(false);
        grid->removeAll();
        grid->setCols(fields);
        for (int i = 0; i < fields; ++i) {
            captions << rs.field(i).name();
            grid->setCaption(i, captions.last());
            grid->setLocked(i, true);
        }
        ColumnWidths widths(font(), captions);
        if (rs.recordCount() > 0) {
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                grid->addItem(QString());
                const int row = grid->rows() - 1;
                for (int j = 0; j < fields; ++j) {
                    const Field& field = rs.field(j);
                    // Empty for a column that is no field of the watched table: shown as it stands.
                    const QString fieldName =
                        dictionary.GetFieldName(AlertTableName(), field.name());
                    const QString text =
                        basTovaro::FormatValue(fieldName, ShownText::bounded(basTovaro::GetFieldValue(field)));
                    widths.fit(j, text, field);
                    grid->setCellText(row, j, text);
                }
            }
        }
        for (int i = 0; i < fields; ++i)
            grid->setColWidth(i, widths.twips(i));
    });
    grid->setRedraw(true);
}
