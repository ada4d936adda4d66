/*
 * Each prompt is first written to the record lists, then answered from queues that a test fills
 * beforehand, oldest entry first.
 */
#include "FakePrompter.h"

FakePrompter::FakePrompter()
{
    setPrompter(this);
}

FakePrompter::~FakePrompter()
{
    // Installs null, not the prompter from before, so a fake made within another's lifetime does
    // not hand back to the outer one.
    setPrompter(nullptr);
}

Prompter::Answer FakePrompter::message(const QString& text, const QString& title, Icon icon,
                                       Buttons buttons, int defaultButton)
{
    // Recorded before the callback runs, so whileShown finds this box last in messages and can
    // still queue its answer.
    messages.append({text, title, icon, buttons});
    if (whileShown)
        whileShown();
    if (!answers.isEmpty())
        return answers.dequeue();
    return defaultAnswer(buttons, defaultButton);
}

QString FakePrompter::openFileName(const QString& title, const QString& filter, const QString&)
{
    fileDialogTitles << title;
    fileDialogFilters << filter;
    // Open and save dialogs share this queue, so names must be queued in the order the dialogs
    // appear.
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString FakePrompter::saveFileName(const QString& title, const QString& filter, const QString&)
{
    fileDialogTitles << title;
    fileDialogFilters << filter;
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

bool FakePrompter::chooseFont(QFont& font)
{
    if (fonts.isEmpty())
        return false;
    font = fonts.dequeue();
    return true;
}

bool FakePrompter::choosePrinter(QPrinter&, int pageCount)
{
    printDialogPages << pageCount;
    return false;
}

QStringList FakePrompter::texts() const
{
    QStringList out;
    for (const Message& m : messages)
        out << m.text;
    return out;
}

QStringList FakePrompter::titles() const
{
    QStringList out;
    for (const Message& m : messages)
        out << m.title;
    return out;
}

QStringList FakePrompter::boxes() const
{
    QStringList out;
    for (const Message& m : messages)
        out << m.title + QStringLiteral(": ") + m.text;
    return out;
}

void FakePrompter::clear()
{
    // Only the records are emptied: queued answers, file names, fonts and whileShown stay for
    // later prompts.
    messages.clear();
    fileDialogTitles.clear();
    fileDialogFilters.clear();
    printDialogPages.clear();
    beeps = 0;
}
