/*
 * Logs inputs in call order while keeping the latest value per name; showing runs an optional
 * callback.
 */
#include "PlaceholderRecorder.h"

void PlaceholderRecorder::record(const QString& name, const QVariant& value)
{
    values.insert(name, value);
    calls << name + QStringLiteral(" = ") + value.toString();
}

void PlaceholderRecorder::showModally()
{
    calls << QStringLiteral("shown modally");
    if (whileShown)
        whileShown();
}
