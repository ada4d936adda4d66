/*
 * Describes the payment window as data for ServiceRowEditor, which does the editing. PaymentDate
 * is at once the focus field, the date column and the sort order.
 */
#include "frmPaymentHistory.h"

#include "ui_frmPaymentHistory.h"

namespace {

RecordWindow::Setup paymentSetup()
{
    return {
        QStringLiteral("frmPaymentHistory"),
        DataWindowRules::Kind::RowEditor,
        QStringLiteral("Payments"),
        QStringLiteral("PaymentID"),
        QStringLiteral("PaymentDate"),
        QStringLiteral("DisplayPayment"),
        QString(),
        {},
    };
}

ServiceRowEditor::Service payment()
{
    // The first name is the column in Payments, the third the key in PaymentTypes. They differ by
    // one "s" and cannot be swapped.
    return {QStringLiteral("PaymentsTypeID"), QStringLiteral("PaymentTypes"), QStringLiteral("PaymentTypeID"),
            QStringLiteral("PaymentTypeDescription"), QStringLiteral("payment item"), QStringLiteral("Payment Item")};
}

} // namespace

frmPaymentHistory::frmPaymentHistory(QWidget* parent)
    : ServiceRowEditor(paymentSetup(), payment(), QStringLiteral("PaymentDate"), parent)
    , ui(std::make_unique<Ui::frmPaymentHistory>())
{
    ui->setupUi(this);
}

frmPaymentHistory::~frmPaymentHistory() = default;
