#pragma once

#include <QString>
#include <memory>

class QFont;
class QPrinter;
class QWidget;

// Every message box, file, font and print dialog and beep goes through the one installed Prompter,
// so tests can script the answers and nothing ever blocks on a modal.
class Prompter {
public:
    enum Icon { NoIcon, Information, Warning, Critical, Question };
    enum Buttons { OkOnly, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
    // The answers keep the values the message-box function returns.
    enum Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

    virtual ~Prompter() = default;

    // defaultButton counts from 1, as the buttons stand left to right.
    virtual Answer message(const QString& text, const QString& title, Icon icon = NoIcon,
                           Buttons buttons = OkOnly, int defaultButton = 1) = 0;
    // Both return the chosen path, or an empty text when the user cancels.
    virtual QString openFileName(const QString& title, const QString& filter,
                                 const QString& startPath = QString()) = 0;
    virtual QString saveFileName(const QString& title, const QString& filter,
                                 const QString& startPath = QString()) = 0;
    // Returns false when the user cancels; `font` is changed only on OK.
    virtual bool chooseFont(QFont& font) = 0;
    // The print dialog for a document of `pageCount` pages; false when the user cancels. On OK
    // `printer` holds the choice: a printer, or a file (its output file name), and the pages.
    virtual bool choosePrinter(QPrinter& printer, int pageCount) = 0;
    virtual void beep() = 0;

    // What pressing Enter on a box with these buttons answers.
    static Answer defaultAnswer(Buttons buttons, int defaultButton);

    // The window dialogs are parented to; null until the main window sets it.
    QWidget* parentWindow() const { return m_parent; }
    void setParentWindow(QWidget* parent) { m_parent = parent; }

private:
    QWidget* m_parent = nullptr;
};

// The installed prompter. Until one is installed, messages go to standard error and every
// question is answered with its default button.
Prompter& prompter();
// Installs `p` (not owned); null restores the console fallback.
void setPrompter(Prompter* p);

// The program's title ("Tovaro"), used for message boxes without a title of their own and as
// the product name of error reports.
QString programTitle();
void setProgramTitle(const QString& title);

// While one lives on the program's own thread, boxes that only inform (OK alone) wait, and are
// shown in their order once it goes; questions and dialogs are shown at once. Nested ones leave
// it to the outermost. A write transaction holds its boxes so, for a box shown inside it would
// keep other programs from saving for as long as it stays up (tst_quickentry::failedSaveStoresNothing).
class HeldMessages {
public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

private:
    class Holder;
    std::unique_ptr<Holder> m_holder;
};
