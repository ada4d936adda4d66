#pragma once

#include "core/Prompter.h"

// The Prompter of the running program: real message boxes and dialogs.
class WidgetPrompter final : public Prompter {
public:
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   int defaultButton) override;
    QString openFileName(const QString& title, const QString& filter,
                         const QString& startPath) override;
    QString saveFileName(const QString& title, const QString& filter,
                         const QString& startPath) override;
    bool chooseFont(QFont& font) override;
    bool choosePrinter(QPrinter& printer, int pageCount) override;
    void beep() override;

    // The window a box belongs to, so that it stands in front of the window that raised it:
    // the modal dialog in front, else the active window, else the main window.
    QWidget* ownerWindow() const;
    // The width a box needs for its title to show whole in its title bar.
    static int TitleWidth(const QString& title);
};
