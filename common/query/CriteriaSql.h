#pragma once

#include "CriteriaRow.h"
#include "core/TovaroError.h"

#include <QList>
#include <QString>

class clsSQLConstructor;
class clsTableMaster;

// Criteria rows handed to the SQL builder. Rows that say nothing (no table, field, condition
// or value) are skipped; incomplete rows go to the builder as they stand, so the statement
// may fail when it runs. A "List" field's values are its keys.
namespace CriteriaSql {

// A row whose condition the SQL builder refuses (a value not of its field's type, a list value
// not chosen from the list, an unknown condition): the description names the row, counted
// from 1, for the user. Thrown before anything reaches the builder.
class RowRefused : public TovaroError {
public:
    using TovaroError::TovaroError;
};

// Selects the field of every row that names a table or a field.
void addSearchFields(const clsTableMaster& dictionary, clsSQLConstructor& builder,
                     const QList<CriteriaRow>& rows);

// Adds the condition of every row that has one, joined to the rows before by the row's
// And/Or, and joins each child table once, by the first row that names it, whether or not
// that row has a condition; then the predicate becomes "DISTINCTROW". Throws RowRefused.
void buildWhere(const clsTableMaster& dictionary, clsSQLConstructor& builder,
                const QList<CriteriaRow>& rows);

// "SELECT * FROM <tableName> WHERE" followed by one "<key> IN(<sub-select>)" per row with a
// condition, joined by the rows' And/Or; each sub-select tests its row on the row's own
// table. Empty when no row has a condition. The builder is cleared for each row. Throws
// RowRefused.
QString filterStatement(const clsTableMaster& dictionary, clsSQLConstructor& builder,
                        const QString& tableName, const QList<CriteriaRow>& rows);

} // namespace CriteriaSql
