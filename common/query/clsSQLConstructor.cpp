/*
 * Collects a Jet SELECT statement piece by piece and puts it together on request. The Add methods
 * append to separate texts for the select list, joins, conditions and sort order, taking display
 * names, list tables and data types from the dictionary; SQL() then concatenates these in clause
 * order and changes nothing, so it can be called between additions. Each join puts one "(" before
 * the FROM table and one ")" after itself, giving the nesting Jet requires: "((A JOIN B ON ...)
 * JOIN C ON ...)". Clear must come before building another statement.
 */
#include "clsSQLConstructor.h"

#include "JetCondition.h"
#include "clsTableMaster.h"
#include "core/TovaroError.h"
#include "core/basErrorHandler.h"

namespace {

// The number a keyed collection gives when a key is added twice.
constexpr long DuplicateKey = 457;

} // namespace

clsSQLConstructor::clsSQLConstructor(const clsTableMaster& dictionary)
    : m_dictionary(dictionary)
{
}

void clsSQLConstructor::Clear()
{
    mstrSelect.clear();
    mstrJoins.clear();
    mstrListJoins.clear();
    mstrFromTable.clear();
    mstrOrderBy.clear();
    mstrPredicate.clear();
    mstrWhere.clear();
    mstrParens.clear();
    mintListJoinCount = 0;
    mastrAliases.clear();
    mcolFields.clear();
    mcolJoinedTables.clear();
    // Conditions take this setting as they are added, so a different one has to be set after Clear
    // and before AddWhere.
    m_within = JetCondition::Within::Dates;
}

void clsSQLConstructor::AddField(const QString& vstrTableName, const QString& vstrFieldName,
                                 const QString& vstrSortOption)
{
    // A star gets no alias and is not recorded as a field, so adding it again is not refused.
    if (vstrFieldName == QLatin1String("*")) {
        appendSelect(vstrTableName + QLatin1String(".*"), QString(), vstrSortOption);
        return;
    }
    const QString displayName = m_dictionary.GetFieldDisplayName(vstrTableName, vstrFieldName);
    const QString listTable = m_dictionary.GetListTableName(vstrTableName, vstrFieldName);
    const QString key = vstrTableName + QLatin1Char('.') + vstrFieldName;

    // A taken alias is lengthened once by the table's display name; the longer one is not
    // checked again.
    QString alias = displayName;
    if (NameInArray(mastrAliases, displayName))
        alias = m_dictionary.GetTableDisplayName(vstrTableName) + QLatin1Char(' ') + displayName;
    mastrAliases.append(alias);

    QString expression = key;
    if (!listTable.isEmpty()) {
        // A numbered alias for each join lets two fields use the same list table, as L1 and L2,
        // without their columns becoming ambiguous.
        const QString listAlias = QStringLiteral("L%1").arg(++mintListJoinCount);
        const QString listKey = m_dictionary.GetListKeyName(listTable);
        mstrListJoins += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = %4)")
                             .arg(listTable, listAlias, listKey, key);
        mstrParens += QLatin1Char('(');
        expression = listAlias + QLatin1Char('.') + m_dictionary.GetListDescriptionName(listTable);
    }
    // A field added twice keeps the alias and list join recorded above.
    if (recordField(QStringLiteral("clsSQLConstructor.AddField"), key))
        appendSelect(expression, alias, vstrSortOption);
}

void clsSQLConstructor::AddFieldNoAlias(const QString& vstrTableName, const QString& vstrFieldName,
                                        const QString& vstrSortOption)
{
    const QString expression = vstrTableName + QLatin1Char('.') + vstrFieldName;
    if (recordField(QStringLiteral("clsSQLConstructor.AddFieldNoAlias"), expression))
        appendSelect(expression, QString(), vstrSortOption);
}

bool clsSQLConstructor::recordField(const QString& procName, const QString& key)
{
    // Lower-cased because Jet names ignore case: "Client.City" and "client.city" are one field. A
    // duplicate is reported, not thrown, and the first entry stays.
    if (mcolFields.contains(key.toLower())) {
        basErrorHandler::ReportError(
            procName, TovaroError(DuplicateKey,
                                  QStringLiteral("The field %1 is already in the select list.")
                                      .arg(key)));
        return false;
    }
    mcolFields.insert(key.toLower());
    return true;
}

