#pragma once

#include <QList>
#include <QString>
#include <utility>

// The schema routines that create tables, columns and relationships and rename and retype
// columns, on the update's catalogue (basSchemora::gadoCatalog). A change the file already
// has is not made again, so a file that holds part of a step still updates. Any other
// failure is logged without a message under the routine's name and returns false.
namespace basADOX {

// Pairs of column name and type word, or of current and new column name.
using ColumnList = QList<std::pair<QString, QString>>;

// The ADO type number of a type word ("Text" 202, "Memo" 203, "Number" 3, "Date/Time" 7,
// "Yes/No" 11, "Currency" 6, "OLE Object" 205); throws for any other word.
int ConvertTypeToInteger(const QString& typeWord);

// The first column becomes the AutoNumber key. A table that exists gets the columns it lacks.
bool CreateTable(const QString& table, const ColumnList& columns);
// Appends the columns the table lacks, in order.
bool UpdateTable(const QString& table, const ColumnList& columns);
bool UpdateFieldNames(const QString& table, const ColumnList& renames);
// Each listed column becomes Text of 20 characters, whatever its type word.
bool UpdateFieldTypes(const QString& table, const ColumnList& columns);
// The relationship "foreignColumn", cascading updates and deletes.
bool CreateRelationship(const QString& primaryTable, const QString& primaryColumn,
                        const QString& foreignTable, const QString& foreignColumn);

} // namespace basADOX
