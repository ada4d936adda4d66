#pragma once

#include "db/ProgramSql.h"

#include <QString>
#include <QStringList>

// The queries of the search bar, without widgets: which fields each kind of window offers
// and the SELECT that one search runs.
namespace RecordSearch {

enum class Table { Client, Volunteer };

// The table that the search runs against while `windowName` is the active window: the
// volunteer views search volunteers, every other window searches clients.
Table ForWindow(const QString& windowName);

// The captions of "Search on:", by position.
QStringList Fields(Table table);

struct Query {
    ProgramSql sql;
    // The result column that holds the record key.
    QString keyField;
};

// The SELECT for the field captioned `caption` and the text as typed. The text reaches the
// statement only as a literal of the field's type; a text that cannot be one (letters for a
// key, an impossible date) throws TovaroError with number TypeMismatch and a description
// meant for the user.
Query Build(Table table, const QString& caption, const QString& text);

} // namespace RecordSearch
