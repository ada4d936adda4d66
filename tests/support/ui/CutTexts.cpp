/*
 * Walks the child widgets of a window and compares the pixels each text needs with the pixels it
 * has, adding one line to a shared list for each that falls short. The title is checked first;
 * then each shown widget goes to the first branch that matches its class, so push and tool buttons
 * must be tested before QAbstractButton in general. Item views hand their headings and date cells
 * to helpers that append to the same list. An empty list means nothing was found cut.
 */
#include "CutTexts.h"

#include "core/DateText.h"
#include "core/basTovaroFormat.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/TabRows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QToolButton>

namespace {

// The room a cell or a heading gives beside its text (a pixel and the frame each side).
constexpr int cellRoom = 6;

// Takes out the ampersand that marks a shortcut letter, so "&Save" is measured and reported as
// "Save".
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Visibility is asked relative to the window, so a window not yet on screen can be checked too,
// while a control on a tab page behind another counts as hidden.
bool shown(const QWidget* widget, const QWidget* window)
{
    return widget->isVisibleTo(window) && widget->width() > 0;
}

void checkTitle(QWidget* window, QStringList& cut)
{
    const QString title = window->windowTitle();
    if (title.isEmpty())
        return;
    // Inside an MDI area the surrounding subwindow draws the caption, so its font and width
    // decide, and the measure for a free window is left out.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        // Icon, three buttons and their margins beside the caption.
        const QFontMetrics metrics(sub->font());
        // At a font height of 16 this keeps 96 pixels back, so a subwindow 300 wide holds a title
        // of up to 204.
        if (metrics.horizontalAdvance(title) + 6 * metrics.height() > sub->width())
            cut << QStringLiteral("title '%1'").arg(title);
        return;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Icon and close button beside the caption.
    if (metrics.horizontalAdvance(title) + 3 * metrics.height() > window->frameGeometry().width())
        cut << QStringLiteral("title '%1'").arg(title);
}

void checkHeader(const QHeaderView* header, const QAbstractItemView* view, QStringList& cut)
{
    const QFontMetrics metrics(header->font());
    for (int section = 0; section < header->count(); ++section) {
        const int size = header->sectionSize(section);
        if (header->isSectionHidden(section) || size <= 0)
            continue;
        // An empty heading is reported only over a column wider than three text heights (48 pixels
        // at height 16) whose first row holds text; the next column's heading then tells where it
        // is.
        const QString text = view->model()->headerData(section, Qt::Horizontal).toString();
        // A first column without heading holds the rows' captions.
        if (text.isEmpty() && section > 0 && size > metrics.height() * 3 && view->model()->rowCount() > 0
            && !view->model()->data(view->model()->index(0, section)).toString().isEmpty())
            cut << QStringLiteral("a column without heading, before '%1'")
                       .arg(view->model()->headerData(section + 1, Qt::Horizontal).toString());
        else if (metrics.horizontalAdvance(text) + cellRoom > size)
            cut << QStringLiteral("heading '%1'").arg(text);
    }
}

void checkDates(const QAbstractItemView* view, QStringList& cut)
{
    const QAbstractItemModel* model = view->model();
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < std::min(model->rowCount(), 50); ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QString text = model->data(model->index(row, col)).toString();
            // In a table, a hidden row or column has an empty rectangle and is passed over; one
            // scrolled out of sight keeps its size and is checked.
            const QRect rect = view->visualRect(model->index(row, col));
            if (!rect.isEmpty() && DateText::date(text).isValid()
                && metrics.horizontalAdvance(text) + cellRoom > rect.width())
                cut << QStringLiteral("date '%1'").arg(text);
        }
}

} // namespace

QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    checkTitle(window, cut);
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!shown(widget, window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->text().isEmpty() && !label->wordWrap() && label->sizeHint().width() > label->width())
                cut << QStringLiteral("label '%1'").arg(plain(label->text()));
        } else if (qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget)) {
            // Measured by the text alone: a size hint also counts the style's padding and would
            // report buttons whose text still fits.
            auto* button = static_cast<QAbstractButton*>(widget);
            const QString text = plain(button->text());
            if (!text.isEmpty() && button->fontMetrics().horizontalAdvance(text) + cellRoom > button->width())
                cut << QStringLiteral("button '%1'").arg(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                cut << QStringLiteral("caption '%1'").arg(plain(button->text()));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (group->fontMetrics().horizontalAdvance(plain(group->title())) + 2 * cellRoom > group->width())
                cut << QStringLiteral("group '%1'").arg(plain(group->title()));
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            const auto* rows = qobject_cast<const TabRowsBar*>(tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect rect = rows ? rows->rowTabRect(i) : tabs->tabRect(i);
                const int needed = tabs->fontMetrics().horizontalAdvance(plain(tabs->tabText(i)))
                                   + (tabs->tabIcon(i).isNull() ? 0 : tabs->iconSize().width()) + cellRoom;
                // QRect's right edge is its last pixel: in a bar 200 wide, a tab from 120 with
                // width 80 ends at 199 and passes, one of width 81 ends at 200 and is reported.
                if (tabs->isTabVisible(i)
                    && (rect.left() < 0 || rect.right() >= tabs->width() || rect.bottom() >= tabs->height()
                        || rect.width() < needed))
                    cut << QStringLiteral("tab '%1'").arg(plain(tabs->tabText(i)).trimmed());
            }
        } else if (auto* box = qobject_cast<DateBox*>(widget)) {
            // The date, beside the check box of a date that may be empty and the calendar's arrow.
            const QMargins margins = box->textMargins();
            const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
            const int arrow = box->offersCalendar() ? box->height() : 0;
            // A full sample date is measured rather than the present content, so an empty box is
            // checked as well.
            const int needed = box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + margins.left()
                               + margins.right() + 2 * frame + arrow + cellRoom;
            if (needed > box->width())
                cut << QStringLiteral("date box '%1'").arg(box->objectName());
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            if (!view->model())
                continue;
            QHeaderView* header = nullptr;
            if (auto* table = qobject_cast<QTableView*>(view))
                header = table->horizontalHeader();
            else if (auto* tree = qobject_cast<QTreeView*>(view))
                header = tree->header();
            if (header && shown(header, window))
                checkHeader(header, view, cut);
            checkDates(view, cut);
        }
    }
    return cut;
}
