/*
 * Fills a new SQLite file with made-up clients and their family and food service rows. The script
 * makes the tables first, then three prepared inserts are bound and run over and over inside one
 * transaction, committed at the end. The values come from one seeded generator, so a draw added,
 * removed or moved changes the values drawn after it. The family and food service rows name their
 * client by the loop's counter, which relies on the clients being numbered from 1 as they are
 * inserted.
 */
#include "SampleDatabase.h"

#include "db/Connection.h"

#include <random>
#include <sqlite3.h>

namespace {

// An entry is picked by the remainder of a draw by the list's length, so a name added or removed
// changes which names the same seed gives.
const char* const lastNames[] = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis",
                                 "Rodriguez", "Martinez", "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson",
                                 "Thomas", "Taylor", "Moore", "Jackson", "Martin", "Lee", "Perez", "Thompson"};
const char* const firstNames[] = {"James", "Mary", "Robert", "Patricia", "John", "Jennifer", "Michael", "Linda",
                                  "David", "Elizabeth", "William", "Barbara", "Richard", "Susan", "Joseph", "Jessica"};
const char* const streets[] = {"Main St", "Oak Ave", "Maple Dr", "Cedar Ln", "Pine St", "Elm St", "Park Rd"};
const char* const cities[] = {"Springfield", "Riverton", "Fairview", "Greenville", "Salem", "Madison"};

// Owns one prepared statement. Bound values outlast a run, so each row binds all its parameters
// again, numbered from 1.
class Inserter {
public:
    // SQLite looks up the tables when it prepares, so they must exist by then.
    Inserter(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Inserter() { sqlite3_finalize(m_stmt); }
    Inserter& text(int i, const std::string& value)
    {
        // SQLite takes its own copy here: most values are temporaries, gone before run() is
        // called.
        sqlite3_bind_text(m_stmt, i, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Inserter& number(int i, qint64 value)
    {
        sqlite3_bind_int64(m_stmt, i, value);
        return *this;
    }
    void run()
    {
        sqlite3_step(m_stmt);
        // A statement that has been stepped takes new values only after a reset.
        sqlite3_reset(m_stmt);
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

void generateSampleDatabase(const QString& path, int clients)
{
    auto db = Connection::create(path);
    // SQLite makes no index for a foreign key by itself; the two at the end find a client's rows
    // without reading the whole table.
    db->executeScript(QStringLiteral(
        "CREATE TABLE Client (ClientID INTEGER PRIMARY KEY AUTOINCREMENT, LastName VARCHAR(50) COLLATE NOCASE,"
        " FirstName VARCHAR(50) COLLATE NOCASE, MiddleInitial VARCHAR(1) COLLATE NOCASE,"
        " Address VARCHAR(255) COLLATE NOCASE, City VARCHAR(50) COLLATE NOCASE, State VARCHAR(2) COLLATE NOCASE,"
        " ZipCode VARCHAR(20) COLLATE NOCASE, SocialSecurityNumber VARCHAR(11) COLLATE NOCASE, BirthDate DATETIME,"
        " HomePhone VARCHAR(20) COLLATE NOCASE, Active BOOLEAN NOT NULL DEFAULT 0, Notes TEXT COLLATE NOCASE,"
        " DocumentName VARCHAR(255) COLLATE NOCASE, DocumentContents BLOB);"
        "CREATE TABLE Family (FamilyMemberID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,"
        " LastName VARCHAR(50) COLLATE NOCASE, FirstName VARCHAR(50) COLLATE NOCASE, BirthDate DATETIME,"
        " SocialSecurityNumber VARCHAR(11) COLLATE NOCASE);"
        "CREATE TABLE FoodService (FoodServiceID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,"
        " FoodServiceDate DATETIME, FoodServiceTypeID INTEGER, NumberOfBags INTEGER, Comments TEXT COLLATE NOCASE);"
        "CREATE INDEX FamilyClientID ON Family (ClientID);"
        "CREATE INDEX FoodServiceClientID ON FoodService (ClientID);"));
    std::mt19937 random(20110305);
    auto pick = [&](const auto& list) { return std::string(list[random() % std::size(list)]); };
    // Appends n digits to s: digits(4, "0") may give "02139", five characters with the zero in
    // front kept.
    auto digits = [&](int n, std::string s = {}) {
        for (int i = 0; i < n; ++i)
            s += char('0' + random() % 10);
        return s;
    };
    // The years run from fromYear to fromYear + years - 1: date(2005, 6) stays within 2005 to
    // 2010. Days stop at 28, so the date exists in every month.
    auto date = [&](int fromYear, int years) {
        // Ten characters, as in 2005-03-07, and the closing zero.
        char text[11];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", int(fromYear + random() % years),
                      int(1 + random() % 12), int(1 + random() % 28));
        return std::string(text);
    };
    sqlite3* handle = db->handle();
    // Without it SQLite would commit each insert by itself, far slower. Declared before the
    // inserters, it outlives their statements.
    Connection::Transaction transaction(*db);
    Inserter client(handle, "INSERT INTO Client (LastName, FirstName, MiddleInitial, Address, City, State, ZipCode,"
                            " SocialSecurityNumber, BirthDate, HomePhone, Active, Notes) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    Inserter family(handle, "INSERT INTO Family (ClientID, LastName, FirstName, BirthDate, SocialSecurityNumber)"
                            " VALUES (?,?,?,?,?)");
    Inserter service(handle, "INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags,"
                             " Comments) VALUES (?,?,?,?,?)");
    for (int id = 1; id <= clients; ++id) {
        // Drawn once, as the family members below share it.
        const std::string lastName = pick(lastNames);
        // Active is 0 or 1, and about one client in four gets the note.
        client.text(1, lastName).text(2, pick(firstNames)).text(3, std::string(1, char('A' + random() % 26)))
            .text(4, std::to_string(1 + random() % 9999).append(" ").append(pick(streets))).text(5, pick(cities)).text(6, "MA")
            .text(7, digits(4, "0")).text(8, digits(9)).text(9, date(1930, 70)).text(10, digits(10))
            .number(11, random() % 2).text(12, random() % 4 == 0 ? "Needs a ride on Tuesdays." : "");
        client.run();
        for (int i = 0; i < 3; ++i) {
            family.number(1, id).text(2, lastName).text(3, pick(firstNames)).text(4, date(1940, 80)).text(5, digits(9));
            family.run();
        }
        // Each date is drawn by itself, so the rows are in no order of date and one client may
        // have two on the same day.
        for (int i = 0; i < 10; ++i) {
            service.number(1, id).text(2, date(2005, 6)).number(3, 1 + random() % 3).number(4, 1 + random() % 6)
                .text(5, "");
            service.run();
        }
    }
    transaction.commit();
}
