#include "Forms.h"

#include <QPointer>

namespace Forms {

namespace {

QList<QPointer<QWidget>> g_forms;

// Qt clears WA_DeleteOnClose when it accepts a close, just before the deferred delete, so a
// closed window stops counting at once rather than when the event loop deletes it.
bool isLoaded(const QPointer<QWidget>& form)
{
    return form && form->testAttribute(Qt::WA_DeleteOnClose);
}

void adopt(QWidget* form, const QString& name)
{
    form->setObjectName(name);
    form->setAttribute(Qt::WA_DeleteOnClose);
    g_forms.append(form);
}

} // namespace

QList<QWidget*> loaded()
{
    g_forms.removeIf([](const QPointer<QWidget>& form) { return !isLoaded(form); });
    QList<QWidget*> forms;
    for (const QPointer<QWidget>& form : std::as_const(g_forms))
        forms.append(form);
    return forms;
}

QWidget* get(const QString& name, const std::function<QWidget*()>& create)
{
    if (QWidget* form = find(name))
        return form;
    QWidget* form = create();
    adopt(form, name);
    return form;
}

QWidget* find(const QString& name)
{
    for (QWidget* form : loaded())
        if (form->objectName() == name)
            return form;
    return nullptr;
}

} // namespace Forms
