#pragma once

#include "schema/CreateTableText.h"

#include <QList>
#include <QStringList>
#include <optional>

class Connection;

// What the stored values of a column must be for it to be declared anew and keep them, or what
// the program reads them as.
enum class StoredValues {
    Any,     // every value stays what it is
    Numbers, // whole numbers or numbers: numbers, or text that is one
    Money,   // numbers, or text that is an amount
    Dates,   // text that is a date
    YesNo,   // numbers, or a truth word
    Keys,    // a whole number in every row, no two alike
};

// A column of the program's in the file, with what its values must be.
struct StoredColumn {
    QString table;  // as the reference names it
    QString key;    // the table's key in the file, which names a row; empty: none
    QString column; // as the file names it
    StoredValues values = StoredValues::Any;
    QString kept;   // what Tovaro keeps in the column ("amounts of money"), for a refusal
};

// A difference that the update mends itself: the column of the file declared as the reference
// declares it, the rows kept as they are.
struct ColumnMend {
    QString table;       // as the reference names it
    QString key;         // the table's key in the file, which names a row; empty: none
    ColumnChange change; // the column as the file names it
    StoredValues values;
    QString kept;        // what Tovaro keeps in the column ("amounts of money"), for a refusal
    QString said;        // the change for staff: "Client.Comments may now be empty, as Tovaro 1.6 declares it."
};

// A way in which `file` differs from `reference` (a new file) that would make the program fail
// on it, one sentence a staff member reads ("Table Client has no column LastName."), with the
// mend when the update can declare the column as the reference does:
// - a table, column or relationship of the reference that the file lacks, or a relationship
//   that does not cascade deletes as the reference's does;
// - a key that is not the table's own AutoNumber key (mended unless another column is the key);
// - a column of the program's declared otherwise than the reference declares it: its type and
//   collation (a Social Security number column of another width among them), NOT NULL, its
//   default (none where the reference has none) and the CHECK constraints that hold it, its
//   own and the table's (each mended; a change of the kind of value the program reads,
//   ColumnTypes::readDeclared, asks that the stored values stay what they are);
// - a table of the program's declared STRICT or WITHOUT ROWID (mended);
// - a column of the file's own that must be filled and has no default, in a table the program
//   adds rows to.
// Everything else is the file's own and no difference: the order of columns, the relationships
// and UNIQUE constraints of the program's columns, the tables, columns, relationships, indexes,
// triggers and views it adds, and what the schema leaves open (the key of Organization, the
// numeric types of the label measures and of the keys of States and Gender). Names compare
// without regard to case.
struct SchemaDifference {
    QString said;
    std::optional<ColumnMend> mend;
};
QList<SchemaDifference> schemaDifferences(Connection& file, Connection& reference);

// The columns of the program's in `file` whose values the program reads as Yes/No, dates or
// amounts of money (as `reference` declares them), with the table's key in the file.
QList<StoredColumn> storedColumns(Connection& file, Connection& reference);
