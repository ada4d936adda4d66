#include "AlertRuleQuery.h"

#include "basDatabase.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/DerivedTable.h"
#include "db/JetTokens.h"
#include "db/Recordset.h"
#include "ui/basTovaroGlobals.h"

namespace AlertRuleQuery {

namespace {

[[noreturn]] void refuse(const QString& description)
{
    throw TovaroError(TovaroErrorNumber::General, description);
}

// Where the select list of the statement's own SELECT begins: after the word and the
// DISTINCT, DISTINCTROW, ALL or TOP n [PERCENT] that may follow it. The SELECTs of a WITH
// clause and of sub-queries stand inside parentheses.
size_t selectListStart(const JetTokens& tokens)
{
    const auto isWord = [&](size_t i, const char* word) {
        return i < tokens.size() && tokens[i].isWord(QLatin1String(word));
    };
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isPunct(QLatin1String("(")))
            ++depth;
        else if (tokens[i].isPunct(QLatin1String(")")))
            --depth;
        if (depth != 0 || !isWord(i, "SELECT"))
            continue;
        size_t start = i + 1;
        for (size_t next = JetTokenizer::nextSignificant(tokens, start);; next = JetTokenizer::nextSignificant(tokens, start)) {
            if (isWord(next, "DISTINCT") || isWord(next, "DISTINCTROW") || isWord(next, "ALL")) {
                start = next + 1;
            } else if (isWord(next, "TOP")) {
                start = JetTokenizer::nextSignificant(tokens, next + 1) + 1; // the count
                if (const size_t percent = JetTokenizer::nextSignificant(tokens, start); isWord(percent, "PERCENT"))
                    start = percent + 1;
            } else {
                return std::min(start, tokens.size());
            }
        }
    }
    refuse(QStringLiteral("The rule's query is no SELECT."));
}

// The watched table itself, or a table of its records (Family for Client).
bool belongsTo(const clsTableMaster& dictionary, QString table, const QString& watched)
{
    for (int depth = 0; !table.isEmpty() && depth < clsTableMaster::TableCount; ++depth) {
        if (table.compare(watched, Qt::CaseInsensitive) == 0)
            return true;
        table = dictionary.GetParentTableName(table);
    }
    return false;
}

// The dictionary's name of a table the query read, whatever its case; empty when it is none of
// the records' tables (a lookup list, say).
QString recordTable(const clsTableMaster& dictionary, const QString& table)
{
    QStringList tables;
    dictionary.GetUserTables(QStringLiteral("Table_Name"), tables);
    for (const QString& name : std::as_const(tables))
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

// A rule's rows are the watched record's: see tst_alertdisplay::hostileRules.
void checkColumns(const Recordset& rows, const QString& table, const QString& keyField)
{
    const Field& key = rows.field(0);
    if (key.table().compare(table, Qt::CaseInsensitive) != 0 || key.column().compare(keyField, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("The rule's query does not read the %1 table's %2.").arg(table, keyField));
    const clsTableMaster& dictionary = basTovaro::TableMaster();
    for (int i = 1; i < rows.fieldCount(); ++i) {
        const QString origin = recordTable(dictionary, rows.field(i).table());
        if (!origin.isEmpty() && !belongsTo(dictionary, origin, table))
            refuse(QStringLiteral("The rule shows fields of the %1 table in a %2 alert.").arg(origin, table));
    }
}

} // namespace

QString forRecord(const QString& ruleSql, const QString& table, const QString& keyField)
{
    const JetTokens tokens = JetTokenizer::tokenize(ruleSql);
    const size_t list = selectListStart(tokens);
    const QString keyed = JetTokenizer::join(JetTokens(tokens.begin(), tokens.begin() + long(list)))
        + QStringLiteral(" %1.%2 AS [%3],").arg(table, keyField, QLatin1String(KeyColumn))
        + JetTokenizer::join(JetTokens(tokens.begin() + long(list), tokens.end()));
    return QStringLiteral("SELECT * FROM %1 WHERE [%2] = ? LIMIT %3")
        .arg(DerivedTable::of(keyed), QLatin1String(KeyColumn))
        .arg(MaxRows + 1);
}

std::unique_ptr<Recordset> run(const QString& ruleSql, const QString& table, qlonglong key, int milliseconds)
{
    const QString keyField = basTovaro::TableMaster().GetPrimaryKeyFieldName(table);
    if (keyField.isEmpty())
        refuse(QStringLiteral("Alert rules watch clients and volunteers, not the table %1.").arg(table));
    Connection& connection = basDatabase::connection();
    UntrustedLimits limits = connection.untrustedLimits();
    limits.milliseconds = milliseconds;
    auto rows = Recordset::openUntrusted(connection, forRecord(ruleSql, table, keyField), {key}, limits);
    checkColumns(*rows, table, keyField);
    return rows;
}

} // namespace AlertRuleQuery
