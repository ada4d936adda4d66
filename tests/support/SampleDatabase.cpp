/*
 * Fills a newly created database with made-up but plausible rows, drawn from one seeded random
 * generator. generate() creates the file, opens it and runs a Generator inside a single
 * transaction: lookup lists first, then clients with their dependent rows, then volunteers, then
 * one alert rule. Rows refer to lookup entries by key, and those keys are computed from the
 * position in the tables below, not read back. Every draw advances the same generator, so adding,
 * removing or moving a draw changes the rows that follow it for a given seed.
 */
#include "SampleDatabase.h"

#include "core/Clock.h"
#include "db/Connection.h"
#include "schema/DatabaseSchema.h"

#include <QRandomGenerator>
#include <QStringList>

namespace SampleDatabase {

namespace {

// pick() chooses by index, so changing the length or order of a name list changes the rows a seed
// gives.
const QStringList LastNames = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez",
    "Martinez", "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor",
    "Moore", "Jackson", "Martin", "Lee", "Perez", "Thompson", "White", "Harris", "Sanchez",
    "Clark", "Ramirez", "Lewis", "Robinson", "Walker", "Young", "Allen", "King", "Wright",
    "Scott", "Torres", "Nguyen", "Hill", "Flores", "Green", "Adams", "Nelson", "Baker", "Hall",
    "Rivera", "Campbell", "Mitchell", "Carter", "Roberts", "O'Brien", "McDonald", "Muñoz", "Peña",
    "Núñez", "Ibáñez"};
const QStringList MaleNames = {
    "James", "John", "Robert", "Michael", "William", "David", "Richard", "Joseph", "Thomas",
    "Charles", "Daniel", "Matthew", "Anthony", "Mark", "Steven", "Paul", "Andrew", "Joshua",
    "Kevin", "Brian", "Jose", "Luis", "Carlos", "Tyrone", "Dwayne", "José", "Jesús", "Ramón"};
const QStringList FemaleNames = {
    "Mary", "Patricia", "Jennifer", "Linda", "Elizabeth", "Barbara", "Susan", "Jessica",
    "Sarah", "Karen", "Nancy", "Lisa", "Betty", "Margaret", "Sandra", "Ashley", "Dorothy",
    "Kimberly", "Emily", "Donna", "Maria", "Rosa", "Keisha", "Tanya", "Ann", "María", "Sofía", "Inés"};
const QStringList Streets = {
    "Main St", "Oak Ave", "Maple Dr", "Cedar Ln", "Elm St", "Washington Blvd", "Lake Rd",
    "Hill St", "Park Ave", "Pine St", "River Rd", "Church St", "Mill Rd", "Walnut St"};

// Zip code, city and state are taken from one entry together, so an address is consistent and its
// zip code is also in the ZipCode table.
struct Place {
    const char* zip;
    const char* city;
    const char* state;
};
const Place Places[] = {
    {"46201", "Indianapolis", "IN"}, {"46202", "Indianapolis", "IN"},
    {"46203", "Indianapolis", "IN"}, {"46107", "Beech Grove", "IN"},
    {"46143", "Greenwood", "IN"},    {"46038", "Fishers", "IN"},
    {"46060", "Noblesville", "IN"},  {"46032", "Carmel", "IN"},
    {"46168", "Plainfield", "IN"},   {"46112", "Brownsburg", "IN"},
    {"47401", "Bloomington", "IN"},  {"46123", "Avon", "IN"},
};

// A lookup table to fill: `item` with "Description" added is the name of its text column, as in
// Relationships with RelationshipDescription.
struct List {
    const char* table;
    const char* item;
    QStringList rows;
};
// The position of a row is its key, counted from 1, because key() draws from 1 to the number of
// rows. Moving an entry changes what existing keys mean: addAlertRule() counts on "Homeless" being
// sixth under Housing.
const List Lists[] = {
    {"EthnicOrigin", "EthnicOrigin", {"White", "Black", "Hispanic", "Asian", "Native American", "Other"}},
    {"MaritalStatus", "MaritalStatus", {"Single", "Married", "Divorced", "Separated", "Widowed"}},
    {"EducationLevel", "EducationLevel",
     {"Grade School", "Some High School", "High School", "Some College", "College Degree"}},
    {"Housing", "Housing", {"Rent", "Own", "Public Housing", "Shelter", "With Relatives", "Homeless"}},
    {"Relationships", "Relationship", {"Spouse", "Son", "Daughter", "Parent", "Grandchild", "Other Relative"}},
    {"FoodServiceTypes", "FoodServiceType", {"Pantry", "Emergency", "Holiday Basket", "Delivery"}},
    {"PaymentTypes", "PaymentType", {"Rent", "Utilities", "Prescription", "Gasoline", "Bus Pass"}},
    {"IncomeSources", "IncomeSource",
     {"Wages", "Social Security", "Disability", "Unemployment", "Child Support", "Pension"}},
    {"ExpenseCategories", "ExpenseCategory",
     {"Rent", "Electric", "Gas", "Water", "Telephone", "Car Payment", "Medical", "Child Care"}},
    {"VolunteerServiceTypes", "VolunteerServiceType",
     {"Pantry Shift", "Intake Desk", "Thrift Store", "Delivery Driver", "Special Event"}},
};
// Counts of the rows the empty database already holds.
constexpr int VolunteerTypeCount = 5;
// addClient() draws foreign keys from 1 to this count and the next, so neither may exceed the rows
// present.
constexpr int ReligiousPreferenceCount = 6;
constexpr int ReasonForNeedCount = 7;

// Compares the text of the names, not the pointers. The 0 for an unknown name leaves key() no
// range to draw from, so callers must pass a table that is in Lists.
int listSize(const char* table)
{
    for (const List& list : Lists)
        if (QLatin1String(list.table) == QLatin1String(table))
            return int(list.rows.size());
    return 0;
}

// Makes the rows one household or volunteer at a time. fillReference() must run first, because the
// other rows point to the lists it fills. The connection and the options are held by reference and
// must outlive the generator.
class Generator {
public:
    // Today is read once, so all dates count back from the same day even when a long run passes
    // midnight.
    Generator(Connection& connection, const Options& options)
        : m_db(connection), m_options(options), m_random(options.seed), m_today(Clock::today())
    {
    }

