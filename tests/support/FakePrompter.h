#pragma once

#include "core/Prompter.h"

#include <QFont>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

// Records every prompt and answers from a script; an unscripted question gets its default
// button, an unscripted file dialog is cancelled, and every print dialog is cancelled (tests that
// print take a PrintingPrompter). Installs itself for its lifetime.
class FakePrompter : public Prompter {
public:
    struct Message {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };

    FakePrompter();
    ~FakePrompter() override;

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   int defaultButton) override;
    QString openFileName(const QString& title, const QString& filter,
                         const QString& startPath) override;
    QString saveFileName(const QString& title, const QString& filter,
                         const QString& startPath) override;
    bool chooseFont(QFont& font) override;
    bool choosePrinter(QPrinter& printer, int pageCount) override;
    void beep() override { ++beeps; }

    // Scripts
    QQueue<Answer> answers;
    // Runs while a box is shown, before it is answered.
    std::function<void()> whileShown;
    QQueue<QString> fileNames;   // for open and save dialogs
    QQueue<QFont> fonts;         // for the font dialog; empty means cancelled

    // Records
    QList<Message> messages;
    QStringList fileDialogTitles;
    QStringList fileDialogFilters;
    QList<int> printDialogPages; // the pages each print dialog offered
    int beeps = 0;

    QStringList texts() const;
    QStringList titles() const;
    // Each box as "title: text".
    QStringList boxes() const;
    void clear();
};
