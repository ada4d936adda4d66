#pragma once

#include "schema/SchemaDifferences.h"

#include <QVariant>
#include <optional>

class Connection;
class SchemaEditor;

// Throws RowToCorrect naming the first row of `rows` whose value of the mended column would not
// stay what it is once the column is declared anew: text that is no number in a column of
// numbers, bytes there, a key missing, no whole number or given twice. `rows` is the file as it
// was before the update; a table or column it does not have holds no value to keep.
void requireKeptValues(Connection& rows, const ColumnMend& mend);

// `value` as the program writes it into a column of `values`, with the meaning it has there:
// - a Yes/No as 1 or 0: a number other than 0, "True" and "Yes" (Convert::yesNoWord) are Yes;
//   0, "False", "No", Null and an empty text are No;
// - a date as "yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" with its time of day, where StoredDate or,
//   as it is typed, DateText reads one ("3/7/1961", "1961-03-07T10:00");
// - an amount of money as a number, where Money::units reads one ("$1,234.50").
// Null and an empty text stay as they are in dates and money. Nothing for a value without such
// a meaning: bytes, or text that reads as none.
std::optional<QVariant> storedForm(StoredValues values, const QVariant& value);

// Reads each value of `columns` in `rows` that the program would not write so. With `editor`,
// which changes `rows`, each one that has a meaning is written as the program writes it
// (storedForm), the table's triggers and the file's CHECK constraints left out meanwhile. Throws
// RowToCorrect when any has none: the message names the first of them, with table, key and value,
// and says how many there are, so that all of them can be corrected at once.
void keepStoredValues(Connection& rows, const QList<StoredColumn>& columns, SchemaEditor* editor);