    void fillReference()
    {
        // Expects these tables to be empty, so that the rows get the keys 1, 2, 3 and so on that
        // key() assumes. For Housing the statement becomes INSERT INTO Housing
        // (HousingDescription) VALUES (?).
        for (const List& list : Lists)
            for (const QString& row : list.rows)
                insert(ProgramSql("INSERT INTO %1 (%2Description) VALUES (?)").arg(list.table, list.item),
                       {row});
        for (const Place& place : Places)
            insert("INSERT INTO ZipCode (ZipCode, City, State) VALUES (?, ?, ?)",
                   {place.zip, place.city, place.state});
        insert("INSERT INTO Organization (OrganizationName, OrganizationAddress, OrganizationCity, "
               "OrganizationState, OrganizationZip, OrganizationPhone) VALUES (?, ?, ?, ?, ?, ?)",
               {"Eastside Community Pantry", "1200 E Washington St\r\nSuite 4", "Indianapolis", "IN",
                "46201", "3175550100"});
    }

    void addClient()
    {
        const bool female = chance(60);
        // Kept in a variable because the family members below get the same last name.
        const QString last = pick(LastNames);
        const Place& place = Places[below(int(std::size(Places)))];
        // The values in the braced list are evaluated from left to right, so the draws happen in
        // column order. The returned key ties the family, service, payment, income, expense and
        // alert rows to this client.
        const qint64 clientID = insert(
            "INSERT INTO Client (LastName, FirstName, MiddleInitial, SocialSecurityNumber, "
            "DriversLicenseNumber, BirthDate, Gender, EthnicOriginID, MaritalStatusID, Address, City, "
            "State, ZipCode, HomePhone, MobilePhone, EducationLevelID, HousingID, "
            "ReligiousPreferenceID, OtherAssistanceID, ReasonForNeedID, Comments, EmployerName, "
            "FEMAEligible, FEMAContacted) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {last, pick(female ? FemaleNames : MaleNames), QString(QChar(u'A' + below(26))),
             socialSecurityNumber(), chance(50) ? digits(9) : QVariant(), birthDate(18, 85),
             female ? "F" : "M", key("EthnicOrigin"), key("MaritalStatus"), address(), place.city,
             place.state, place.zip, phone(), chance(60) ? phone() : QVariant(), key("EducationLevel"),
             key("Housing"), 1 + below(ReligiousPreferenceCount), chance(30) ? QVariant(1) : QVariant(),
             1 + below(ReasonForNeedCount), chance(20) ? QVariant("Prefers morning pickup.") : QVariant(),
             chance(40) ? QVariant(pick(LastNames) + " Industries") : QVariant(), chance(10), chance(5)});

