/*
 * Turns lists of column names and type words into changes on the catalogue that
 * basSchemora::Catalog() holds for the update. Each routine that changes the schema runs its body
 * inside basSchemora::LogErrors, so an exception from the word lookup or the catalogue becomes a
 * false result that a step can chain with &&. Creating and extending tables share
 * addMissingColumns, which compares names alone and leaves the type of a column that is already
 * there.
 */
#include "basADOX.h"

#include "basSchemora.h"
#include "core/TovaroError.h"

namespace basADOX {

namespace {

// The application-defined error 513, as the error report shows it.
constexpr long UnidentifiedDataType = -2147220991;

ColumnDefinition column(const std::pair<QString, QString>& pair)
{
    return {pair.first, AdoType(ConvertTypeToInteger(pair.second))};
}

void addMissingColumns(const QString& table, const ColumnList& columns, qsizetype from)
{
    for (qsizetype i = from; i < columns.size(); ++i) {
        if (!basSchemora::Catalog().hasColumn(table, columns[i].first))
            basSchemora::Catalog().addColumn(table, column(columns[i]));
    }
}

} // namespace

int ConvertTypeToInteger(const QString& typeWord)
{
    static const std::pair<const char*, AdoType> words[] = {
        {"Text", AdoType::VarWChar},  {"Memo", AdoType::LongVarWChar}, {"Number", AdoType::Integer},
        {"Date/Time", AdoType::Date}, {"Yes/No", AdoType::Boolean},    {"Currency", AdoType::Currency},
        {"OLE Object", AdoType::LongVarBinary},
    };
    for (const auto& [word, type] : words) {
        // The match is exact and case-sensitive: "Text" gives 202, while "text" falls through to
        // the throw.
        if (typeWord == QLatin1String(word))
            return int(type);
    }
    throw TovaroError(UnidentifiedDataType,
                      QStringLiteral("Unidentified data type '%1' in procedure ConvertTypeToInteger.").arg(typeWord));
}

bool CreateTable(const QString& table, const ColumnList& columns)
{
    return basSchemora::LogErrors(QStringLiteral("basADOX.CreateTable"), [&] {
        if (basSchemora::Catalog().hasTable(table)) {
            // Starts at 1 because entry 0 is the key: a table whose key has another name is not
            // given a second one.
            addMissingColumns(table, columns, 1);
            return;
        }
        QList<ColumnDefinition> definitions;
        for (const auto& pair : columns)
            definitions << column(pair);
        basSchemora::Catalog().createTable(table, definitions);
    });
}

bool UpdateTable(const QString& table, const ColumnList& columns)
{
    return basSchemora::LogErrors(QStringLiteral("basADOX.UpdateTable"), [&] { addMissingColumns(table, columns, 0); });
}

bool UpdateFieldNames(const QString& table, const ColumnList& renames)
{
    return basSchemora::LogErrors(QStringLiteral("basADOX.UpdateFieldNames"), [&] {
        for (const auto& [from, to] : renames) {
            // A pair is skipped only when the old name is gone and the new one is present, as
            // after an earlier run. With neither there the rename is still tried, so a missing
            // column is not passed over.
            if (basSchemora::Catalog().hasColumn(table, from) || !basSchemora::Catalog().hasColumn(table, to))
                basSchemora::Catalog().renameColumn(table, from, to);
        }
    });
}

bool UpdateFieldTypes(const QString& table, const ColumnList& columns)
{
    return basSchemora::LogErrors(QStringLiteral("basADOX.UpdateFieldTypes"), [&] {
        for (const auto& pair : columns)
            basSchemora::Catalog().changeColumnType(table, {pair.first, AdoType::VarWChar, 20});
    });
}

bool CreateRelationship(const QString& primaryTable, const QString& primaryColumn,
                        const QString& foreignTable, const QString& foreignColumn)
{
    return basSchemora::LogErrors(QStringLiteral("basADOX.CreateRelationship"), [&] {
        // Only the foreign side is looked up, so a key on that column counts as present whichever
        // table it refers to.
        if (!basSchemora::Catalog().hasForeignKey(foreignTable, foreignColumn))
            basSchemora::Catalog().addForeignKey(primaryTable, primaryColumn, foreignTable, foreignColumn);
    });
}

} // namespace basADOX
