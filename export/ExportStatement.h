#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class clsSQLConstructor;
class clsTableMaster;

// The statement of a data export, built from the columns the user laid out in the export grid.
namespace ExportStatement {

// The Field cell that takes every field of its table.
inline const QString AllFields = QStringLiteral("[All fields]");

// One used column of the grid, as its cells read: a table's display name, a field's display
// name or AllFields, and "Ascending", "Descending" or nothing.
struct Column {
    QString table;
    QString field;
    QString sort;
};

// Builds the statement without the records restriction in `builder`, from `mainTable`
// ("Client" or "Volunteer"): the columns in order, each under its display name (a name taken
// already gets its table's display name in front); every field of a table taken whole; each
// child table joined once to the main table by INNER JOIN; the sorted columns in order.
// A field the dictionary does not give for its table is left out.
void build(const clsTableMaster& dictionary, clsSQLConstructor& builder, const QString& mainTable,
           const QList<Column>& columns);

// The condition part (for clsSQLConstructor::setWhere) that keeps the records of a window's
// view: its key among the keys that the window's query selects. The query is taken whole as
// a table of its own, never cut or changed as text, so that the statement stays one SELECT.
QString viewRestriction(const QString& mainTable, const QString& key, const QString& windowSQL);

// The condition part that keeps one record, with its key as the one parameter.
QString recordRestriction(const QString& mainTable, const QString& key);

} // namespace ExportStatement
