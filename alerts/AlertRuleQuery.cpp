#include "AlertRuleQuery.h"

#include "basDatabase.h"
#include "core/ThreadTime.h"
#include "db/Connection.h"
#include "db/DerivedTable.h"
#include "db/JetScan.h"
#include "db/JetTokens.h"
#include "db/Recordset.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QElapsedTimer>

#include <algorithm>
#include <optional>

namespace AlertRuleQuery {

namespace {

using JetScan::findAtLevel;
using JetTokenizer::nextSignificant;

// What the rows of a rule may hold together; more stops the query for the record.
constexpr qint64 RowBytes = qint64(64) << 20;

[[noreturn]] void refuse(const QString& description)
{
    throw Failure(Failure::Kind::CannotRun, description);
}

const auto compound = {QLatin1String("UNION"), QLatin1String("EXCEPT"), QLatin1String("INTERSECT")};
const auto afterFrom = {QLatin1String("WHERE"), QLatin1String("GROUP"), QLatin1String("HAVING"),
                        QLatin1String("WINDOW"), QLatin1String("ORDER"), QLatin1String("LIMIT"),
                        QLatin1String("UNION"), QLatin1String("EXCEPT"), QLatin1String("INTERSECT")};
const auto afterWhere = {QLatin1String("GROUP"), QLatin1String("HAVING"), QLatin1String("WINDOW"),
                         QLatin1String("ORDER"), QLatin1String("LIMIT"), QLatin1String("UNION"),
                         QLatin1String("EXCEPT"), QLatin1String("INTERSECT")};

// Text put before the token at `at`, in place of the `removed` tokens from there.
struct Edit {
    size_t at;
    size_t removed;
    QString text;
};

struct Top {
    QString count;
    bool percent = false;
};

// The select list of the SELECT at `select` begins after DISTINCT, DISTINCTROW or ALL and a
// TOP n [PERCENT], which is taken out into `top`.
size_t selectListStart(const JetTokens& tokens, size_t select, size_t end, std::optional<Top>& top,
                       std::vector<Edit>& edits)
{
    size_t start = select + 1;
    for (size_t next = nextSignificant(tokens, start); next < end; next = nextSignificant(tokens, start)) {
        const JetToken& word = tokens[next];
        if (word.isWord(QLatin1String("DISTINCT")) || word.isWord(QLatin1String("DISTINCTROW"))
            || word.isWord(QLatin1String("ALL"))) {
            start = next + 1;
            continue;
        }
        if (!word.isWord(QLatin1String("TOP")))
            break;
        const size_t count = nextSignificant(tokens, next + 1);
        if (count >= end || tokens[count].kind != JetToken::Number)
            refuse(QStringLiteral("The rule's query has a TOP without its number of rows."));
        top = Top{tokens[count].text};
        start = count + 1;
        if (const size_t percent = nextSignificant(tokens, start); percent < end && tokens[percent].isWord(QLatin1String("PERCENT"))) {
            top->percent = true;
            start = percent + 1;
        }
        const size_t removed = nextSignificant(tokens, start);
        edits.push_back({next, removed - next, QString()});
        start = removed;
    }
    return start;
}

// The FROM of the SELECT whose list starts at `list`: the first at its level that is no part
// of "IS [NOT] DISTINCT FROM".
size_t fromOf(const JetTokens& tokens, size_t list, size_t end)
{
    for (size_t from = findAtLevel(tokens, list, end, {QLatin1String("FROM")}); from < end;
         from = findAtLevel(tokens, from + 1, end, {QLatin1String("FROM")})) {
        const long before = JetTokenizer::previousSignificant(tokens, from);
        if (before < 0 || !tokens[size_t(before)].isWord(QLatin1String("DISTINCT")))
            return from;
    }
    return end;
}

// A window function of the SELECT in [select, end) (its list, its conditions, its ORDER BY, at
// any depth of parentheses or calls), not of a sub-query in it: "OVER" after the call's closing
// parenthesis. A sub-query reads its own rows, which the key condition does not restrict.
bool usesWindowFunction(const JetTokens& tokens, size_t select, size_t end)
{
    std::vector<bool> subQuery; // for each parenthesis open at the token
    for (size_t i = select + 1; i < end; ++i) {
        const JetToken& token = tokens[i];
        if (token.isPunct(QLatin1String("("))) {
            const size_t next = nextSignificant(tokens, i + 1);
            subQuery.push_back(next < end
                               && (tokens[next].isWord(QLatin1String("SELECT")) || tokens[next].isWord(QLatin1String("WITH"))
                                   || tokens[next].isWord(QLatin1String("VALUES"))));
        } else if (token.isPunct(QLatin1String(")")) && !subQuery.empty()) {
            subQuery.pop_back();
        } else if (token.isWord(QLatin1String("OVER")) && std::find(subQuery.cbegin(), subQuery.cend(), true) == subQuery.cend()) {
            const long before = JetTokenizer::previousSignificant(tokens, i);
            if (before >= 0 && tokens[size_t(before)].isPunct(QLatin1String(")")))
                return true;
        }
    }
    return false;
}

// The key condition in the WHERE of the SELECT in [select, end), and the key at the end of its
// select list.
void restrictSelect(const JetTokens& tokens, size_t select, size_t end, const QString& table,
                    const QString& keyField, std::optional<Top>& top, std::vector<Edit>& edits)
{
    // Over the record's rows alone, it would answer for them what it means of all rows.
    if (usesWindowFunction(tokens, select, end))
        refuse(QStringLiteral("The rule's query uses a window function, which cannot be held to one record."));
    const size_t list = selectListStart(tokens, select, end, top, edits);
    if (top && findAtLevel(tokens, list, end, {QLatin1String("LIMIT")}) < end)
        refuse(QStringLiteral("The rule's query limits its rows twice, with TOP %1 and with LIMIT; keep one of them.")
                   .arg(top->count + (top->percent ? QStringLiteral(" PERCENT") : QString())));
    const size_t from = fromOf(tokens, list, end);
    const size_t fromEnd = findAtLevel(tokens, from + 1, end, afterFrom);
    const std::vector<JetScan::TableRef> tables = JetScan::fromTables(tokens, from, fromEnd);
    const auto watched = std::find_if(tables.cbegin(), tables.cend(), [&](const JetScan::TableRef& ref) {
        return !ref.derived && ref.table == table.toLower();
    });
    if (from >= end || watched == tables.cend())
        refuse(QStringLiteral("The rule's query does not read the %1 table in its FROM clause, so it cannot be "
                              "held to one record.")
                   .arg(table));
    const QString key = watched->reference + QStringLiteral(".[%1]").arg(keyField);
    // Each piece goes right after the last token before it, so that a blank stays a blank.
    const auto after = [&](size_t token) { return size_t(JetTokenizer::previousSignificant(tokens, token) + 1); };
    edits.push_back({after(from), 0, QStringLiteral(", %1 AS [%2]").arg(key, QLatin1String(KeyColumn))});
    if (fromEnd < end && tokens[fromEnd].isWord(QLatin1String("WHERE"))) {
        edits.push_back({nextSignificant(tokens, fromEnd + 1), 0, QStringLiteral("(")});
        edits.push_back({after(findAtLevel(tokens, fromEnd + 1, end, afterWhere)), 0,
                         QStringLiteral(") AND %1 = ?").arg(key)});
    } else {
        edits.push_back({after(fromEnd), 0, QStringLiteral(" WHERE %1 = ?").arg(key)});
    }
}

QString applied(JetTokens tokens, std::vector<Edit> edits)
{
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
    for (const Edit& edit : edits) {
        tokens.erase(tokens.begin() + long(edit.at), tokens.begin() + long(edit.at + edit.removed));
        if (!edit.text.isEmpty())
            tokens.insert(tokens.begin() + long(edit.at), JetToken{JetToken::Word, edit.text});
    }
    return JetTokenizer::join(tokens);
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
    const clsTableMaster& dictionary = basTovaro::TableMaster();
    QString otherTable;
    for (const QString& read : rows.tablesRead()) {
        const QString origin = recordTable(dictionary, read);
        if (!origin.isEmpty() && !belongsTo(dictionary, origin, table))
            otherTable = origin;
    }
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const Field& field = rows.field(i);
        if (field.name() == QLatin1String(KeyColumn)) {
            if (field.table().compare(table, Qt::CaseInsensitive) != 0
                || field.column().compare(keyField, Qt::CaseInsensitive) != 0)
                refuse(QStringLiteral("The rule's query does not read the %1 table's %2.").arg(table, keyField));
            continue;
        }
        const QString origin = recordTable(dictionary, field.table());
        if (!origin.isEmpty() && !belongsTo(dictionary, origin, table))
            refuse(QStringLiteral("The rule shows fields of the %1 table in a %2 alert.").arg(origin, table));
        // A column computed from what the rule read may show the other table's fields.
        if (field.table().isEmpty() && !otherTable.isEmpty())
            refuse(QStringLiteral("The rule shows fields of the %1 table in a %2 alert.").arg(otherTable, table));
    }
}

} // namespace

