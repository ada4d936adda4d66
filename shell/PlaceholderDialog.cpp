/*
 * Logs property changes and modal shows as text lines in calls, in the order they happen.
 */
#include "PlaceholderDialog.h"

#include <QDynamicPropertyChangeEvent>

PlaceholderDialog::PlaceholderDialog(const QString& name)
{
    setObjectName(name);
    setWindowTitle(name);
}

int PlaceholderDialog::exec()
{
    calls << QStringLiteral("shown modally");
    // No event loop runs, so this hook is the one chance to set results before exec returns.
    if (whileShown)
        whileShown();
    return result();
}

bool PlaceholderDialog::event(QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        // The event carries only the name, so the value is read back; one without a text form is
        // logged by its type name.
        const QVariant value = property(name);
        calls << QString::fromLatin1(name) + QStringLiteral(" = ")
                     + (value.canConvert<QString>() ? value.toString()
                                                    : QString::fromLatin1(value.typeName()));
    }
    return QDialog::event(event);
}
