/*
 * Decides what type a result column has and converts values to and from the form SQLite stores.
 * describe reads a column's declared type through readDeclared; a column without one is marked as
 * an expression, and typeExpression types it later from the rows. The kind that results steers
 * toStored on the way in and toVisible on the way out, so a column needs its type before its
 * values are converted. Text that cannot become a number, date or truth value ends in a type
 * mismatch error, while reading back does not refuse a value.
 */
#include "db/ColumnTypes.h"

#include "core/Convert.h"
#include "core/DateText.h"
#include "core/TovaroError.h"
#include "db/Field.h"
#include "core/StoredDate.h"
#include "db/SqlText.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <sqlite3.h>

namespace ColumnTypes {

namespace {

using Kind = ColumnInfo::Kind;

// These sizes are only reported in definedSize for long text and binary columns; toStored does not
// cut or refuse a value by its length.
constexpr int memoSize = 536870910;
constexpr int binarySize = 1073741823;

[[noreturn]] void mismatch(const QVariant& value, const ColumnInfo& column)
{
    throw TovaroError(TovaroErrorNumber::TypeMismatch,
                      QStringLiteral("Type mismatch: '%1' cannot be stored in field '%2'.")
                          .arg(value.toString(), column.name));
}

// Truth values store as numbers.
bool isNumeric(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool || Convert::isNumberType(value);
}

double toNumber(const QVariant& value, const ColumnInfo& column)
{
    if (isNumeric(value))
        return value.toDouble();
    bool ok = false;
    // The text is read by the rules of the C locale, whatever the user's: "1.5" converts, while
    // "1,5" and empty text are a mismatch.
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        mismatch(value, column);
    return number;
}

QVariant toStoredDate(const QVariant& value, const ColumnInfo& column)
{
    if (value.typeId() == QMetaType::QDate)
        return SqlText::isoDate(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return SqlText::isoDateTime(value.toDateTime());
    const DateText::Reading reading = DateText::read(value.toString());
    if (!reading.isDate())
        mismatch(value, column);
    // Typed text is stored through isoDateTime even when it names no time; midnight then fills in.
    return SqlText::isoDateTime(QDateTime(reading.date, reading.hasTime() ? reading.time : QTime(0, 0)));
}

QVariant toStoredBoolean(const QVariant& value, const ColumnInfo& column)
{
    // Any number but 0 is true, so -1 and 1 store alike.
    if (isNumeric(value))
        return value.toDouble() != 0;
    // Words are tried before numbers. Text that is neither ends in the mismatch that toNumber
    // throws.
    if (const std::optional<bool> word = Convert::truthWord(value.toString()))
        return *word;
    return toNumber(value, column) != 0;
}

} // namespace

DeclaredType readDeclared(const QString& declared)
{
    // Only names whose values SQLite stores as this program's own types do: a text type must
    // name CHAR, CLOB or TEXT (MEMO would turn "007" into 7).
    static const QRegularExpression sized(
        QStringLiteral("^(?:VARCHAR|NVARCHAR|CHAR|NCHAR|CHARACTER|TEXT)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    static const QRegularExpression width(QStringLiteral("\\s*\\([0-9,\\s]*\\)$"));
    static const QHash<QString, DeclaredType> names = {
        {QStringLiteral("TEXT"), {Kind::Text, AdoType::LongVarWChar, memoSize}},
        {QStringLiteral("LONGTEXT"), {Kind::Text, AdoType::LongVarWChar, memoSize}},
        {QStringLiteral("LONGCHAR"), {Kind::Text, AdoType::LongVarWChar, memoSize}},
        {QStringLiteral("NTEXT"), {Kind::Text, AdoType::LongVarWChar, memoSize}},
        {QStringLiteral("CLOB"), {Kind::Text, AdoType::LongVarWChar, memoSize}},
        {QStringLiteral("VARCHAR"), {Kind::Text, AdoType::VarWChar, 255}},
        {QStringLiteral("NVARCHAR"), {Kind::Text, AdoType::VarWChar, 255}},
        {QStringLiteral("CHAR"), {Kind::Text, AdoType::VarWChar, 255}},
        {QStringLiteral("NCHAR"), {Kind::Text, AdoType::VarWChar, 255}},
        {QStringLiteral("CHARACTER"), {Kind::Text, AdoType::VarWChar, 255}},
        {QStringLiteral("INTEGER"), {Kind::Integer, AdoType::Integer, 4}},
        {QStringLiteral("INT"), {Kind::Integer, AdoType::Integer, 4}},
        {QStringLiteral("LONG"), {Kind::Integer, AdoType::Integer, 4}},
        {QStringLiteral("BIGINT"), {Kind::Integer, AdoType::Integer, 4}},
        {QStringLiteral("MEDIUMINT"), {Kind::Integer, AdoType::Integer, 4}},
        {QStringLiteral("INT4"), {Kind::Integer, AdoType::Integer, 4}},
        {QStringLiteral("INT8"), {Kind::Integer, AdoType::Integer, 4}},
        {QStringLiteral("SMALLINT"), {Kind::Integer, AdoType::SmallInt, 2}},
        {QStringLiteral("SHORT"), {Kind::Integer, AdoType::SmallInt, 2}},
        {QStringLiteral("INT2"), {Kind::Integer, AdoType::SmallInt, 2}},
        {QStringLiteral("TINYINT"), {Kind::Integer, AdoType::SmallInt, 2}},
        {QStringLiteral("BYTE"), {Kind::Integer, AdoType::SmallInt, 2}},
        {QStringLiteral("DATETIME"), {Kind::Date, AdoType::Date, 8}},
        {QStringLiteral("DATE"), {Kind::Date, AdoType::Date, 8}},
        {QStringLiteral("TIMESTAMP"), {Kind::Date, AdoType::Date, 8}},
        {QStringLiteral("BOOLEAN"), {Kind::Boolean, AdoType::Boolean, 2}},
        {QStringLiteral("BIT"), {Kind::Boolean, AdoType::Boolean, 2}},
        {QStringLiteral("YESNO"), {Kind::Boolean, AdoType::Boolean, 2}},
        {QStringLiteral("LOGICAL"), {Kind::Boolean, AdoType::Boolean, 2}},
        {QStringLiteral("CURRENCY"), {Kind::Currency, AdoType::Currency, 8}},
        {QStringLiteral("MONEY"), {Kind::Currency, AdoType::Currency, 8}},
        {QStringLiteral("BLOB"), {Kind::Blob, AdoType::LongVarBinary, binarySize}},
        {QStringLiteral("LONGBINARY"), {Kind::Blob, AdoType::LongVarBinary, binarySize}},
        {QStringLiteral("IMAGE"), {Kind::Blob, AdoType::LongVarBinary, binarySize}},
        {QStringLiteral("OLEOBJECT"), {Kind::Blob, AdoType::LongVarBinary, binarySize}},
        {QStringLiteral("REAL"), {Kind::Real, AdoType::Double, 8}},
        {QStringLiteral("DOUBLE"), {Kind::Real, AdoType::Double, 8}},
        {QStringLiteral("DOUBLE PRECISION"), {Kind::Real, AdoType::Double, 8}},
        {QStringLiteral("FLOAT"), {Kind::Real, AdoType::Double, 8}},
        {QStringLiteral("FLOAT4"), {Kind::Real, AdoType::Double, 8}},
        {QStringLiteral("FLOAT8"), {Kind::Real, AdoType::Double, 8}},
        {QStringLiteral("SINGLE"), {Kind::Real, AdoType::Double, 8}},
    };
    // Inner runs of blanks shrink to one and letters become capitals, so "double   precision"
    // finds its entry in the table.
    const QString name = declared.simplified().toUpper();
    // The sized text types must be tried before the width is dropped: "TEXT(50)" is text of 50,
    // but without its width it would read as the long text type. A length too large for an int
    // gives size 0.
    const QRegularExpressionMatch match = sized.match(name);
    if (match.hasMatch())
        return {Kind::Text, AdoType::VarWChar, match.captured(1).toInt()};
    // A display width ("INT(11)", "DOUBLE(10,2)") changes nothing of what is stored.
    return names.value(QString(name).remove(width), {Kind::Any, AdoType::VarWChar, 255});
}

ColumnInfo describe(sqlite3_stmt* stmt, int index)
{
    ColumnInfo column;
    column.name = QString::fromUtf8(sqlite3_column_name(stmt, index));
    column.table = QString::fromUtf8(sqlite3_column_table_name(stmt, index));
    column.column = QString::fromUtf8(sqlite3_column_origin_name(stmt, index));
    // Columns start out as nullable; only a table column shown below to be NOT NULL or part of the
    // primary key loses this.
    column.attributes = AdoAttribute::IsNullable | AdoAttribute::MayBeNull;
    const char* declared = sqlite3_column_decltype(stmt, index);
    // SQLite gives no declared type for an expression, nor for a table column declared without
    // one; both are typed from their values.
    column.expression = declared == nullptr;
    if (column.expression)
        return column;
    const DeclaredType code = readDeclared(QString::fromUtf8(declared));
    column.kind = code.kind;
    column.type = int(code.type);
    column.definedSize = code.size;
    int notNull = 0;
    int primaryKey = 0;
    // The lookup uses the table and column of origin, not the name in the result, so an alias does
    // not disturb it. The primary key is tested separately because SQLite does not report NOT NULL
    // for a key declared without it. If the lookup fails, the column stays nullable.
    if (!column.table.isEmpty()
        && sqlite3_table_column_metadata(sqlite3_db_handle(stmt), sqlite3_column_database_name(stmt, index),
                                         sqlite3_column_table_name(stmt, index),
                                         sqlite3_column_origin_name(stmt, index), nullptr, nullptr, &notNull,
                                         &primaryKey, nullptr) == SQLITE_OK
        && (notNull || primaryKey))
        column.attributes = 0;
    return column;
}

// Each call starts again from the first row and keeps nothing of the previous result, so a column
// taken for dates can turn back into text when later rows hold something else.
void typeExpression(ColumnInfo& column, const RowStore& rows, int index)
{
    if (!column.expression)
        return;
    // What a column gets when it has no rows or only nulls.
    DeclaredType code{Kind::Text, AdoType::VarWChar, 255};
    bool seen = false;
    bool allDates = true;
    using Tag = RowStore::Cell::Tag;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const RowStore::Cell cell = rows.cell(row, index);
        if (cell.tag == Tag::Null)
            continue;
        // The first value that is not null decides. A number or a blob settles the type at once;
        // text needs the further rows, because it is a date column only if every value reads as a
        // date. "2020-01-05" followed by "n/a" therefore stays text.
        if (!seen) {
            seen = true;
            if (cell.tag == Tag::Integer || cell.tag == Tag::BlobSize)
                code = {Kind::Integer, AdoType::Integer, 4};
            else if (cell.tag == Tag::Real)
                code = {Kind::Real, AdoType::Double, 8};
            else if (cell.tag == Tag::Blob)
                code = {Kind::Blob, AdoType::LongVarBinary, binarySize};
            if (code.kind != Kind::Text)
                break;
        }
        // Dates computed by the query (the latest of a date column, say) come as ISO text.
        if (cell.tag != Tag::Text || !StoredDate::read(cell.bytes)) {
            allDates = false;
            break;
        }
    }
    // Without `seen`, a column of nulls alone would become a date column, as nothing has cleared
    // `allDates`.
    if (seen && code.kind == Kind::Text && allDates)
        code = {Kind::Date, AdoType::Date, 8};
    column.kind = code.kind;
    column.type = int(code.type);
    column.definedSize = code.size;
}

QVariant toStored(const QVariant& value, const ColumnInfo& column)
{
    // Null is stored as null for every kind; a NOT NULL column is not refused here.
    if (value.isNull())
        return {};
    switch (column.kind) {
    case Kind::Integer:
        // Fractions round to the nearest whole number, halves away from zero: 2.5 stores 3 and
        // -2.5 stores -3.
        return qint64(std::llround(toNumber(value, column)));
    case Kind::Real:
        return toNumber(value, column);
    case Kind::Currency:
        // Currency keeps four decimals: 1.23456 becomes 12345.6, rounds to 12346 and is stored as
        // 1.2346.
        return std::round(toNumber(value, column) * 10000.0) / 10000.0;
    case Kind::Boolean:
        return toStoredBoolean(value, column);
    case Kind::Date:
        return toStoredDate(value, column);
    case Kind::Blob:
        return value.toByteArray();
    case Kind::Text:
        return value.toString();
    case Kind::Any:
        return value;
    }
    return value;
}

QVariant toVisible(const QVariant& stored, const ColumnInfo& column)
{
    // Only text in a date column is converted. Text that does not read as a date is handed on as
    // it is, so the caller sees what is stored and must be ready for a string instead of a
    // QDateTime.
    if (column.kind == Kind::Date && stored.typeId() == QMetaType::QString) {
        const QDateTime moment = SqlText::readDateTime(stored.toString());
        if (moment.isValid())
            return moment;
    }
    return stored;
}

} // namespace ColumnTypes
