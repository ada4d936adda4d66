/*
 * Sets up QuickEntryWindow for payments, with two entry columns: the amount paid and the amount
 * requested. The values go by position: PaymentsTypeID is the column in Payments, and
 * PaymentTypeID, two places on, is the key of the PaymentTypes list.
 */
#include "frmQuickEntryPayment.h"

frmQuickEntryPayment::frmQuickEntryPayment(QWidget* parent)
    : QuickEntryWindow(
          {
              QStringLiteral("frmQuickEntryPayment"),
              QStringLiteral("Quick Entry - Payment History"),
              QStringLiteral("Payments"),
              QStringLiteral("PaymentID"),
              QStringLiteral("PaymentDate"),
              QStringLiteral("PaymentsTypeID"),
              QStringLiteral("PaymentTypes"),
              QStringLiteral("PaymentTypeID"),
              QStringLiteral("PaymentTypeDescription"),
              {{QStringLiteral("Amt Paid"), QStringLiteral("AmountPaid"), 1005, true},
               {QStringLiteral("Amt Req"), QStringLiteral("AmountRequested"), 1005, true}},
              QStringLiteral("OpenPaymentHistoryRecordset"),
              QStringLiteral("UpdatePaymentHistoryRecord"),
          },
          parent)
{
}
