/*
 * Decides what each cell of a criteria row offers, applies the effects of a change to the other
 * cells, and converts rows between their shown and stored forms. Most functions first turn the
 * row's display names into table, field and type through the dictionary, and the type then picks
 * the conditions and the kind of value cell. afterChange() edits the row in place and keeps each
 * list key in step with its text. fromStored() and toStored() swap names with display names and
 * keys with descriptions, in opposite directions.
 */
#include "CriteriaRules.h"

#include "clsTableMaster.h"

namespace CriteriaRules {

namespace {

const QString displayName = QStringLiteral("Display_Name");
const QString listType = QStringLiteral("List");

// JetCondition upper-cases a phrase and wants an exact match in its own table, so a phrase offered
// here must equal one there apart from case: "is within 'x' days" is found as "IS WITHIN 'X'
// DAYS", quotes included.
const QStringList equality{"is equal to", "is not equal to"};
const QStringList ordering{"is less than",
                           "is not less than",
                           "is less than or equal to",
                           "is not less than or equal to",
                           "is greater than",
                           "is not greater than",
                           "is greater than or equal to",
                           "is not greater than or equal to"};
const QStringList textMatching{"contains", "does not contain", "begins with", "does not begin with"};
const QStringList between{"is between", "is not between"};
const QStringList likeness{"is like", "is not like"};
const QStringList emptiness{"is empty", "is not empty"};
const QStringList within{"is within 'x' days", "is not within 'x' days"};

// Conditions of a List field that take no value from the list.
const QStringList valueless{"is empty", "is not empty", "is True", "is False"};

QStringList nonEmpty(const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        if (!name.isEmpty())
            result << name;
    return result;
}

} // namespace

// The groups are added in the order in which the user sees them. Type codes are compared with
// regard to case.
QStringList conditions(const QString& typeCode)
{
    if (typeCode == "Text" || typeCode == "Memo" || typeCode == "File")
        return equality + textMatching + between + likeness + emptiness;
    if (typeCode == listType)
        return equality + emptiness;
    if (typeCode == "Date" || typeCode == "Date/Time")
        return equality + ordering + between + within + emptiness;
    if (typeCode == "Currency")
        return equality + ordering + between + emptiness;
    if (typeCode == "Integer" || typeCode == "Decimal")
        return equality + ordering + textMatching + between + likeness + emptiness;
    if (typeCode == "Boolean")
        return {"is True", "is False"};
    return {};
}

// The within phrases are not among these: they take one value, a number of days, and JetCondition
// works out both ends of the range from it.
bool isBetween(const QString& condition)
{
    return between.contains(condition);
}

RowNames resolve(const clsTableMaster& dictionary, const CriteriaRow& row)
{
    RowNames names;
    // The order matters: parent and field are looked up by the table name found here, and the type
    // by both table and field.
    names.table = dictionary.GetTableName(row[CriteriaRow::Table]);
    names.parent = dictionary.GetParentTableName(names.table);
    names.field = dictionary.GetFieldName(names.table, row[CriteriaRow::Field]);
    names.type = dictionary.GetFieldDataType(names.table, names.field);
    return names;
}

QStringList tableList(const clsTableMaster& dictionary, const QString& parentTable)
{
    QStringList tables;
    if (parentTable.isEmpty()) {
        dictionary.GetUserTables(displayName, tables);
        return tables;
    }
    dictionary.GetChildTables(parentTable, displayName, tables);
    tables.prepend(dictionary.GetTableDisplayName(parentTable));
    return tables;
}

QStringList fieldList(const clsTableMaster& dictionary, const CriteriaRow& row)
{
    if (row[CriteriaRow::Table].isEmpty())
        return {};
    QStringList fields;
    dictionary.GetTableFields(dictionary.GetTableName(row[CriteriaRow::Table]), displayName, fields);
    // Fields with an empty display name are dropped, so an entry's position in the list need not
    // match its slot.
    return nonEmpty(fields);
}

QStringList conditionList(const clsTableMaster& dictionary, const CriteriaRow& row)
{
    if (row[CriteriaRow::Field].isEmpty())
        return {};
    return conditions(resolve(dictionary, row).type);
}

ValueCell valueCell(const clsTableMaster& dictionary, const CriteriaRow& row)
{
    ValueCell cell;
    if (row[CriteriaRow::Field].isEmpty())
        return cell;
    cell.prepared = true;
    const RowNames names = resolve(dictionary, row);
    const QString& condition = row[CriteriaRow::Condition];
    // A List field whose condition takes no value enters neither branch: the cell counts as
    // prepared, but its style stays Unchanged and it has no list.
    if (names.type != listType) {
        cell.style = ValueCell::Style::FreeText;
    } else if (!valueless.contains(condition)) {
        cell.style = ValueCell::Style::DropDown;
        cell.listTable = dictionary.GetListTableName(names.table, names.field);
    }
    // A Date field with "is between" gets the picker; with "is within 'x' days" it does not,
    // because the value is then a count such as 7.
    cell.datePicker = (names.type == "Date" || names.type == "Date/Time")
                      && !condition.contains(QLatin1String("within 'x' days"));
    return cell;
}

ValueColumns afterChange(CriteriaRow& row, int col, bool value2Shown, const QString& chosenKey)
{
    // The first entry in a fresh row gives it an operator. A change of the And/Or cell itself is
    // exempt, so that cell can be left empty.
    if (col > CriteriaRow::AndOr && row[CriteriaRow::AndOr].isEmpty())
        row[CriteriaRow::AndOr] = QStringLiteral("AND");
    switch (col) {
    case CriteriaRow::AndOr:
        // The whole row is replaced, keys and operator included, so no hidden key outlives its
        // text.
        if (row[CriteriaRow::AndOr] == QLatin1String("[Clear row]"))
            row = CriteriaRow();
        break;
    case CriteriaRow::Table:
        row[CriteriaRow::Field].clear();
        break;
    case CriteriaRow::Field:
        row[CriteriaRow::Value1].clear();
        row[CriteriaRow::Value1Key].clear();
        if (value2Shown) {
            row[CriteriaRow::Value2].clear();
            row[CriteriaRow::Value2Key].clear();
        }
        break;
    case CriteriaRow::Condition:
        return isBetween(row[CriteriaRow::Condition]) ? ValueColumns::Between
                                                      : ValueColumns::Single;
    case CriteriaRow::Value1:
        // Assigned even when empty: a typed value must not keep the key of an entry chosen
        // earlier.
        row[CriteriaRow::Value1Key] = chosenKey;
        break;
    case CriteriaRow::Value2:
        row[CriteriaRow::Value2Key] = chosenKey;
        break;
    default:
        break;
    }
    return ValueColumns::Unchanged;
}

CriteriaRow fromStored(const clsTableMaster& dictionary, const QStringList& stored,
                       const ListDescription& describe)
{
    // Cut to the six stored columns, so that extra cells in a longer list cannot land in the key
    // columns that follow Value2.
    CriteriaRow row = CriteriaRow::fromCells(stored.mid(0, CriteriaRow::Value2 + 1));
    // Copied before the cells are overwritten: the lookups below need the stored names, not the
    // display names.
    const QString table = row[CriteriaRow::Table];
    const QString field = row[CriteriaRow::Field];
    row[CriteriaRow::Table] = dictionary.GetTableDisplayName(table);
    row[CriteriaRow::Field] = dictionary.GetFieldDisplayName(table, field);
    if (dictionary.GetFieldDataType(table, field) != listType)
        return row;
    for (const auto& [value, key] : {std::pair{CriteriaRow::Value1, CriteriaRow::Value1Key},
                                     std::pair{CriteriaRow::Value2, CriteriaRow::Value2Key}}) {
        if (row[value].isEmpty())
            continue;
        // The key is saved first, because the next line replaces the value with its description.
        row[key] = row[value];
        row[value] = describe(table, field, row[key]);
    }
    return row;
}

QStringList toStored(const clsTableMaster& dictionary, const CriteriaRow& row)
{
    const RowNames names = resolve(dictionary, row);
    // Decided by whether the field has a lookup list, not by its type code as in fromStored().
    const bool list = !dictionary.GetListTableName(names.table, names.field).isEmpty();
    return {row[CriteriaRow::AndOr].trimmed(),
            names.table,
            names.field,
            row[CriteriaRow::Condition].trimmed(),
            (list ? row[CriteriaRow::Value1Key] : row[CriteriaRow::Value1]).trimmed(),
            (list ? row[CriteriaRow::Value2Key] : row[CriteriaRow::Value2]).trimmed()};
}

} // namespace CriteriaRules
