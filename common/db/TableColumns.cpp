#include "db/TableColumns.h"

#include "db/Connection.h"
#include "db/Statement.h"

#include <sqlite3.h>

namespace {

QString textAt(const Statement& statement, int column)
{
    // A Null, such as the default of a column without one, becomes an empty string. The text is
    // copied, as SQLite's pointer does not outlast the next step.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column)));
}

} // namespace

std::vector<ColumnDeclaration> tableColumns(Connection& connection, const QString& table)
{
    Statement info(connection.handle(),
                   QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"));
    info.bind({table});
    std::vector<ColumnDeclaration> columns;
    while (info.step()) {
        ColumnDeclaration column;
        column.name = textAt(info, 0);
        column.declaredType = textAt(info, 1);
        column.notNull = sqlite3_column_int(info.get(), 2) != 0;
        column.defaultValue = textAt(info, 3);
        // pk is the column's place in the primary key, from 1, so each column of a compound key
        // counts.
        column.primaryKey = sqlite3_column_int(info.get(), 4) != 0;
        const char* collation = nullptr;
        int autoIncrement = 0;
        // Where this fails, as for a view, collation stays empty and autoIncrement false.
        if (sqlite3_table_column_metadata(connection.handle(), "main", table.toUtf8().constData(),
                                          column.name.toUtf8().constData(), nullptr, &collation, nullptr,
                                          nullptr, &autoIncrement)
            == SQLITE_OK) {
            column.collation = QString::fromUtf8(collation);
            column.autoIncrement = autoIncrement != 0;
        }
        columns.push_back(column);
    }
    return columns;
}
