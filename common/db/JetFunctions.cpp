/*
 * Provides the SQL functions that translated Jet queries call, as callbacks registered on an
 * SQLite connection. A callback receives its arguments as SQLite values, converts them to Qt
 * types, has the work done here or by JetFormat, StoredDate, StoredYesNo or Clock, and sets its
 * result on the context. One table holds the name, argument count and flags of the functions; both
 * the registration and the lookup by name read it, so an entry there serves both.
 */
#include "db/JetFunctions.h"

#include "core/Clock.h"
#include "db/JetFormat.h"
#include "core/StoredDate.h"
#include "core/StoredYesNo.h"
#include "db/SqlText.h"

#include <sqlite3.h>

namespace JetFunctions {

namespace {

bool isNull(sqlite3_value* value)
{
    // Callbacks test this first where Null needs its own answer, since `text` turns Null into an
    // empty text.
    return sqlite3_value_type(value) == SQLITE_NULL;
}

QString text(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
        return QString::number(sqlite3_value_double(value), 'g', 15);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    }
}

// The value as `text` writes it, in UTF-8; text is taken as it is, without a trip through UTF-16.
QByteArray utf8Text(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QByteArray::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        // Goes through `text` so that a fraction has the same fifteen digits in both routines.
        return text(value).toUtf8();
    default:
        return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    }
}

void resultText(sqlite3_context* context, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before utf8 is destroyed at the end of this
    // function.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// a & b: Null counts as an empty text, unless every part is Null. Joined as UTF-8: a search
// joins a name for every row it finds.
void concat(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    QByteArray result;
    // Tells "all parts Null" from "all parts empty", which leave the same empty result: Null &
    // Null is Null, but Null & "" is "".
    bool allNull = true;
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i]))
            continue;
        allNull = false;
        result += utf8Text(argv[i]);
    }
    if (allNull)
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

// Left(x, n). On a number the leading digits stay a number, so that they compare with one.
void left(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(context);
        return;
    }
    // A negative length counts as 0 and gives an empty text.
    const QString prefix = text(argv[0]).left(qMax(0, sqlite3_value_int(argv[1])));
    const int type = sqlite3_value_type(argv[0]);
    bool isNumber = false;
    // 12345 with length 2 gives the integer 12. A prefix that is no number, such as the "-" of -12
    // or an empty one, goes back as text.
    if (type == SQLITE_INTEGER) {
        const qint64 number = prefix.toLongLong(&isNumber);
        if (isNumber)
            return sqlite3_result_int64(context, number);
    } else if (type == SQLITE_FLOAT) {
        const double number = prefix.toDouble(&isNumber);
        if (isNumber)
            return sqlite3_result_double(context, number);
    }
    resultText(context, prefix);
}

// InStr([start,] text, sought): 1-based position without regard to case, 0 when absent.
void instr(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // With three arguments the start comes first and moves the two texts one place along.
    const int first = argc == 3 ? 1 : 0;
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) {
            sqlite3_result_null(context);
            return;
        }
    }
    // A start below 1 is raised to 1, because indexOf takes a negative start as counted from the
    // end.
    const qsizetype start = argc == 3 ? qMax<qsizetype>(1, sqlite3_value_int64(argv[0])) : 1;
    const QString haystack = text(argv[first]);
    if (start > haystack.size() + 1) {
        sqlite3_result_int(context, 0);
        return;
    }
    // The position counts from the beginning of the whole text, not from the start given: InStr(3,
    // "Banana", "A") is 4. An absent text gives -1 + 1 = 0.
    const qsizetype at = haystack.indexOf(text(argv[first + 1]), start - 1, Qt::CaseInsensitive);
    sqlite3_result_int64(context, at + 1);
}

void format(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    // JetFormat chooses by the variant's type, so integers and fractions must arrive as numbers
    // and not as text. A Null pattern reaches it as an empty one, which gives the value's plain
    // text.
    const int type = sqlite3_value_type(argv[0]);
    const QVariant value = type == SQLITE_INTEGER ? QVariant(sqlite3_value_int64(argv[0]))
        : type == SQLITE_FLOAT                    ? QVariant(sqlite3_value_double(argv[0]))
                                                  : QVariant(text(argv[0]));
    resultText(context, JetFormat::format(value, text(argv[1])));
}

void dateDiff(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || isNull(argv[2])) {
        sqlite3_result_null(context);
        return;
    }
    const std::optional<StoredDate::Moment> from = StoredDate::read(text(argv[1]));
    const std::optional<StoredDate::Moment> to = StoredDate::read(text(argv[2]));
    const std::optional<qint64> difference = from && to ? JetFormat::dateDiff(text(argv[0]), *from, *to) : std::nullopt;
    // An unreadable date or unknown interval fails the whole statement, unlike a Null argument,
    // which just makes the result Null.
    if (!difference) {
        sqlite3_result_error(context, "Invalid procedure call or argument in DateDiff.", -1);
        return;
    }
    sqlite3_result_int64(context, *difference);
}

void date(sqlite3_context* context, int, sqlite3_value**)
{
    // Today comes from the program's Clock, not from SQLite's own date functions, and is returned
    // as ISO text.
    resultText(context, SqlText::isoDate(Clock::today()));
}

void now(sqlite3_context* context, int, sqlite3_value**)
{
    resultText(context, SqlText::isoDateTime(Clock::now()));
}

// CBool(x): a stored Yes/No as the program reads it everywhere, -1, 1, "True" and "Yes" as well as
// 0, "False" and "No"; Null for any other value.
void yesNo(sqlite3_context* context, int, sqlite3_value** argv)
{
    // Stays an invalid variant for Null and for a blob.
    QVariant stored;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
        stored = sqlite3_value_int64(argv[0]);
        break;
    case SQLITE_FLOAT:
        stored = sqlite3_value_double(argv[0]);
        break;
    case SQLITE_TEXT:
        stored = text(argv[0]);
        break;
    default:
        break;
    }
    if (const std::optional<bool> yes = StoredYesNo::read(stored))
        sqlite3_result_int(context, *yes ? 1 : 0);
    else
        sqlite3_result_null(context);
}

// SQLite may reuse the result of a deterministic function for equal arguments, so one that reads
// the clock must carry false.
struct Registration {
    const char* name;
    int argc; // -1: any number
    bool deterministic;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

// SQLite matches a call by name and argument count, so jet_instr has an entry for each of its two
// forms; a call with another count is an error.
const Registration registrations[] = {
    {"jet_concat", -1, true, concat},
    {"jet_left", 2, true, left},
    {"jet_instr", 2, true, instr},
    {"jet_instr", 3, true, instr},
    {"jet_format", 2, true, format},
    {"jet_datediff", 3, true, dateDiff},
    {"jet_yesno", 1, true, yesNo},
    {"jet_date", 0, false, date},
    {"jet_now", 0, false, now},
};

} // namespace

bool isRegistered(const char* name)
{
    // Compares without regard to case, as SQLite does for function names, and ignores the argument
    // count.
    for (const Registration& r : registrations)
        if (sqlite3_stricmp(r.name, name) == 0)
            return true;
    return false;
}

void registerAll(sqlite3* db)
{
    // Functions belong to one connection, so each connection needs this call before it runs
    // translated SQL. The null pointers stand for no user data, no aggregate steps and no
    // destructor.
    for (const Registration& r : registrations) {
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, r.name, r.argc, flags, nullptr, r.function, nullptr, nullptr, nullptr);
    }
}

} // namespace JetFunctions
