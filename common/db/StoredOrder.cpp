#include "db/StoredOrder.h"

namespace StoredOrder {

bool isNumber(const QVariant& value)
{
    const int t = value.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Bool;
}

int compare(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumber(a) != isNumber(b))
        return isNumber(a) ? -1 : 1;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

std::vector<SortKey> parseSort(const QString& orderBy)
{
    std::vector<SortKey> keys;
    for (const QString& part : orderBy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        QString name = words.first();
        name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
        const bool descending = words.size() > 1 && words.last().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        keys.push_back({name, descending});
    }
    return keys;
}

} // namespace StoredOrder
