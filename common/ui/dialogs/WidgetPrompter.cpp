#include "ui/dialogs/WidgetPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <vector>

namespace {

// The dialogs take "Caption (*.ext)|*.ext" filters; Qt wants "Caption (*.ext)" lines.
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return filter;
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString caption = parts[i].trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (caption.contains(QLatin1Char('(')) ? caption
                                                   : caption + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

// Names the kind of a listed file, and picks its icon, from its name alone. Qt's own provider
// reads a file whose name does not tell its kind, and closing that read drops every lock this
// process holds on the file: listed beside the open database, its "-shm" file would lose the lock
// that tells other programs it is in use, and the next of them to open it would clear it under
// this program (tst_widgetprompter::aFileDialogLeavesTheLocksOfTheFilesItLists).
class IconsByName final : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        const QMimeType kind = m_kinds.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return QIcon::fromTheme(kind.iconName(),
                                QIcon::fromTheme(kind.genericIconName(), QFileIconProvider::icon(File)));
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType kind = m_kinds.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    QMimeDatabase m_kinds;
};

IconsByName& iconsByName()
{
    static IconsByName icons;
    return icons;
}

// The file names a dialog offers come from file system models: each names the files by name only.
void listFilesByName(QWidget& dialog)
{
    for (QFileSystemModel* model : dialog.findChildren<QFileSystemModel*>())
        model->setIconProvider(&iconsByName());
}

// While it lives, every file dialog shown lists its files by name, as the one the print dialog
// opens for its output file does.
class FileDialogsByName final : public QObject {
public:
    FileDialogsByName() { qApp->installEventFilter(this); }
    ~FileDialogsByName() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                listFilesByName(*dialog);
        return false;
    }
};

// Qt's own dialog, whose lists take the names above: a native one has no model to give them to.
QString chosenFile(QWidget* owner, QFileDialog::AcceptMode mode, const QString& title, const QString& startPath,
                   const QString& filter)
{
    QFileDialog dialog(owner, title, startPath, qtFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    listFilesByName(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

Prompter::Answer WidgetPrompter::message(const QString& text, const QString& title, Icon icon,
                                         Buttons buttons, int defaultButton)
{
    QMessageBox box(ownerWindow());
    box.setWindowTitle(title.isEmpty() ? programTitle() : title);
    box.setText(text);
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Warning, QMessageBox::Critical,
                                                  QMessageBox::Question};
    box.setIcon(icons[icon]);

    struct Choice { QMessageBox::StandardButton button; Answer answer; };
    std::vector<Choice> choices;
    switch (buttons) {
    case OkOnly: choices = {{QMessageBox::Ok, Ok}}; break;
    case OkCancel: choices = {{QMessageBox::Ok, Ok}, {QMessageBox::Cancel, Cancel}}; break;
    case AbortRetryIgnore:
        choices = {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
        break;
    case YesNoCancel:
        choices = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}};
        break;
    case YesNo: choices = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}}; break;
    case RetryCancel: choices = {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const Choice& c : choices)
        all |= c.button;
    box.setStandardButtons(all);
    const size_t def = size_t(qBound(1, defaultButton, int(choices.size())) - 1);
    box.setDefaultButton(choices[def].button);
    // The title bar is as wide as the box: a short message would leave its title cut short.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle()), 0), grid->rowCount(), 0, 1, grid->columnCount());

    const auto pressed = QMessageBox::StandardButton(box.exec());
    for (const Choice& c : choices)
        if (c.button == pressed)
            return c.answer;
    // Closed with Esc or the close box: the dialog's cancelling answer.
    return choices.size() == 1 ? choices.front().answer : choices.back().answer;
}

int WidgetPrompter::TitleWidth(const QString& title)
{
    // The window system's title font is not the program's: a bold one a quarter larger, and the
    // title bar's icon and buttons beside it.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) * 5 / 4 + 140;
}

QString WidgetPrompter::openFileName(const QString& title, const QString& filter,
                                     const QString& startPath)
{
    return chosenFile(ownerWindow(), QFileDialog::AcceptOpen, title, startPath, filter);
}

QString WidgetPrompter::saveFileName(const QString& title, const QString& filter,
                                     const QString& startPath)
{
    return chosenFile(ownerWindow(), QFileDialog::AcceptSave, title, startPath, filter);
}

bool WidgetPrompter::chooseFont(QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, ownerWindow());
    if (ok)
        font = chosen;
    return ok;
}

bool WidgetPrompter::choosePrinter(QPrinter& printer, int pageCount)
{
    QPrintDialog dialog(&printer, ownerWindow());
    dialog.setMinMax(1, pageCount);
    // The output file's name is completed from the folders it names, or chosen in a file dialog.
    listFilesByName(dialog);
    const FileDialogsByName outputFileDialogs;
    return dialog.exec() == QDialog::Accepted;
}

QWidget* WidgetPrompter::ownerWindow() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return parentWindow();
}

void WidgetPrompter::beep()
{
    QApplication::beep();
}
