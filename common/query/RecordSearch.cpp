#include "query/RecordSearch.h"

#include "core/Convert.h"
#include "core/TovaroError.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/JetLiteral.h"
#include "db/PassCache.h"
#include "db/TextCompare.h"

#include <QList>

namespace RecordSearch {

namespace {

// What the rows of one kind of search have in common: the key, the columns around the
// searched one, the tables and the order, and the searched table with its row key. The order's
// "+" keeps SQLite from walking the name index over every row to spare a sort: scanning the
// table and sorting the hits is several times faster for any field but the names; the same
// order without it walks the index. The key last makes the order of equal names the same from
// one search to the next.
struct Shape {
    QString keyField;
    QList<ProgramSql> leading;
    QList<ProgramSql> trailing;
    ProgramSql from;
    ProgramSql orderBy;
    ProgramSql walkedBy;
    QString table;
    QString rowKey;
};

const Shape clientShape{
    QStringLiteral("ClientID"),
    {"ClientID", "LastName", "FirstName", "MiddleInitial", "SocialSecurityNumber"},
    {"Address", "City", "State"},
    "Client",
    "+LastName, +FirstName, ClientID",
    "LastName, FirstName, ClientID",
    QStringLiteral("Client"),
    QStringLiteral("ClientID"),
};

// A family member leads to the household's client record. Inner joins: a member without a
// relationship or without a client row is never found.
const Shape familyShape{
    QStringLiteral("ClientID"),
    {"Family.ClientID AS ClientID", "Family.LastName AS LastName", "Family.FirstName AS FirstName",
     "Family.MiddleInitial AS MiddleInitial", "Relationships.RelationshipDescription AS RelationshipDescription"},
    {"Client.LastName & ', ' & Client.FirstName & ' ' & Client.MiddleInitial AS ClientName"},
    "(Family INNER JOIN Relationships ON Relationships.RelationshipID = "
    "Family.RelationshipID) INNER JOIN Client ON Client.ClientID = Family.ClientID",
    "+Family.LastName, +Family.FirstName, Family.FamilyMemberID",
    "Family.LastName, Family.FirstName, Family.FamilyMemberID",
    QStringLiteral("Family"),
    QStringLiteral("FamilyMemberID"),
};

const Shape volunteerShape{
    QStringLiteral("VolunteerID"),
    {"VolunteerID", "LastName", "FirstName", "MiddleInitial"},
    {"Address", "City", "State"},
    "Volunteer",
    "+LastName, +FirstName, VolunteerID",
    "LastName, FirstName, VolunteerID",
    QStringLiteral("Volunteer"),
    QStringLiteral("VolunteerID"),
};

// Contains: a "contains" search on a column that no index holds; ContainsInIndex: on a column
// that an index of the file holds. Equals on a key (Order::None) finds its row by the key, on
// any other column compares every row.
enum class Match { Equals, Contains, ContainsInIndex, BeginsWith };
// How the typed text becomes the stored form before it is compared.
enum class Adapt { AsTyped, WithoutHyphens, PhoneDigits };
// How the hits come in the shape's order: not at all (a key finds one record), sorted once all
// are found, or also walked through the name index, which holds the searched column: the first
// screen of hits is found as the walk reaches it, each looked up in the joined tables only then,
// and the others are counted apart.
enum class Order { None, Sorted, WalkedByName };

struct SearchField {
    QString caption;
    const Shape* shape;
    ProgramSql column;
    Match match;
    // The columns shown between the leading and the trailing ones.
    QList<ProgramSql> shown = {};
    // The dictionary type code of the compared value.
    QString type = QStringLiteral("Text");
    Adapt adapt = Adapt::AsTyped;
    Order order = Order::Sorted;
};

const ProgramSql dln = "DriversLicenseNumber";

const QList<SearchField>& clientFields()
{
    static const QList<SearchField> fields = {
        {"Client ID", &clientShape, "ClientID", Match::Equals, {dln}, "Integer", Adapt::AsTyped, Order::None},
        {"Last Name", &clientShape, "LastName", Match::ContainsInIndex, {dln}},
        {"First Name", &clientShape, "FirstName", Match::ContainsInIndex, {dln}, "Text", Adapt::AsTyped,
         Order::WalkedByName},
        {"Social Security Number", &clientShape, "SocialSecurityNumber", Match::BeginsWith, {dln},
         "Text", Adapt::WithoutHyphens},
        {"Driver's License Number", &clientShape, dln, Match::BeginsWith, {dln}},
        {"Address", &clientShape, "Address", Match::ContainsInIndex},
        {"Birth Date", &clientShape, "BirthDate", Match::Equals, {"BirthDate"}, "Date"},
        {"Home Phone", &clientShape, "HomePhone", Match::Contains, {"HomePhone"}, "Text",
         Adapt::PhoneDigits},
        {"Mobile Phone", &clientShape, "MobilePhone", Match::Contains, {"MobilePhone"}, "Text",
         Adapt::PhoneDigits},
        {"Work Phone", &clientShape, "WorkPhone", Match::Contains, {"WorkPhone"}, "Text",
         Adapt::PhoneDigits},
        {"Employer Name", &clientShape, "EmployerName", Match::Contains, {"EmployerName"}},
        {"Employer Address", &clientShape, "EmployerAddress", Match::Contains, {"EmployerAddress"}},
        {"Family Member Last Name", &familyShape, "Family.LastName", Match::ContainsInIndex, {}, "Text",
         Adapt::AsTyped, Order::WalkedByName},
        {"Family Member First Name", &familyShape, "Family.FirstName", Match::ContainsInIndex, {}, "Text",
         Adapt::AsTyped, Order::WalkedByName},
        {"Family Member Social Security Number", &familyShape, "Family.SocialSecurityNumber",
         Match::ContainsInIndex, {"Family.SocialSecurityNumber AS SocialSecurityNumber"}, "Text",
         Adapt::WithoutHyphens},
        {"Family Member Driver's License Number", &familyShape, "Family.DriversLicenseNumber",
         Match::ContainsInIndex, {"Family.DriversLicenseNumber AS DriversLicenseNumber"}},
    };
    return fields;
}

const QList<SearchField>& volunteerFields()
{
    static const QList<SearchField> fields = {
        {"Volunteer ID", &volunteerShape, "VolunteerID", Match::Equals, {}, "Integer",
         Adapt::AsTyped, Order::None},
        {"Last Name", &volunteerShape, "LastName", Match::ContainsInIndex},
        {"First Name", &volunteerShape, "FirstName", Match::ContainsInIndex},
        {"Address", &volunteerShape, "Address", Match::Contains},
        {"Birth Date", &volunteerShape, "BirthDate", Match::Equals, {"BirthDate"}, "Date"},
        {"Home Phone", &volunteerShape, "HomePhone", Match::Contains, {"HomePhone"}, "Text",
         Adapt::PhoneDigits},
        {"Mobile Phone", &volunteerShape, "MobilePhone", Match::Contains, {"MobilePhone"}, "Text",
         Adapt::PhoneDigits},
        {"Work Phone", &volunteerShape, "WorkPhone", Match::Contains, {"WorkPhone"}, "Text",
         Adapt::PhoneDigits},
        {"Active", &volunteerShape, "Active", Match::Equals, {"Active"}, "Boolean"},
        {"Employer", &volunteerShape, "Employer", Match::Contains, {"Employer"}},
        {"E-Mail Address", &volunteerShape, "EMailAddress", Match::Contains, {"EMailAddress"}},
        {"Emergency Contact", &volunteerShape, "EmergencyContact", Match::Contains,
         {"EmergencyContact"}},
        {"Emergency Contact Phone", &volunteerShape, "EmergencyContactPhone", Match::Contains,
         {"EmergencyContact", "EmergencyContactPhone"}},
        {"Affiliation", &volunteerShape, "Affiliation", Match::Contains, {"Affiliation"}},
        {"Comments", &volunteerShape, "Comments", Match::Contains, {"Comments"}},
    };
    return fields;
}

const QList<SearchField>& fieldsOf(Table table)
{
    return table == Table::Volunteer ? volunteerFields() : clientFields();
}

QString adapted(const QString& text, Adapt adapt)
{
    switch (adapt) {
    case Adapt::WithoutHyphens:
        return QString(text).remove(QLatin1Char('-'));
    case Adapt::PhoneDigits:
        return basTovaro::StripPhoneNumber(text);
    case Adapt::AsTyped:
        break;
    }
    return text;
}

// Yes and No, as the user knows them from the details window, True and False, and the stored
// -1 and 0; no other number is a truth value.
QString truthValue(const QString& text, const QString& caption)
{
    const QString trimmed = text.trimmed();
    std::optional<bool> truth = Convert::yesNoWord(text);
    if (trimmed == QLatin1String("-1"))
        truth = true;
    else if (trimmed == QLatin1String("0"))
        truth = false;
    if (truth)
        return *truth ? QStringLiteral("True") : QStringLiteral("False");
    throw TovaroError(TovaroErrorNumber::TypeMismatch,
                      QStringLiteral("The value \"%1\" is not Yes or No, as %2 needs.").arg(text, caption));
}

// A "begins with" search reads the range of the column's index that every text it finds sorts
// in, and compares only the rows in it.
ProgramSql beginsWith(const ProgramSql& column, const QString& value)
{
    const QString pattern = value + QLatin1Char('%');
    const ProgramSql like = ProgramSql("%1 LIKE %2").arg(column, JetLiteral::text(pattern));
    const std::optional<TextCompare::LikeRange> range = TextCompare::beginningOf(pattern);
    if (!range)
        return like;
    return ProgramSql("%1 >= %2 AND %1 < %3 AND %4")
        .arg(column, JetLiteral::text(range->low), JetLiteral::text(range->high), like);
}

ProgramSql contains(const ProgramSql& column, const QString& value)
{
    return ProgramSql("%1 LIKE %2").arg(column, JetLiteral::text(QLatin1Char('%') + value + QLatin1Char('%')));
}

ProgramSql condition(const SearchField& field, const QString& value)
{
    switch (field.match) {
    case Match::Contains:
        return contains(field.column, value);
    case Match::ContainsInIndex: {
        // Every row is compared, but in the index, a fraction of the table's size; only the rows
        // found are read from the table. A search that starts the program's session reads each
        // page of what it scans from the file.
        const Shape& shape = *field.shape;
        return ProgramSql("%1.%2 IN (SELECT %2 FROM %1 WHERE %3)")
            .arg(shape.table, shape.rowKey, contains(field.column, value));
    }
    case Match::BeginsWith:
        return beginsWith(field.column, value);
    case Match::Equals:
        break;
    }
    if (field.type == QLatin1String("Boolean")) {
        // Found as the details window ticks it: stored as -1 or "True" by an older version too.
        return ProgramSql("CBool(%1) = %2")
            .arg(field.column, JetLiteral::forField(field.type, truthValue(value, field.caption), field.caption));
    }
    return ProgramSql("%1 = %2").arg(field.column, JetLiteral::forField(field.type, value, field.caption));
}

} // namespace

Table ForWindow(const QString& windowName)
{
    return windowName == QLatin1String("frmVolunteerDetails")
                || windowName == QLatin1String("frmVolunteerGrid")
        ? Table::Volunteer
        : Table::Client;
}

QStringList Fields(Table table)
{
    QStringList captions;
    for (const SearchField& field : fieldsOf(table))
        captions << field.caption;
    return captions;
}

Query Build(Table table, const QString& caption, const QString& text)
{
    for (const SearchField& field : fieldsOf(table)) {
        if (field.caption != caption)
            continue;
        const Shape& shape = *field.shape;
        const QString value = adapted(text, field.adapt);
        const ProgramSql select = ProgramSql("SELECT %1 FROM %2 WHERE ")
                                      .arg(ProgramSql::join(shape.leading + field.shown + shape.trailing, ", "), shape.from);
        const ProgramSql where = condition(field, value);
        const ProgramSql order = field.order == Order::None ? ProgramSql() : ProgramSql(" ORDER BY ") + shape.orderBy;
        Query query{select + where + order, shape.keyField, std::nullopt, std::nullopt,
                    field.match == Match::Contains || (field.match == Match::Equals && field.order != Order::None)};
        if (field.order == Order::WalkedByName) {
            // The comparison on the index's own rows, and the order without its "+", let SQLite
            // walk the name index.
            query.walked = select + contains(field.column, value) + ProgramSql(" ORDER BY ") + shape.walkedBy;
            // A row of the searched table alone is a hit as its index finds it: the count reads that
            // index only. Joined, each hit must also find its rows in the other tables.
            const ProgramSql counted = shape.from.text() == shape.table ? contains(field.column, value) : where;
            query.count = ProgramSql("SELECT Count(*) FROM %1 WHERE %2").arg(shape.from, counted);
        }
        return query;
    }
    throw TovaroError(TovaroErrorNumber::General,
                      QStringLiteral("\"%1\" is not a field that can be searched.").arg(caption));
}

Hits Find(Connection& connection, const Query& query)
{
    if (!query.walked) {
        // A sorted query has read every row once its first is read.
        const std::optional<PassCache> pass =
            query.readsTheWholeTable ? std::make_optional<PassCache>(connection) : std::nullopt;
        std::unique_ptr<Recordset> rows = Recordset::open(connection, query.sql);
        const int count = rows->recordCount();
        return {count, std::move(rows), nullptr};
    }
    std::unique_ptr<Recordset> rows = Recordset::open(connection, *query.walked, {}, Recordset::Lock::ReadOnly,
                                                      Recordset::Fetch::FirstRows);
    if (!rows->isFetching())
        return {rows->fetchedRows(), std::move(rows), nullptr};
    // The walk's statement, still under way, holds its read of the file, which the count's own
    // connection shares: it counts the rows the walk goes on to find.
    if (std::unique_ptr<Connection> reading = connection.alongside())
        return {std::nullopt, std::move(rows), std::make_unique<HitCount>(std::move(reading), *query.count)};
    const int count = Recordset::open(connection, *query.count)->field(0).value().toInt();
    return {count, std::move(rows), nullptr};
}

} // namespace RecordSearch
