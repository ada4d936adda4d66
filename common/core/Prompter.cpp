#include "Prompter.h"

#include <QFont>
#include <cstdio>

namespace {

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
