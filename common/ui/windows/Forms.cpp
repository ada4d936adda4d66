#include "ui/windows/Forms.h"

#include "core/SpeedWork.h"
#include "ui/windows/DataWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>

namespace Forms {

namespace {

QList<QPointer<QWidget>> g_forms;

// Windows that showModal is showing: they have no WA_DeleteOnClose then, yet are loaded.
QSet<const QWidget*> g_shownModally;

// Qt clears WA_DeleteOnClose when it accepts a close, just before the deferred delete, so a
// closed window stops counting at once rather than when the event loop deletes it.
bool isLoaded(const QPointer<QWidget>& form)
{
    return form
           && (form->testAttribute(Qt::WA_DeleteOnClose) || g_shownModally.contains(form.data()));
}

QWidget* (*g_catalog)(const QString&) = nullptr;

// Windows whose close their caller has agreed with them already.
QSet<const QWidget*> g_closeAgreed;

// Puts every close of a loaded window through its close question first, whoever closes it:
// its close box, its subwindow, or the main window.
class CloseQuestion final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (g_closeAgreed.contains(window) || queryUnload(window))
            return false;
        event->ignore();
        return true;
    }
};

void adopt(QWidget* form, const QString& name)
{
    form->setObjectName(name);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->installEventFilter(new CloseQuestion(form));
    g_forms.append(form);
}

// Widens a dialog to its caption as it shows, and when its loading sets the caption.
class CaptionRoom final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange))
            fit(dialog);
        return QObject::eventFilter(watched, event);
    }

private:
    static void fit(QDialog* dialog)
    {
        const int needed = captionWidth(dialog);
        if (dialog->width() >= needed)
            return;
        if (dialog->minimumWidth() == dialog->maximumWidth())
            dialog->setFixedWidth(needed);
        else
            dialog->resize(needed, dialog->height());
    }
};

} // namespace

int captionWidth(const QWidget* window)
{
    return captionWidth(window->windowTitle());
}

int captionWidth(const QString& caption)
{
    // The window manager's caption is bold in its own face, which the program's font does not set.
    // It is named once: fontconfig takes longer to name it than the caption takes to measure.
    static const QFont font = [] {
        QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        title.setBold(true);
        return title;
    }();
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + 4 * metrics.height();
}

QList<QWidget*> loaded()
{
    g_forms.removeIf([](const QPointer<QWidget>& form) { return !isLoaded(form); });
    QList<QWidget*> forms;
    for (const QPointer<QWidget>& form : std::as_const(g_forms))
        forms.append(form);
    return forms;
}

namespace {

// Unparented and never shown while spare.
struct Spare {
    QString name;
    std::function<QWidget*()> create;
    QPointer<QObject> owner;
    std::unique_ptr<QWidget> window;
};
Spare g_spare;

void makeSpare()
{
    if (!g_spare.window && g_spare.owner && g_spare.create && !find(g_spare.name))
        g_spare.window.reset(g_spare.create());
}

QWidget* takeSpare()
{
    QWidget* taken = g_spare.window.release();
    QObject::connect(taken, &QObject::destroyed, QCoreApplication::instance(),
                     [] { QTimer::singleShot(0, QCoreApplication::instance(), &makeSpare); });
    return taken;
}

} // namespace

QWidget* get(const QString& name, const std::function<QWidget*()>& create)
{
    if (QWidget* form = find(name))
        return form;
    QWidget* form = g_spare.window && name == g_spare.name ? takeSpare() : create();
    adopt(form, name);
    return form;
}

void makeSpareWhenIdle(const QString& name, std::function<QWidget*()> create, QObject* owner)
{
    if (SpeedWork::plain())
        return;
    g_spare = {name, std::move(create), owner, nullptr};
    if (!owner)
        return;
    QObject::connect(owner, &QObject::destroyed, QCoreApplication::instance(), [] {
        g_spare.window.reset();
        g_spare.create = {};
    });
    QTimer::singleShot(0, QCoreApplication::instance(), &makeSpare);
}

void setCatalog(QWidget* (*catalog)(const QString& name))
{
    g_catalog = catalog;
}

QWidget* fromCatalog(const QString& name)
{
    return g_catalog ? g_catalog(name) : nullptr;
}

bool queryUnload(QWidget* window)
{
    auto* asks = dynamic_cast<DataWindow::CanQueryUnload*>(window);
    return !asks || asks->QueryUnload();
}

CloseAgreed::CloseAgreed(const QList<QWidget*>& windows)
    : m_windows(windows)
{
    for (const QWidget* window : windows)
        g_closeAgreed.insert(window);
}

CloseAgreed::~CloseAgreed()
{
    for (const QWidget* window : std::as_const(m_windows))
        g_closeAgreed.remove(window);
}

void dressDialog(QDialog* dialog)
{
    const Qt::WindowFlags flags = (dialog->windowFlags() & ~Qt::WindowMinMaxButtonsHint) | Qt::CustomizeWindowHint
                                  | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (flags != dialog->windowFlags())
        dialog->setWindowFlags(flags);
    const QString room = QStringLiteral("captionRoom");
    if (!dialog->findChild<QObject*>(room, Qt::FindDirectChildrenOnly)) {
        auto* filter = new CaptionRoom(dialog);
        filter->setObjectName(room);
        dialog->installEventFilter(filter);
    }
}

int showModal(QDialog* dialog)
{
    dressDialog(dialog);
    // QDialog::exec deletes a dialog that is deleted on close as soon as it returns, before
    // the caller has read its results; it is kept loaded while shown and deleted afterwards.
    const bool unloadsOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QDialog> alive(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    g_shownModally.insert(dialog);
    const int result = dialog->exec();
    g_shownModally.remove(dialog);
    if (alive && unloadsOnClose)
        dialog->deleteLater();
    return result;
}

QWidget* find(const QString& name)
{
    for (QWidget* form : loaded())
        if (form->objectName() == name)
            return form;
    return nullptr;
}

} // namespace Forms