void clsSQLConstructor::appendSelect(const QString& expression, const QString& alias,
                                     const QString& sortOption)
{
    if (!mstrSelect.isEmpty())
        mstrSelect += QLatin1String(", ");
    mstrSelect += expression;
    if (!alias.isEmpty())
        mstrSelect += QStringLiteral(" AS [%1]").arg(alias);
    // Sorts by the expression, not the alias, so a list field is ordered by its description rather
    // than its key. Fields sort in the order they were added.
    if (!sortOption.isEmpty()) {
        if (!mstrOrderBy.isEmpty())
            mstrOrderBy += QLatin1String(", ");
        mstrOrderBy += expression + QLatin1Char(' ') + sortOption;
    }
}

void clsSQLConstructor::AddJoin(const QString& vstrJoinType, const QString& vstrTableName1,
                                const QString& vstrFieldName1, const QString& vstrOperator,
                                const QString& vstrTableName2, const QString& vstrFieldName2)
{
    // The first join of a table wins; a later one is dropped silently, even on other fields. Table
    // 2 must be the FROM table or one joined earlier.
    if (mcolJoinedTables.contains(vstrTableName1.toLower()))
        return;
    // The operator is placed without blanks, as in "Family.ClientID=Client.ClientID".
    mstrJoins += QLatin1Char(' ') + vstrJoinType + QLatin1Char(' ') + vstrTableName1
        + QLatin1String(" ON ") + vstrTableName1 + QLatin1Char('.') + vstrFieldName1 + vstrOperator
        + vstrTableName2 + QLatin1Char('.') + vstrFieldName2 + QLatin1Char(')');
    mcolJoinedTables.insert(vstrTableName1.toLower());
    mstrParens += QLatin1Char('(');
}

void clsSQLConstructor::AddWhere(const QString& vstrTableName, const QString& vstrFieldName,
                                 const QString& vstrCondition, const QString& vstrValue1,
                                 const QString& vstrValue2, const QString& vstrAndOr)
{
    // The first condition's vstrAndOr is ignored. Later ones are not grouped, so "a OR b AND c" is
    // read as "a OR (b AND c)".
    if (mstrWhere.isEmpty())
        mstrWhere = QStringLiteral(" WHERE");
    else
        mstrWhere += QLatin1Char(' ') + vstrAndOr;
    const QString typeCode = m_dictionary.GetFieldDataType(vstrTableName, vstrFieldName);
    const QString column = vstrTableName + QLatin1Char('.') + vstrFieldName;
    mstrWhere += QLatin1String(" (");
    try {
        mstrWhere += JetCondition::text(column, typeCode, vstrCondition, vstrValue1, vstrValue2, m_within);
    } catch (const TovaroError& e) {
        // The statement stays open, so that it fails when run instead of selecting more
        // than was asked.
        basErrorHandler::ReportError(QStringLiteral("clsSQLConstructor.AddWhere"), e);
        return;
    }
    mstrWhere += QLatin1Char(')');
}

QString clsSQLConstructor::SQL() const
{
    QString sql = QStringLiteral("SELECT ");
    if (!mstrPredicate.isEmpty())
        sql += mstrPredicate + QLatin1Char(' ');
    // The list joins come after the table joins because their ON clauses may name columns of the
    // joined tables.
    sql += mstrSelect + QLatin1String(" FROM ") + mstrParens + mstrFromTable + mstrJoins
        + mstrListJoins + mstrWhere;
    if (!mstrOrderBy.isEmpty())
        sql += QLatin1String(" ORDER BY ") + mstrOrderBy;
    // With nothing added, the text is just these two words with two blanks between them, and the
    // result is empty.
    return sql == QLatin1String("SELECT  FROM ") ? QString() : sql;
}

bool clsSQLConstructor::NameInArray(const QStringList& array, const QString& name)
{
    // An empty name never counts as taken, so fields without a display name do not clash.
    for (const QString& element : array)
        if (!element.isEmpty() && element == name)
            return true;
    return false;
}
