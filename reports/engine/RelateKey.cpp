/*
 * Turns a stored value into the key that KeyNumbers numbers and finds.
 */
#include "engine/RelateKey.h"

#include "db/StoredOrder.h"

#include <cmath>

namespace report {

RelateKey relateKey(const QVariant& stored)
{
    RelateKey key;
    if (stored.isNull())
        return key;
    if (StoredOrder::isNumber(stored)) {
        const double value = stored.toDouble();
        if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Bool
            || value == std::floor(value)) {
            // A double 12.0 and an integer 12 both give the number 12, while 12.5 falls through to
            // the text key.
            key.type = RelateKey::Number;
            key.number = stored.typeId() == QMetaType::Double ? qint64(value) : stored.toLongLong();
            return key;
        }
    }
    key.type = RelateKey::Text;
    key.text = stored.toString();
    return key;
}

} // namespace report
