#include "rptClientActivity.h"

#include "HistoryReports.h"
#include "core/TovaroError.h"
#include "engine/ShapeCommand.h"

using namespace HistoryReports;
using report::Alignment;
using report::FieldKind;
using report::RowSet;

namespace {

const QString chapter = QStringLiteral("chapServices");
const QString money = QStringLiteral("$#,##0.00");

report::ReportDefinition definition()
{
    Layout layout;
    layout.name = QStringLiteral("rptClientActivity");
    layout.caption = QStringLiteral("Tovaro - Client Activity Report");
    layout.title = QStringLiteral("Client Activity Report");
    layout.people = &clients;
    layout.captions = {
        Caption(QStringLiteral("lblDate"), QStringLiteral("Date"), 120, 900),
        Caption(QStringLiteral("lblType"), QStringLiteral("Type"), 1080, 750),
        Caption(QStringLiteral("lblDescription"), QStringLiteral("Description"), 1890, 1600),
        Caption(QStringLiteral("lblBags"), QStringLiteral("Bags"), 3550, 700, Alignment::Right),
        Caption(QStringLiteral("lblAmtPaid"), QStringLiteral("Amt Paid"), 4310, 1100, Alignment::Right),
        Caption(QStringLiteral("lblAmtReq"), QStringLiteral("Amt Req"), 5470, 1100, Alignment::Right),
        Caption(QStringLiteral("lblComments"), QStringLiteral("Comments"), 6630, 2650),
    };
    layout.columns = {
        Column(QStringLiteral("txtServiceDate"), chapter, QStringLiteral("ServiceDate"), 120, 900).withFormat(QStringLiteral("dd MMM yy")),
        Column(QStringLiteral("txtServiceType"), chapter, QStringLiteral("ServiceType"), 1080, 750),
        Column(QStringLiteral("txtServiceDescription"), chapter, QStringLiteral("ServiceDescription"), 1890, 1600).growing(),
        Column(QStringLiteral("txtAmount1"), chapter, QStringLiteral("Amount1"), 3550, 700).aligned(Alignment::Right),
        Column(QStringLiteral("txtAmount2"), chapter, QStringLiteral("Amount2"), 4310, 1100).aligned(Alignment::Right).withFormat(money),
        Column(QStringLiteral("txtAmount3"), chapter, QStringLiteral("Amount3"), 5470, 1100).aligned(Alignment::Right).withFormat(money),
        Column(QStringLiteral("txtServiceComments"), chapter, QStringLiteral("ServiceComments"), 6630, 2650).growing(),
    };
    // The sums under the bags and the two amounts, at `top`.
    const auto totals = [](const QString& prefix, int top) {
        return std::vector<report::Control>{
            Total(prefix + QStringLiteral("Bags"), chapter, QStringLiteral("Amount1"), 3550, 700, top),
            Total(prefix + QStringLiteral("Paid"), chapter, QStringLiteral("Amount2"), 4310, 1100, top).withFormat(money),
            Total(prefix + QStringLiteral("Requested"), chapter, QStringLiteral("Amount3"), 5470, 1100, top).withFormat(money),
        };
    };
    layout.groupFooterHeight = 330;
    layout.groupTotals = totals(QStringLiteral("fnGroup"), 60);
    layout.groupTotals.push_back(TotalCaption(QStringLiteral("lblGroupTotals"), QStringLiteral("Total: "), 2290, 1200));
    layout.reportFooterHeight = 600;
    layout.reportTotals = totals(QStringLiteral("fnTotal"), 330);
    layout.reportTotals.push_back(TotalCaption(QStringLiteral("lblTotalBags"), QStringLiteral("Grand Totals: "), 2290, 1200, 330));
    layout.dateName = QStringLiteral("lblTodaysDate");
    return Definition(std::move(layout));
}

// One row per client, and each client's merged rows.
RowSet clientRows()
{
    return RowSet::fabricate({{QStringLiteral("ClientID"), FieldKind::Integer},
                              {QStringLiteral("FullName"), FieldKind::Text},
                              {QStringLiteral("FullAddress"), FieldKind::Text},
                              {QStringLiteral("SocialSecurityNumber"), FieldKind::Text}});
}

RowSet serviceRows()
{
    return RowSet::fabricate({{QStringLiteral("ServiceID"), FieldKind::Integer},
                              {QStringLiteral("ClientID"), FieldKind::Integer},
                              {QStringLiteral("ServiceDate"), FieldKind::Date},
                              {QStringLiteral("ServiceType"), FieldKind::Text},
                              {QStringLiteral("ServiceDescription"), FieldKind::Text},
                              {QStringLiteral("Amount1"), FieldKind::Integer},
                              {QStringLiteral("Amount2"), FieldKind::Currency},
                              {QStringLiteral("Amount3"), FieldKind::Currency},
                              {QStringLiteral("ServiceComments"), FieldKind::Text}});
}

// A client qualifies with a food service or a payment dated in the range.
QString activity(const QString& startDate, const QString& endDate)
{
    return QStringLiteral("EXISTS (SELECT * FROM FoodService WHERE FoodService.ClientID=Client.ClientID And ")
        + InDates(QStringLiteral("FoodService.FoodServiceDate"), startDate, endDate)
        + QStringLiteral(") Or EXISTS (SELECT * FROM Payments WHERE Payments.ClientID=Client.ClientID And ")
        + InDates(QStringLiteral("Payments.PaymentDate"), startDate, endDate) + QLatin1Char(')');
}

} // namespace