        // With an average of 3 a client gets 0 to 6 members; the count is drawn once, before the
        // loop starts.
        for (int i = upToTwice(m_options.familyPerClient); i > 0; --i) {
            const bool girl = chance(50);
            insert("INSERT INTO Family (ClientID, LastName, FirstName, RelationshipID, "
                   "SocialSecurityNumber, BirthDate, Gender, EthnicOriginID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {clientID, last, pick(girl ? FemaleNames : MaleNames), key("Relationships"),
                    socialSecurityNumber(), birthDate(0, 70), girl ? "F" : "M", key("EthnicOrigin")});
        }
        for (int i = upToTwice(m_options.foodServicePerClient); i > 0; --i)
            insert("INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags) "
                   "VALUES (?, ?, ?, ?)",
                   {clientID, dayInLastYear(), key("FoodServiceTypes"), 1 + below(4)});
        // Draws 0 to 3 payments.
        for (int i = below(4); i > 0; --i) {
            // Gives 25 to 400 in steps of 25. About 70 in 100 requests are paid in full and the
            // others by half, so a request of 75 pays 75.0 or 37.5.
            const int requested = 25 * (1 + below(16));
            insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid, AmountRequested) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {clientID, dayInLastYear(), key("PaymentTypes"), requested * (chance(70) ? 1.0 : 0.5),
                    double(requested)});
        }
        // Each client has at least one income, at most two, and below it one to four expenses.
        for (int i = 1 + below(2); i > 0; --i)
            insert("INSERT INTO Income (ClientID, IncomeSourceID, Amount) VALUES (?, ?, ?)",
                   {clientID, key("IncomeSources"), amount(300, 2400)});
        for (int i = 1 + below(4); i > 0; --i)
            insert("INSERT INTO Expenses (ClientID, ExpenseCategoryID, Amount) VALUES (?, ?, ?)",
                   {clientID, key("ExpenseCategories"), amount(20, 900)});
        // About one client in twenty gets an alert. RecordID is passed as text, and half of the
        // alerts have no expiry date.
        if (chance(5))
            insert("INSERT INTO Alert (TableName, RecordID, Subject, Description, CreatedOn, ExpiresOn) "
                   "VALUES ('Client', ?, ?, ?, ?, ?)",
                   {QString::number(clientID), "See the director", "Ask for proof of address.",
                    dayInLastYear(), chance(50) ? QVariant(m_today.addDays(30)) : QVariant()});
    }

    void addVolunteer()
    {
        const bool female = chance(55);
        const Place& place = Places[below(int(std::size(Places)))];
        // NumberInParty is 1 for most volunteers; about one in five draws from 1 to 4 instead.
        const qint64 volunteerID = insert(
            "INSERT INTO Volunteer (LastName, FirstName, MiddleInitial, Address, City, State, ZipCode, "
            "HomePhone, EMailAddress, NumberInParty, Active, VolunteerTypeID, BirthDate) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {pick(LastNames), pick(female ? FemaleNames : MaleNames), QString(QChar(u'A' + below(26))),
             address(), place.city, place.state, place.zip, phone(),
             chance(70) ? QVariant(QStringLiteral("volunteer%1@example.org").arg(below(100000))) : QVariant(),
             1 + (chance(20) ? below(4) : 0), chance(80), 1 + below(VolunteerTypeCount), birthDate(16, 80)});
        for (int i = below(11); i > 0; --i) {
            // Drawn before the insert because the end date builds on it: the same day, or one or
            // two days later.
            const QDate start = dayInLastYear();
            insert("INSERT INTO VolunteerService (VolunteerID, StartDate, EndDate, VolunteerServiceTypeID, "
                   "ServiceHours) VALUES (?, ?, ?, ?, ?)",
                   {volunteerID, start, start.addDays(below(3)), key("VolunteerServiceTypes"),
                    QString::number(2 + below(7))});
        }
    }

    // States one condition twice, as ready SQL and as the entry it consists of, so the two must be
    // changed together. The 6 in both is the key of "Homeless", the sixth Housing row.
    void addAlertRule()
    {
        const qint64 ruleID = insert(
            "INSERT INTO AlertRule (Subject, Description, [Table], Active, CreatedOn, SQL) "
            "VALUES (?, ?, 'Client', True, ?, ?)",
            {"Homeless household", "Offer the shelter list.", m_today.addDays(-60),
             "SELECT Client.* FROM Client WHERE Client.HousingID = 6"});
        insert("INSERT INTO AlertRuleEntry (RuleID, Operator, TableName, FieldName, Condition, Value1, Value2) "
               "VALUES (?, 'AND', 'Client', 'HousingID', 'is equal to', '6', '')",
               {ruleID});
    }