ForRecord forRecord(const QString& ruleSql, const QString& table, const QString& keyField)
{
    const JetTokens tokens = DerivedTable::tokens(ruleSql);
    // A semicolon that ends the text is gone; one left divides statements.
    const auto statements = 1 + std::count_if(tokens.cbegin(), tokens.cend(), [](const JetToken& token) {
        return token.isPunct(QLatin1String(";"));
    });
    if (statements > 1)
        refuse(QStringLiteral("The rule is %1 statements; a rule is one SELECT.")
                   .arg(statements == 2 ? QStringLiteral("two") : QString::number(statements)));
    if (!JetTokenizer::isQuery(tokens))
        refuse(QStringLiteral("The rule's query is no SELECT."));
    // printf repeats a character one at a time, however many the text may hold: a call of it
    // could hold a display for as long as it asks.
    for (size_t i = 0; i < tokens.size(); ++i)
        if ((tokens[i].isWord(QLatin1String("printf")) || tokens[i].isWord(QLatin1String("format")))
            && nextSignificant(tokens, i + 1) < tokens.size()
            && tokens[nextSignificant(tokens, i + 1)].isPunct(QLatin1String("(")))
            refuse(QStringLiteral("The rule's query calls %1, which alert rules cannot use.").arg(tokens[i].text));
    // Its own parameters would take the key bound for the record.
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == JetToken::Parameter
            || ((tokens[i].isPunct(QLatin1String(":")) || tokens[i].isPunct(QLatin1String("@")))
                && i + 1 < tokens.size() && tokens[i + 1].kind == JetToken::Word))
            refuse(QStringLiteral("The rule's query asks for a value as it runs, which an alert cannot give."));
    // The SELECTs at the statement's level: those of a WITH clause and of sub-queries stand
    // inside parentheses.
    std::vector<size_t> selects;
    for (size_t i = findAtLevel(tokens, 0, tokens.size(), {QLatin1String("SELECT")}); i < tokens.size();
         i = findAtLevel(tokens, i + 1, tokens.size(), {QLatin1String("SELECT")}))
        selects.push_back(i);
    if (selects.empty())
        refuse(QStringLiteral("The rule's query is no SELECT."));

    std::vector<Edit> edits;
    std::optional<Top> top;
    for (size_t select : selects) {
        std::optional<Top> ownTop;
        restrictSelect(tokens, select, findAtLevel(tokens, select + 1, tokens.size(), compound), table, keyField,
                       ownTop, edits);
        if (ownTop && selects.size() > 1)
            refuse(QStringLiteral("The rule's query takes the TOP rows of one of several SELECTs joined by %1, "
                                  "which cannot be held to one record.")
                       .arg(tokens[findAtLevel(tokens, selects.front() + 1, tokens.size(), compound)].text.toUpper()));
        top = ownTop;
    }
    ForRecord restricted{applied(tokens, edits), int(selects.size())};
    if (top && !top->percent) {
        restricted.sql += QStringLiteral(" LIMIT ") + top->count;
    } else if (top && top->count.toDouble() < 100) {
        bool whole = false;
        top->count.toInt(&whole);
        if (!whole)
            refuse(QStringLiteral("The rule's query takes TOP %1 PERCENT of its rows; only a whole number of "
                                  "percent can be run.")
                       .arg(top->count));
        // Jet's TOP n PERCENT rounds the rows up.
        restricted.sql += QStringLiteral(" LIMIT (SELECT (COUNT(*) * %1 + 99) / 100 FROM (%2))")
                              .arg(top->count, restricted.sql);
        restricted.keys *= 2;
    }
    restricted.sql = QStringLiteral("SELECT * FROM (%1) LIMIT %2").arg(restricted.sql).arg(MaxRows + 1);
    return restricted;
}

