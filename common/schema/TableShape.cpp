#include "schema/TableShape.h"

#include "db/Recordset.h"
#include "db/TableColumns.h"

#include <functional>

namespace {

QString columnDefinition(const ColumnDeclaration& column)
{
    QStringList words{column.declaredType};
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
    for (auto& part : parts) {
        if (part.first == name) {
            part.second += QStringLiteral("; ") + definition;
            return;
        }
    }
    parts.append({name, definition});
}

TableShape::Parts relationships(Connection& db, const QString& table)
{
    // One relationship may span several columns: its rows share an id.
    struct Key {
        QStringList from, to;
        QString parent, onUpdate, onDelete;
    };
    QList<std::pair<int, Key>> keys;
    auto rs = Recordset::open(db, QStringLiteral("SELECT id, [table], [from], [to], on_update, on_delete "
                                                 "FROM pragma_foreign_key_list(?) ORDER BY id, seq"),
                              {table});
    for (; !rs->eof(); rs->moveNext()) {
        const int id = rs->field(0).value().toInt();
        if (keys.isEmpty() || keys.last().first != id)
            keys.append({id, {{}, {}, rs->field(1).value().toString(), rs->field(4).value().toString(),
                              rs->field(5).value().toString()}});
        keys.last().second.from << rs->field(2).value().toString();
        keys.last().second.to << rs->field(3).value().toString();
    }
    TableShape::Parts parts;
    for (const auto& [id, key] : keys)
        add(parts, key.from.join(QStringLiteral(", ")),
            QStringLiteral("REFERENCES %1 (%2) ON UPDATE %3 ON DELETE %4")
                .arg(key.parent, key.to.join(QStringLiteral(", ")), key.onUpdate, key.onDelete));
    return parts;
}

TableShape::Parts indexes(Connection& db, const QString& table)
{
    TableShape::Parts parts;
    auto list = Recordset::open(db, QStringLiteral("SELECT name, [unique], partial FROM pragma_index_list(?) "
                                                   "WHERE origin <> 'pk' ORDER BY name"),
                                {table});
    for (; !list->eof(); list->moveNext()) {
        const QString name = list->field(0).value().toString();
        QStringList columns;
        auto info = Recordset::open(db, QStringLiteral("SELECT ifnull(name, '(expression)') FROM pragma_index_info(?) "
                                                       "ORDER BY seqno"),
                                    {name});
        for (; !info->eof(); info->moveNext())
            columns << info->field(0).value().toString();
        add(parts, name,
            QStringLiteral("%1INDEX ON (%2)%3")
                .arg(list->field(1).value().toBool() ? QStringLiteral("UNIQUE ") : QString(),
                     columns.join(QStringLiteral(", ")),
                     list->field(2).value().toBool() ? QStringLiteral(" WHERE ...") : QString()));
    }
    return parts;
}

const std::pair<QString, QString>* find(const TableShape::Parts& parts, const QString& name)
{
    for (const auto& part : parts)
        if (part.first == name)
            return &part;
    return nullptr;
}

// `what` names a part: "Client.%1".
void compare(QStringList& differences, const QString& what, const TableShape::Parts& found,
             const TableShape::Parts& wanted, const std::function<bool(const QString&)>& harmlessExtra)
{
    for (const auto& [name, definition] : wanted) {
        const auto* part = find(found, name);
        if (!part)
            differences << QStringLiteral("%1 is missing; a new file has %2.").arg(what.arg(name), definition);
        else if (part->second != definition)
            differences << QStringLiteral("%1 is %2; a new file has %3.").arg(what.arg(name), part->second, definition);
    }
    for (const auto& [name, definition] : found) {
        if (!find(wanted, name) && !harmlessExtra(definition))
            differences << QStringLiteral("%1 (%2) is not in a new file.").arg(what.arg(name), definition);
    }
}

} // namespace

TableShape tableShape(Connection& db, const QString& table)
{
    TableShape shape;
    for (const ColumnDeclaration& column : tableColumns(db, table))
        shape.columns.append({column.name, columnDefinition(column)});
    if (!shape.columns.isEmpty()) {
        shape.relationships = relationships(db, table);
        shape.indexes = indexes(db, table);
    }
    return shape;
}

QStringList tableNames(Connection& db)
{
    QStringList names;
    auto rs = Recordset::open(db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                                 "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    for (; !rs->eof(); rs->moveNext())
        names << rs->field(0).value().toString();
    return names;
}

QStringList shapeDifferences(Connection& file, Connection& reference)
{
    const QStringList fileTables = tableNames(file);
    const auto never = [](const QString&) { return false; };
    QStringList differences;
    for (const QString& table : tableNames(reference)) {
        if (!fileTables.contains(table)) {
            differences << QStringLiteral("Table %1 is missing.").arg(table);
            continue;
        }
        const TableShape found = tableShape(file, table);
        const TableShape wanted = tableShape(reference, table);
        compare(differences, table + QStringLiteral(".%1"), found.columns, wanted.columns, never);
        compare(differences, QStringLiteral("The relationship of %1.%2").arg(table, QStringLiteral("%1")),
                found.relationships, wanted.relationships, never);
        compare(differences, QStringLiteral("The index %1 on ") + table, found.indexes, wanted.indexes,
                [](const QString& definition) { return definition.startsWith(QLatin1String("INDEX")); });
    }
    return differences;
}
