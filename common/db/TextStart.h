#pragma once

#include <QString>
#include <QVariant>

class Connection;

// The start of a text stored in one row, read without reading the rest of it: a description of
// 200 million characters is read as fast as one of a line.
namespace TextStart {

// The value of table.column in the row whose rowid is `rowid`: a text of more than
// `characters` characters as its first `characters` characters and the next one (so that a
// text that goes on is told by its length), any other value whole, Null as Null. Throws
// TovaroError when the row does not exist. Table and column are the program's own names.
QVariant read(Connection& connection, const QString& table, const QString& column, qint64 rowid,
              qsizetype characters);

} // namespace TextStart