std::unique_ptr<Recordset> run(const QString& ruleSql, const QString& table, qlonglong key, int milliseconds)
{
    const QString keyField = basTovaro::TableMaster().GetPrimaryKeyFieldName(table);
    if (keyField.isEmpty())
        refuse(QStringLiteral("Alert rules watch clients and volunteers, not the table %1.").arg(table));
    Connection& connection = basDatabase::connection();
    ForRecord query;
    try {
        query = forRecord(ruleSql, table, keyField);
        Recordset::checkOutside(connection, OutsideSql(query.sql));
    } catch (const Failure&) {
        throw;
    } catch (const std::exception& e) {
        refuse(describe(e));
    }
    OutsideSqlLimits limits = connection.outsideSqlLimits();
    limits.milliseconds = milliseconds;
    limits.processorMilliseconds = RuleMilliseconds;
    limits.valueBytes = TextBytes;
    limits.bytes = std::min(limits.bytes, RowBytes);
    QElapsedTimer running;
    running.start();
    const qint64 processorStart = ThreadTime::milliseconds();
    std::unique_ptr<Recordset> rows;
    try {
        rows = Recordset::openOutside(connection, OutsideSql(query.sql), QVariantList(query.keys, key), limits);
    } catch (const std::exception& e) {
        const Failure::Kind kind = ThreadTime::milliseconds() - processorStart >= RuleMilliseconds
            ? Failure::Kind::Stopped
            : running.hasExpired(milliseconds) ? Failure::Kind::OutOfTime : Failure::Kind::ThisRecord;
        throw Failure(kind, describe(e));
    }
    checkColumns(*rows, table, keyField);
    return rows;
}

} // namespace AlertRuleQuery
