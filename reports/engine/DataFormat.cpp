#include "engine/DataFormat.h"

#include "core/Money.h"
#include "core/StoredCount.h"
#include "core/StoredYesNo.h"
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
    // A Yes/No as the windows read it, -1 and "True" or 0 and "False" alike; one that is none
    // as it stands.
    if ((kind == FieldKind::Boolean && format.isEmpty()) || format == QLatin1String("Yes/No")) {
        const std::optional<bool> yes = StoredYesNo::read(stored);
        return yes ? (*yes ? QStringLiteral("Yes") : QStringLiteral("No")) : stored.toString();
    }
    // A count as the one reader of counts reads it, so that a line shows what its total adds up;
    // one that is no number as it stands.
    if (kind == FieldKind::Integer && (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::QString))
        if (const std::optional<qint64> count = StoredCount::read(stored))
            return formatText(QVariant(*count), kind, format);
    if (format.isEmpty()) {
        ColumnInfo column;
        column.kind = kind;
        return basTovaro::NullToString(ColumnTypes::toVisible(stored, column));
    }
    return JetFormat::format(stored, format);
}

} // namespace report
