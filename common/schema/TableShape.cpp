#include "schema/TableShape.h"

#include "core/TovaroError.h"
#include "db/Recordset.h"
#include "db/TableColumns.h"

namespace {

QString columnDefinition(const ColumnDeclaration& column)
{
    QStringList words{column.declaredType};
    // BINARY is SQLite's default collation, so a column that names it and one that names none get
    // the same text.
    if (!column.collation.isEmpty() && column.collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0)
        words << QStringLiteral("COLLATE") << column.collation;
    if (column.notNull)
        words << QStringLiteral("NOT NULL");
    if (!column.defaultValue.isEmpty())
        words << QStringLiteral("DEFAULT") << column.defaultValue;
    if (column.primaryKey)
        words << QStringLiteral("PRIMARY KEY");
    if (column.autoIncrement)
        words << QStringLiteral("AUTOINCREMENT");
    return words.join(QLatin1Char(' ')).trimmed();
}

// A second part under one name joins the first, so that no part hides behind another.
void add(TableShape::Parts& parts, const QString& name, const QString& definition)
{
    // Two foreign keys on the same child column share a name, so they end as one part with both
    // texts.
    for (auto& part : parts) {
        if (part.first == name) {
            part.second += QStringLiteral("; ") + definition;
            return;
        }
    }
    parts.append({name, definition});
}

} // namespace

std::vector<Relationship> relationships(Connection& db, const QString& table)
{
    // One relationship may span several columns: its rows share an id.
    std::vector<Relationship> found;
    // SQLite numbers foreign keys from 0, so -1 matches none: the first row starts an entry, and
    // back() has one to fill.
    int last = -1;
    // The order keeps the rows of one key together and its column pairs in step; the loop compares
    // an id only with the one before it.
    auto rs = Recordset::open(db, "SELECT id, [table], [from], ifnull([to], ''), on_update, on_delete "
                                  "FROM pragma_foreign_key_list(?) ORDER BY id, seq",
                              {table});
    for (; !rs->eof(); rs->moveNext()) {
        const int id = rs->field(0).value().toInt();
        // Rows with the ids 0, 0, 1 give two relationships, the first with two columns.
        if (id != last)
            found.push_back({{}, rs->field(1).value().toString(), {}, rs->field(4).value().toString(),
                             rs->field(5).value().toString()});
        last = id;
        found.back().columns << rs->field(2).value().toString();
        found.back().parentColumns << rs->field(3).value().toString();
    }
    return found;
}

QString IndexDefinition::text() const
{
    // One arg call with all three texts fills the places in a single pass, so a column name that
    // holds "%3" is not taken for a place.
    return QStringLiteral("%1INDEX ON (%2)%3")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), columns.join(QStringLiteral(", ")),
             partial ? QStringLiteral(" WHERE ...") : QString());
}

std::vector<IndexDefinition> indexes(Connection& db, const QString& table)
{
    std::vector<IndexDefinition> found;
    auto list = Recordset::open(db, "SELECT name, [unique], partial FROM pragma_index_list(?) "
                                    "WHERE origin <> 'pk' ORDER BY name",
                                {table});
    for (; !list->eof(); list->moveNext()) {
        IndexDefinition index{list->field(0).value().toString(), {}, list->field(1).value().toBool(),
                              list->field(2).value().toBool()};
        // SQLite gives a null name for an expression. The order by seqno matters, since an index
        // on (a, b) is not one on (b, a).
        auto info = Recordset::open(db, "SELECT ifnull(name, '(expression)') FROM pragma_index_info(?) "
                                        "ORDER BY seqno",
                                    {index.name});
        for (; !info->eof(); info->moveNext())
            index.columns << info->field(0).value().toString();
        found.push_back(index);
    }
    return found;
}

TableShape tableShape(Connection& db, const QString& table)
{
    TableShape shape;
    for (const ColumnDeclaration& column : tableColumns(db, table))
        shape.columns.append({column.name, columnDefinition(column)});
    // A table has at least one column, so none means there is no such table and the other queries
    // are skipped.
    if (shape.columns.isEmpty())
        return shape;
    for (const Relationship& key : relationships(db, table))
        add(shape.relationships, key.columns.join(QStringLiteral(", ")),
            QStringLiteral("REFERENCES %1 (%2) ON UPDATE %3 ON DELETE %4")
                .arg(key.parent, key.parentColumns.join(QStringLiteral(", ")), key.onUpdate, key.onDelete));
    for (const IndexDefinition& index : indexes(db, table))
        add(shape.indexes, index.name, index.text());
    return shape;
}

QStringList tableNames(Connection& db)
{
    QStringList names;
    // In LIKE a bare "_" matches any character; escaped, it drops "sqlite_sequence" but keeps a
    // table named "sqlite3data".
    auto rs = Recordset::open(db, "SELECT name FROM sqlite_schema WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    for (; !rs->eof(); rs->moveNext())
        names << rs->field(0).value().toString();
    return names;
}

std::optional<CreateTableText> tableDefinition(Connection& db, const QString& table)
{
    // This comparison minds upper and lower case, unlike SQLite's own lookup of tables, so the
    // name must be spelt as stored.
    auto rs = Recordset::open(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?", {table});
    if (rs->eof())
        return std::nullopt;
    // Text that cannot be parsed gives the same empty result as a missing table, so a caller
    // cannot tell the two apart.
    try {
        return CreateTableText(rs->field(0).value().toString());
    } catch (const TovaroError&) {
        return std::nullopt;
    }
}
