/*
 * Fills the pop-up with the texts of a manual alert and then fixes its size, in that order because
 * the height depends on the wrapped description.
 */
#include "frmAlertShow.h"

#include "ui_frmAlertShow.h"

#include "core/ErrorTraps.h"
#include "core/Twips.h"

frmAlertShow::frmAlertShow()
    : AlertPopup(Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmAlertShow>())
{
    ui->setupUi(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

frmAlertShow::~frmAlertShow() = default;

void frmAlertShow::PopulateControls()
{
    reportErrors(QStringLiteral("frmAlertShow.PopulateControls"), [this] {
        ShowAlertTexts({ui->lblRecordID, ui->lblName, ui->lblSubject, ui->lblDescription, ui->lblCreatedOn},
                       QStringLiteral("Alert created on "));
    });
    // A separate step, whose errors are dropped because only the size depends on it.
    ignoreErrors([this] { Form_Resize(); });
}

void frmAlertShow::Form_Resize()
{
    // The designed width; the wrapped description sets the height.
    const int width = Twips::toPixels(5910);
    // At 96 dpi, 5910 twips are 5910 / 15 = 394 pixels. A layout whose height does not depend on
    // its width gives its size hint instead.
    setFixedSize(width, layout()->hasHeightForWidth() ? layout()->heightForWidth(width)
                                                      : layout()->sizeHint().height());
}