private:
    // The key is read straight after the statement, before another insert can replace it.
    qint64 insert(const ProgramSql& sql, const QVariantList& params)
    {
        m_db.execute(sql, params);
        return m_db.lastInsertKey();
    }

    // Gives 0 to bound - 1; the bound must be at least 1.
    int below(int bound) { return int(m_random.bounded(bound)); }
    // An average of 10 draws evenly from 0 to 20, and an average of 0 gives below(1), which is 0.
    int upToTwice(int average) { return below(2 * average + 1); }
    // below(100) gives 0 to 99, so 0 percent never holds and 100 percent always does.
    bool chance(int percent) { return below(100) < percent; }
    const QString& pick(const QStringList& names) { return names[below(int(names.size()))]; }
    QVariant key(const char* list) { return 1 + below(listSize(list)); }

    // Builds text, not a number, so zeros at the front are kept.
    QString digits(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'0' + below(10));
        return text;
    }
    // Some households give no number ("000000000"); some numbers start with zeros.
    QString socialSecurityNumber() { return chance(10) ? QStringLiteral("000000000") : digits(9); }
    QString phone() { return QStringLiteral("317555") + digits(4); }
    QString address() { return QStringLiteral("%1 %2").arg(100 + below(9800)).arg(pick(Streets)); }
    // Goes back 0 to 364 days, so today itself can be drawn.
    QDate dayInLastYear() { return m_today.addDays(-below(365)); }
    QDate birthDate(int youngest, int oldest)
    {
        // The extra days make a person older, never younger than `youngest`. birthDate(18, 85)
        // goes back 18 to 85 years and then up to 364 days, so nobody is under 18 and the oldest
        // are still 85.
        return m_today.addYears(-(youngest + below(oldest - youngest + 1))).addDays(-below(365));
    }
    // Whole units plus cents, with `high` itself left out: amount(300, 2400) gives 300.00 to
    // 2399.99.
    double amount(int low, int high) { return (low + below(high - low)) + below(100) / 100.0; }

    Connection& m_db;
    const Options& m_options;
    QRandomGenerator m_random;
    QDate m_today;
};

} // namespace

// The seed is not named here, so it keeps its default of 1 from Options.
Options atScale(int clients)
{
    return {.clients = clients, .volunteers = 50, .familyPerClient = 3, .foodServicePerClient = 10};
}

void generate(const QString& path, const Options& options)
{
    DatabaseSchema::createEmptyDatabase(path);
    std::unique_ptr<Connection> connection = Connection::open(path);
    // One transaction spans all the rows, so none is committed until the alert rule is in; an
    // exception on the way skips the commit. Being declared after the connection, it is destroyed
    // before it.
    Connection::Transaction transaction(*connection);
    Generator generator(*connection, options);
    generator.fillReference();
    for (int i = 0; i < options.clients; ++i)
        generator.addClient();
    for (int i = 0; i < options.volunteers; ++i)
        generator.addVolunteer();
    generator.addAlertRule();
    transaction.commit();
}

} // namespace SampleDatabase
