/*
 * Builds a report of clients in name order, each with two kinds of service rows merged into one
 * list by date. ExecuteReport sets the dates, has GetClientData read the clients and
 * PopulateRecordset attach the services, then binds the result. The services are not read at that
 * point: the relation calls MergedServices for a batch of clients when their rows are wanted. The
 * field names in definition() must match those of serviceRows(), which both the merge and the
 * relation use.
 */
#include "rptClientActivity.h"

#include "HistoryReports.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/StoredOrder.h"
#include "engine/ItemNotFound.h"
#include "engine/ShapeCommand.h"
#include "query/PersonColumns.h"

using namespace HistoryReports;
using report::Alignment;
using report::FieldKind;
using report::RowSet;
using report::ShapeCommand;

namespace {

// Ties the controls to their rows: the columns and totals are built with this name, and
// PopulateRecordset relates the service rows under it.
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
    // Each column repeats the left and width of its caption, with 60 between neighbours: the bags
    // run from 3550 to 3550 + 700 = 4250, and the next column starts at 4310. The totals below use
    // the same numbers, so moving a column means changing its caption, column and totals together.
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
        // The prefix keeps the control names apart: fnGroupBags in the group footer, fnTotalBags
        // in the report footer.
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
    // The caption ends at 2290 + 1200 = 3490, short of the bags total at 3550, and its top of 330
    // is the one given to the grand totals above.
    layout.reportTotals.push_back(TotalCaption(QStringLiteral("lblTotalBags"), QStringLiteral("Grand Totals: "), 2290, 1200, 330));
    layout.dateName = QStringLiteral("lblTodaysDate");
    return Definition(std::move(layout));
}

// An empty row set with the fields of a merged row. Their order is a contract: fromFood and
// fromPayment list their sources in the same order, and addLine writes ServiceType by its
// position, 3. The amounts also name the table and column they come from.
RowSet serviceRows()
{
    return RowSet::fabricate({{QStringLiteral("ServiceID"), FieldKind::Integer},
                              {QStringLiteral("ClientID"), FieldKind::Integer},
                              {QStringLiteral("ServiceDate"), FieldKind::Date},
                              {QStringLiteral("ServiceType"), FieldKind::Text},
                              {QStringLiteral("ServiceDescription"), FieldKind::Text},
                              {QStringLiteral("Amount1"), FieldKind::Integer, QStringLiteral("FoodService"),
                               QStringLiteral("NumberOfBags")},
                              {QStringLiteral("Amount2"), FieldKind::Currency, QStringLiteral("Payments"),
                               QStringLiteral("AmountPaid")},
                              {QStringLiteral("Amount3"), FieldKind::Currency, QStringLiteral("Payments"),
                               QStringLiteral("AmountRequested")},
                              {QStringLiteral("ServiceComments"), FieldKind::Text}});
}

// The food service and payments of the range of a batch of clients, read together and each
// client's merged by date.
class MergedServices {
public:
    // The two batch readers are made once and used again by each call of read. The History values
    // are kept beside them because IsDated needs them for the rows that come back.
    MergedServices(const std::shared_ptr<Connection>& reading, const History& food, const History& payments,
                   std::shared_ptr<UnreadValues> unread)
        : m_foodRows(food), m_paymentRows(payments),
          m_food(ShapeCommand::batchReader(reading, RowsOfPeople(food, QStringLiteral("ClientID")))),
          m_payments(ShapeCommand::batchReader(reading, RowsOfPeople(payments, QStringLiteral("ClientID")))),
          m_unread(std::move(unread))
    {
    }

