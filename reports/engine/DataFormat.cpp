#include "engine/DataFormat.h"

#include "core/Money.h"
#include "core/basTovaroFormat.h"
#include "db/ColumnTypes.h"
#include "db/JetFormat.h"

namespace report {

QString formatText(const QVariant& stored, FieldKind kind, const QString& format)
{
    if (stored.isNull())
        return {};
    // Money shows one way in every report, whatever money pattern the design gives it.
    if (kind == FieldKind::Currency)
        return Money::shown(stored);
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
