#pragma once

#include <QStringList>

class Connection;

// How `file` differs from `reference` (a new file) in what would make the program fail on it,
// one sentence a staff member reads for each ("Table Client has no column LastName."):
// - a table, column, key, AutoNumber key or relationship of the reference that the file lacks,
//   or a relationship that does not cascade deletes as the reference's does;
// - a column whose values the program reads as another kind (text, whole numbers, money,
//   dates...: ColumnTypes::readDeclared), or a Social Security number column of another width;
// - a column of the file's own that must be filled and has no default, in a table the program
//   adds rows to.
// Everything else is the file's own and no difference: the spelling of a type, widths,
// collations, defaults, the order of columns, the tables, columns, relationships, indexes,
// triggers and views it adds, and what the schema leaves open (the key of Organization, the
// numeric types of the label measures and of the keys of States and Gender). Names compare
// without regard to case. Empty when the program can work on the file.
QStringList schemaDifferences(Connection& file, Connection& reference);
