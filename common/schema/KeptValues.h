#pragma once

#include "schema/SchemaDifferences.h"

class Connection;

// Throws RowToCorrect naming the first row of `rows` whose value of the mended column would not
// stay what it is once the column is declared anew: text that is no number in a column of
// numbers (no amount in one of money, no date in one of dates), bytes where a number, a date or
// Yes/No is kept, a key missing, no whole number or given twice. `rows` is the file as it was
// before the update; a table or column it does not have holds no value to keep.
void requireKeptValues(Connection& rows, const ColumnMend& mend);
