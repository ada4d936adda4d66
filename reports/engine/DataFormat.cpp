#include "engine/DataFormat.h"

#include "core/Money.h"
#include "core/StoredCount.h"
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
    // A count as the one reader of counts reads it, so that a line shows what its total adds up;
    // one that is no number as it stands.
    if (kind == FieldKind::Integer && (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::QString))
        if (const std::optional<qint64> count = StoredCount::read(stored))
            return formatText(QVariant(*count), kind, format);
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
