#include "engine/DataFormat.h"

#include "core/basTovaroFormat.h"
#include "db/ColumnTypes.h"
#include "db/JetFormat.h"

namespace report {

QString formatText(const QVariant& stored, FieldKind kind, const QString& format)
{
    if (stored.isNull())
        return {};
    if (format.isEmpty()) {
        if (kind == FieldKind::Boolean) // as every report prints a Yes/No field
            return stored.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
        ColumnInfo column;
        column.kind = kind;
        return basTovaro::NullToString(ColumnTypes::toVisible(stored, column));
    }
    return JetFormat::format(stored, format);
}

} // namespace report
