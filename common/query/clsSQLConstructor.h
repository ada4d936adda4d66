#pragma once

#include "JetCondition.h"

#include <QSet>
#include <QString>
#include <QStringList>

class clsTableMaster;

// Assembles one Jet SELECT from parts added one at a time: fields with their display names as
// aliases, joins to lookup lists, join clauses, conditions, a sort order and a predicate.
// Callers Clear it, set FromTable, add parts in any order and read SQL. It never touches the
// database; names, aliases, list joins and value types come from the dictionary.
//
// AddField, AddFieldNoAlias and AddWhere trap their failures (a field added twice, a value
// that does not parse by its field's type, an unknown condition phrase) and report them
// through the error logger; the caller is not told.
class clsSQLConstructor {
public:
    explicit clsSQLConstructor(const clsTableMaster& dictionary);

    void Clear();

    // A list field selects its list's description through a LEFT JOIN; "*" selects
    // table.* without alias. A sort option ("ASC", "DESC") also sorts by the column.
    void AddField(const QString& vstrTableName, const QString& vstrFieldName,
                  const QString& vstrSortOption = QString());
    void AddFieldNoAlias(const QString& vstrTableName, const QString& vstrFieldName,
                         const QString& vstrSortOption = QString());
    // Joins vstrTableName1 once; a later join of the same table adds nothing.
    void AddJoin(const QString& vstrJoinType, const QString& vstrTableName1,
                 const QString& vstrFieldName1, const QString& vstrOperator,
                 const QString& vstrTableName2, const QString& vstrFieldName2);
    // Appends " WHERE (" condition ")" the first time, then " " connector " (" condition ")".
    // The condition is one of the query wizard's phrases ("is equal to", "is within 'x' days",
    // ...), compared upper-cased.
    void AddWhere(const QString& vstrTableName, const QString& vstrFieldName,
                  const QString& vstrCondition, const QString& vstrValue1,
                  const QString& vstrValue2 = QString(), const QString& vstrAndOr = QString());

    QString FromTable() const { return mstrFromTable; }
    void setFromTable(const QString& value) { mstrFromTable = value; }
    QString OrderBy() const { return mstrOrderBy; }
    void setOrderBy(const QString& value) { mstrOrderBy = value; }
    QString Predicate() const { return mstrPredicate; }
    void setPredicate(const QString& value) { mstrPredicate = value; }
    // How the within conditions place their days (JetCondition::Within): a statement that is
    // stored and run on later days counts them from its run. Clear sets Dates.
    void setWithin(JetCondition::Within within) { m_within = within; }

    // The whole condition part; a text set here begins with " WHERE".
    QString Where() const { return mstrWhere; }
    void setWhere(const QString& value) { mstrWhere = value; }

    // The statement; empty when nothing was set.
    QString SQL() const;

private:
    // Records key in mcolFields; a key that is there already is reported under procName
    // and gives false.
    bool recordField(const QString& procName, const QString& key);
    void appendSelect(const QString& expression, const QString& alias, const QString& sortOption);
    static bool NameInArray(const QStringList& array, const QString& name);

    const clsTableMaster& m_dictionary;

    QString mstrSelect;
    QString mstrJoins;
    QString mstrListJoins;
    QString mstrFromTable;
    QString mstrOrderBy;
    QString mstrPredicate;
    QString mstrWhere;
    QString mstrParens;
    int mintListJoinCount = 0;
    QStringList mastrAliases;
    // Both keyed without regard to case (keys stored lower-cased).
    QSet<QString> mcolFields;
    QSet<QString> mcolJoinedTables;
    JetCondition::Within m_within = JetCondition::Within::Dates;
};
