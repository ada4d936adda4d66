#include "rptClientActivity.h"

#include "HistoryReports.h"
#include "core/TovaroError.h"
#include "db/StoredOrder.h"
#include "engine/ItemNotFound.h"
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
        const auto field = [](const RowSet& rows, const char* name) {
            const int index = rows.fieldIndex(QLatin1String(name));
            if (index < 0)
                report::throwItemNotFound(QLatin1String(name));
            return index;
        };
        const auto chapterOf = [&](const char* name) {
            const int index = source->chapterIndex(QLatin1String(name));
            if (index < 0)
                report::throwItemNotFound(QLatin1String(name));
            return index;
        };
        const int foodChapter = chapterOf("chapFoodService");
        const int paymentChapter = chapterOf("chapPayments");
        const std::vector<int> person{field(*source, "ClientID"), field(*source, "FullName"), field(*source, "FullAddress"),
                                      field(*source, "SocialSecurityNumber")};
        const RowSet foodRows = source->chapterRows(foodChapter);
        const RowSet paymentRows = source->chapterRows(paymentChapter);
        const int foodDate = field(foodRows, "FoodServiceDate");
        const int paymentDate = field(paymentRows, "PaymentDate");
        // The merged row's fields, taken from a food row or a payment: ServiceID, ClientID (the
        // person's), ServiceDate, ServiceType (the text), ServiceDescription, Amount1, Amount2,
        // Amount3, ServiceComments; -1 leaves the field empty.
        const std::vector<int> fromFood{field(foodRows, "FoodServiceID"), -1, foodDate, -1,
                                        field(foodRows, "FoodServiceTypeDescription"), field(foodRows, "NumberOfBags"), -1, -1,
                                        field(foodRows, "Comments")};
        const std::vector<int> fromPayment{field(paymentRows, "PaymentID"), -1, paymentDate, -1,
                                           field(paymentRows, "PaymentTypeDescription"), -1, field(paymentRows, "AmountPaid"),
                                           field(paymentRows, "AmountRequested"), field(paymentRows, "Comments")};
        const QByteArray foodType = QByteArrayLiteral("Food");
        const QByteArray paymentType = QByteArrayLiteral("Payment");
        RowSet services = serviceRows();
        std::vector<RowStore::Cell> cells(person.size());
        std::vector<RowStore::Cell> line(fromFood.size());
        const auto addLine = [&](const RowSet& rows, int row, const std::vector<int>& fields, const QByteArray& type,
                                 const RowStore::Cell& client) {
            for (size_t i = 0; i < fields.size(); ++i)
                line[i] = fields[i] >= 0 ? rows.storedCell(row, fields[i]) : RowStore::Cell();
            line[1] = client;
            line[3] = {RowStore::Cell::Text, 0, 0, type};
            services.addStoredCells(line);
        };
        // Values are copied as they are stored, with nothing made of them on the way. Each
        // client's food rows and payments come in date order: merged, a food row goes before a
        // payment of the same day, as a stable sort of the food rows and then the payments by
        // date orders them.
        for (int row = 0; row < source->rowCount(); ++row) {
            for (size_t i = 0; i < person.size(); ++i)
                cells[i] = source->storedCell(row, person[i]);
            merged.addStoredCells(cells);
            const RowSet food = source->chapter(row, foodChapter);
            const RowSet payments = source->chapter(row, paymentChapter);
            for (int f = 0, p = 0; f < food.rowCount() || p < payments.rowCount();) {
                if (p == payments.rowCount()
                    || (f < food.rowCount()
                        && StoredOrder::compare(food.storedCell(f, foodDate), payments.storedCell(p, paymentDate)) <= 0))
                    addLine(food, f++, fromFood, foodType, cells[0]);
                else
                    addLine(payments, p++, fromPayment, paymentType, cells[0]);
            }
        }
        merged.relate(chapter, services, QStringLiteral("ClientID"), QStringLiteral("ClientID"));
        merged.sort(QStringLiteral("FullName asc"));
    });
}