    // Returns the merged services of the clients whose keys are given. It keeps no rows between
    // calls, so each batch stands on its own.
    RowSet read(const std::vector<QVariant>& clients) const
    {
        // A row whose date is no day is left out (IsDated).
        RowSet food = m_food(clients);
        food.filter([this](const RowSet& rows, int row) { return IsDated(m_foodRows, rows, row, *m_unread); });
        RowSet payments = m_payments(clients);
        payments.filter([this](const RowSet& rows, int row) { return IsDated(m_paymentRows, rows, row, *m_unread); });
        // A missing column must stop the work here: its index of -1 would otherwise pass in the
        // lists below for a field that is meant to be empty.
        const auto field = [](const RowSet& rows, const char* name) {
            const int index = rows.fieldIndex(QLatin1String(name));
            if (index < 0)
                report::throwItemNotFound(QLatin1String(name));
            return index;
        };
        const int foodClient = field(food, "ClientID");
        const int paymentClient = field(payments, "ClientID");
        const int foodDate = field(food, "FoodServiceDate");
        const int paymentDate = field(payments, "PaymentDate");
        // The merged row's fields, taken from a food row or a payment: ServiceID, ClientID,
        // ServiceDate, ServiceType (the text), ServiceDescription, Amount1, Amount2, Amount3,
        // ServiceComments; -1 leaves the field empty.
        const std::vector<int> fromFood{field(food, "FoodServiceID"), foodClient, foodDate, -1,
                                        field(food, "FoodServiceTypeDescription"), field(food, "NumberOfBags"), -1, -1,
                                        field(food, "Comments")};
        // The same nine positions for a payment. Amount1 is empty here, as Amount2 and Amount3 are
        // for food; position 3 is -1 in both lists because addLine fills it.
        const std::vector<int> fromPayment{field(payments, "PaymentID"), paymentClient, paymentDate, -1,
                                           field(payments, "PaymentTypeDescription"), -1, field(payments, "AmountPaid"),
                                           field(payments, "AmountRequested"), field(payments, "Comments")};
        RowSet services = serviceRows();
        // One buffer serves all rows. addLine assigns each position every time, empty cells
        // included, so nothing of the row before is left in it.
        std::vector<RowStore::Cell> line(fromFood.size());
        const auto addLine = [&](const RowSet& rows, int row, const std::vector<int>& fields, const QByteArray& type) {
            for (size_t i = 0; i < fields.size(); ++i)
                line[i] = fields[i] >= 0 ? rows.storedCell(row, fields[i]) : RowStore::Cell();
            // Written after the loop, which has just emptied this position.
            line[3] = {RowStore::Cell::Text, 0, 0, type};
            services.addStoredCells(line);
        };
        // Both come by client, each client's rows in date order. Values are copied as they are
        // stored, with nothing made of them on the way. Merged, a food row goes before a payment
        // of the same client and day, as a stable sort of the food rows and then the payments by
        // date orders them.
        for (int f = 0, p = 0; f < food.rowCount() || p < payments.rowCount();) {
            // Below 0 takes the next food row, above 0 the next payment, and only the index of the
            // side taken moves on. Say one client has food on 3 and 9 May and a payment on 3 May.
            // The equal dates give -1, so the food of 3 May goes first; 9 May against 3 May gives
            // 1, so the payment follows; then the payments are used up and the food of 9 May comes
            // last.
            int order = 0;
            if (p == payments.rowCount())
                order = -1;
            else if (f == food.rowCount())
                order = 1;
            else if ((order = StoredOrder::compare(food.storedCell(f, foodClient), payments.storedCell(p, paymentClient))) == 0)
                order = StoredOrder::compare(food.storedCell(f, foodDate), payments.storedCell(p, paymentDate)) <= 0 ? -1 : 1;
            if (order < 0)
                addLine(food, f++, fromFood, m_foodType);
            else
                addLine(payments, p++, fromPayment, m_paymentType);
        }
        return services;
    }

private:
    History m_foodRows;
    History m_paymentRows;
    RowSet::ChapterReader m_food;
    RowSet::ChapterReader m_payments;
    std::shared_ptr<UnreadValues> m_unread;
    // The ServiceType texts, held as bytes because that is what addLine puts into a stored text
    // cell.
    const QByteArray m_foodType = QByteArrayLiteral("Food");
    const QByteArray m_paymentType = QByteArrayLiteral("Payment");
};

} // namespace

rptClientActivity::rptClientActivity(QWidget* parent) : DatedReportOf(definition(), parent) {}

bool rptClientActivity::ExecuteReport()
{
    // Set only after the last step. A failure in GetClientData or PopulateRecordset is reported by
    // its own Run and comes back as false, after which the procedure here simply returns, so the
    // result is kept in this flag and not taken from the outer Run.
    bool built = false;
    Run(QStringLiteral("ExecuteReport"), [this, &built] {
        SetDates(Definition(), m_startDate, m_endDate);
        std::optional<RowSet> source;
        std::optional<RowSet> merged;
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
    // Emptied first, so that a failure cannot leave the rows of an earlier call behind.
    source.reset();
    return Run(QStringLiteral("GetClientData"), [&] {
        // The clients of the code with their names, by which they are put in order; their other
        // columns are read as the report is laid out.
        const QString names = QStringLiteral("SELECT Client.ClientID, ") + PersonColumns::FullName(QStringLiteral("Client")).text()
            + QStringLiteral(" FROM Client") + Where({ClientCondition(QStringLiteral("Client.ClientID"))});
        source = basDatabase::GetShapedRecordset(
            ShapeCommand::select(names).fieldsOnDemand(ParentsOf(clients), QStringLiteral("ClientID")), Reading());
    });
}

bool rptClientActivity::PopulateRecordset(const std::optional<RowSet>& source, std::optional<RowSet>& merged)
{
    return Run(QStringLiteral("PopulateRecordset"), [&] {
        // GetClientData can return true with nothing in `source`. That case ends here as a
        // reported error, before *source is read.
        if (!source)
            throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
        const History food = FoodServiceRows(m_startDate, m_endDate);
        const History payments = PaymentRows(m_startDate, m_endDate);
        // Shared because the function given to relateOnDemand keeps its own hold on it, and the
        // services are read after this method has returned.
        const auto services = std::make_shared<const MergedServices>(Reading(), food, payments, Definition().unread);
        merged = *source;
        const UnreadRows::People people = PeopleOf(*merged, QStringLiteral("ClientID"), m_reportType);
        NoteUnplaced(*Reading(), food, people, *Definition().unread);
        NoteUnplaced(*Reading(), payments, people, *Definition().unread);
        // Orders the clients only. Their services are matched by ClientID, so the name order here
        // and the client order inside a batch need not agree.
        merged->sort(QStringLiteral("FullName asc"));
        // A client qualifies with a food service or a payment dated in the range.
        merged->relateOnDemand(chapter, serviceRows(), QStringLiteral("ClientID"), QStringLiteral("ClientID"),
                               [services](const std::vector<QVariant>& clients) { return services->read(clients); },
                               [](const RowSet& rows) { return rows.rowCount() > 0; });
    });
}
