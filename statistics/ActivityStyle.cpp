/*
 * Supplies the values in which the daily and the monthly activity report differ, and turns a
 * report type, category, period or cell into the text shown for it. The two constants are passed
 * in as the style; the functions keep no state and can be called in any order.
 */
#include "ActivityStyle.h"

#include "core/Money.h"
#include "core/basTovaroFormat.h"
#include "db/JetFormat.h"

namespace Activity {

// The values are matched to the members of ReportStyle by position, so a member added there needs
// its value at the same place in both constants.
const ReportStyle daily{Period::Day, QStringLiteral("rptDailyActivity"), QStringLiteral("Daily"),
                        QStringLiteral("Day"), QStringLiteral("Date"), QStringLiteral("dd MMM yy"), 1074, 1464};
const ReportStyle monthly{Period::Month, QStringLiteral("rptMonthlyActivity"), QStringLiteral("Monthly"),
                          QStringLiteral("Month"), QStringLiteral("Month"), QStringLiteral("mmmm-yy"), 1080, 1536};

QString title(const ReportStyle& style, int reportType)
{
    const QString title = style.word + QStringLiteral(" Activity Report by Category");
    switch (reportType) {
    case 1:
        return title + QStringLiteral(" (Food Service Only)");
    case 2:
        return title + QStringLiteral(" (Payment History Only)");
    default:
        return title;
    }
}

QString caption(const Category& category)
{
    if (!category.description.isEmpty())
        return category.description;
    const QString kind = category.kind == Kind::Food ? QStringLiteral("Food") : QStringLiteral("Payment");
    return category.typeID ? kind + QStringLiteral(" (type %1)").arg(*category.typeID) : kind + QStringLiteral(" (no type)");
}

QString periodText(const ReportStyle& style, const QDate& date)
{
    return style.period == Period::Day ? basTovaro::NullToString(date)
                                       : JetFormat::format(date, QStringLiteral("mmm/yyyy"));
}

QString amountText(const Cell& cell)
{
    // The flags decide, not the amounts: a cell with food rows but zero bags shows "0", not an
    // empty text.
    if (cell.food && cell.payments)
        return QString::number(cell.bags) + QStringLiteral(" / ") + Money::shown(cell.money);
    if (cell.food)
        return QString::number(cell.bags);
    return cell.payments ? Money::shown(cell.money) : QString();
}

} // namespace Activity
