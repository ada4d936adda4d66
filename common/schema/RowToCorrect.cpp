/*
 * Carries a stored value that blocks a change to the file up to the message staff read, and words
 * that message: rowName names the row, correctRow turns that name into the remedy, and quotedValue
 * quotes the value.
 */
#include "schema/RowToCorrect.h"

// The base is built before the members, so it copies the text before m_shown takes it over.
RowToCorrect::RowToCorrect(QString happened, QString remedy, std::source_location where)
    : TovaroError(TovaroErrorNumber::General, happened, where), m_shown(std::move(happened)), m_remedy(std::move(remedy))
{
}

RowToCorrect::RowToCorrect(QString happened, QString shown, QString remedy, std::source_location where)
    : TovaroError(TovaroErrorNumber::General, std::move(happened), where), m_shown(std::move(shown)),
      m_remedy(std::move(remedy))
{
}

QString rowName(const QString& table, const QString& keyColumn, const QVariant& key, const QVariant& rowId)
{
    const QString row = !keyColumn.isEmpty() && !key.isNull()
                            ? QStringLiteral("the row with %1 %2").arg(keyColumn, key.toString())
                            : QStringLiteral("row %1").arg(rowId.toString());
    return table.isEmpty() ? row : row + QStringLiteral(" of table ") + table;
}

QString quotedValue(const QVariant& value)
{
    // Enough to find the value by, short enough for a message box.
    constexpr qsizetype Longest = 40;
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("a run of %1 bytes").arg(value.toByteArray().size());
    // A text of 41 characters becomes its first 40 and an ellipsis.
    const QString text = value.toString();
    return QLatin1Char('"') + (text.size() > Longest ? text.left(Longest) + QChar(0x2026) : text) + QLatin1Char('"');
}

QString correctRow(const QString& row)
{
    return QStringLiteral("Correct %1, then click OK again.").arg(row);
}