rptClientActivity::rptClientActivity(QWidget* parent) : DatedReportOf(definition(), parent) {}

bool rptClientActivity::ExecuteReport()
{
    bool built = false;
    Run(QStringLiteral("ExecuteReport"), [this, &built] {
        SetDates(Definition(), m_startDate, m_endDate);
        RowSet merged = clientRows();
        std::optional<RowSet> source;
        if (!GetClientData(source) || !PopulateRecordset(source, merged))
            return;
        Bind(std::move(merged));
        ShowSSN(Definition(), !m_hideSSN);
        built = true;
    });
    return built;
}

bool rptClientActivity::GetClientData(std::optional<RowSet>& source)
{
    source.reset();
    return Run(QStringLiteral("GetClientData"), [&] {
        using report::ShapeCommand;
        const QString parents = ParentColumns(clients) + QStringLiteral(" FROM Client")
            + Where({activity(m_startDate, m_endDate), ClientCondition(QStringLiteral("Client.ClientID"))});
        const QString food = FoodServiceRows(m_startDate, m_endDate, ClientCondition(QStringLiteral("FoodService.ClientID")));
        const QString payments = PaymentRows(m_startDate, m_endDate, ClientCondition(QStringLiteral("Payments.ClientID")));
        const QString key = QStringLiteral("ClientID");
        source = basDatabase::GetShapedRecordset(
            ShapeCommand::select(parents)
                .relate(QStringLiteral("chapFoodService"), ShapeCommand::select(food), key, key, QStringLiteral("FoodServiceDate"))
                .relate(QStringLiteral("chapPayments"), ShapeCommand::select(payments), key, key, QStringLiteral("PaymentDate")));
    });
}

bool rptClientActivity::PopulateRecordset(const std::optional<RowSet>& source, RowSet& merged)
{
    return Run(QStringLiteral("PopulateRecordset"), [&] {
        if (!source)
            throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
        // Every client's food rows and then its payments, each in date order; the stable sort by
        // date below then merges them, a food row before a payment of the same day.
        RowSet services = serviceRows();
        for (int row = 0; row < source->rowCount(); ++row) {
            const QVariant clientID = source->value(row, QStringLiteral("ClientID"));
            merged.addRow({clientID, source->value(row, QStringLiteral("FullName")), source->value(row, QStringLiteral("FullAddress")),
                            source->value(row, QStringLiteral("SocialSecurityNumber"))});
            const RowSet food = source->chapter(row, QStringLiteral("chapFoodService"));
            for (int f = 0; f < food.rowCount(); ++f)
                services.addRow({food.value(f, QStringLiteral("FoodServiceID")), clientID, food.value(f, QStringLiteral("FoodServiceDate")),
                                 QStringLiteral("Food"), food.value(f, QStringLiteral("FoodServiceTypeDescription")),
                                 food.value(f, QStringLiteral("NumberOfBags")), QVariant(), QVariant(),
                                 food.value(f, QStringLiteral("Comments"))});
            const RowSet payments = source->chapter(row, QStringLiteral("chapPayments"));
            for (int p = 0; p < payments.rowCount(); ++p)
                services.addRow({payments.value(p, QStringLiteral("PaymentID")), clientID, payments.value(p, QStringLiteral("PaymentDate")),
                                 QStringLiteral("Payment"), payments.value(p, QStringLiteral("PaymentTypeDescription")), QVariant(),
                                 payments.value(p, QStringLiteral("AmountPaid")), payments.value(p, QStringLiteral("AmountRequested")),
                                 payments.value(p, QStringLiteral("Comments"))});
        }
        services.sort(QStringLiteral("ServiceDate asc"));
        merged.relate(chapter, services, QStringLiteral("ClientID"), QStringLiteral("ClientID"));
        merged.sort(QStringLiteral("FullName asc"));
    });
}
