#include "ActivityStyle.h"

#include "core/basTovaroFormat.h"
#include "db/JetFormat.h"

namespace Activity {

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

QString currencyText(qint64 money)
{
    return JetFormat::format(double(money) / 10000, QStringLiteral("Currency"));
}

QString plainMoney(qint64 money)
{
    const qint64 whole = money / 10000;
    QString fraction = QString::number(std::abs(money % 10000)).rightJustified(4, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const QString sign = money < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
}

QString amountText(const Cell& cell)
{
    if (cell.food && cell.payments)
        return QString::number(cell.bags) + QStringLiteral(" / ") + currencyText(cell.money);
    if (cell.food)
        return QString::number(cell.bags);
    return cell.payments ? currencyText(cell.money) : QString();
}

} // namespace Activity
