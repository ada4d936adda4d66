/*
 * Keeps the prompter in use and the program's title as globals, and holds back plain notices while
 * a HeldMessages lives. prompter() hands out the installed object, or the console one when none is
 * set. HeldMessages puts a Holder in front of whichever is installed: it queues OK-only boxes and
 * passes everything else on, then puts the earlier prompter back and shows the queue. The
 * installed prompter is not owned here, so it must stay alive until replaced.
 */
#include "Prompter.h"

#include <QCoreApplication>
#include <QFont>
#include <QThread>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Answers without waiting for input: dialogs come back as cancelled, a message with its default
// button.
class ConsolePrompter final : public Prompter {
public:
    Answer message(const QString& text, const QString& title, Icon, Buttons buttons,
                   int defaultButton) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return defaultAnswer(buttons, defaultButton);
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool chooseFont(QFont&) override { return false; }
    bool choosePrinter(QPrinter&, int) override { return false; }
    void beep() override {}
};

ConsolePrompter g_console;
Prompter* g_prompter = nullptr;
QString g_title = QStringLiteral("Tovaro");

} // namespace

Prompter::Answer Prompter::defaultAnswer(Buttons buttons, int defaultButton)
{
    // Each table is indexed by Buttons, so its order must follow that enum: AbortRetryIgnore is 2,
    // and default button 3 gives third[2], Ignore. Boxes with fewer buttons repeat their last one.
    static constexpr Answer first[] = {Ok, Ok, Abort, Yes, Yes, Retry};
    static constexpr Answer second[] = {Ok, Cancel, Retry, No, No, Cancel};
    static constexpr Answer third[] = {Ok, Cancel, Ignore, Cancel, No, Cancel};
    const int b = int(buttons);
    return defaultButton == 3 ? third[b] : defaultButton == 2 ? second[b] : first[b];
}

Prompter& prompter()
{
    return g_prompter ? *g_prompter : g_console;
}

void setPrompter(Prompter* p)
{
    g_prompter = p;
}

QString programTitle()
{
    return g_title;
}

void setProgramTitle(const QString& title)
{
    g_title = title;
}

class HeldMessages::Holder final : public Prompter {
public:
    // Takes over the parent window, so callers asking prompter() for it during the hold get the
    // same one.
    explicit Holder(Prompter* installed) : m_installed(installed) { setParentWindow(shown().parentWindow()); }

    Prompter* installed() const { return m_installed; }

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   int defaultButton) override
    {
        if (buttons != OkOnly)
            return shown().message(text, title, icon, buttons, defaultButton);
        // The caller gets Ok before the user has seen the box.
        m_waiting.push_back({text, title, icon});
        return Ok;
    }
    QString openFileName(const QString& title, const QString& filter, const QString& startPath) override
    {
        return shown().openFileName(title, filter, startPath);
    }
    QString saveFileName(const QString& title, const QString& filter, const QString& startPath) override
    {
        return shown().saveFileName(title, filter, startPath);
    }
    bool chooseFont(QFont& font) override { return shown().chooseFont(font); }
    bool choosePrinter(QPrinter& printer, int pageCount) override { return shown().choosePrinter(printer, pageCount); }
    void beep() override { shown().beep(); }

    void showWaiting()
    {
        for (const Waiting& box : std::exchange(m_waiting, {}))
            shown().message(box.text, box.title, box.icon, OkOnly, 1);
    }

private:
    struct Waiting {
        QString text;
        QString title;
        Icon icon;
    };

    Prompter& shown() const { return m_installed ? *m_installed : g_console; }

    Prompter* m_installed;
    std::vector<Waiting> m_waiting;
};

HeldMessages::HeldMessages()
{
    // Boxes are shown on the program's own thread only.
    const QCoreApplication* application = QCoreApplication::instance();
    // A nested object, another thread or a missing application leaves m_holder null, and the
    // destructor then does nothing.
    if (dynamic_cast<Holder*>(g_prompter) || !application || application->thread() != QThread::currentThread())
        return;
    m_holder = std::make_unique<Holder>(g_prompter);
    g_prompter = m_holder.get();
}

HeldMessages::~HeldMessages()
{
    if (!m_holder)
        return;
    // Restored first, so that a message raised while the queue is shown goes straight to the
    // earlier prompter.
    g_prompter = m_holder->installed();
    try {
        m_holder->showWaiting();
    } catch (...) {
        // A box that cannot be shown from here is lost rather than ending the program.
    }
}
