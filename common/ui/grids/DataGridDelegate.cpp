#include "ui/grids/DataGridDelegate.h"

#include "ui/grids/DataGrid.h"
#include "ui/grids/DataGridModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

// Set on an editor once the user changed its text; an untouched editor writes nothing.
constexpr char userEditedProperty[] = "dataGridUserEdited";
// Set on a list editor once it shows its cell's text.
constexpr char filledProperty[] = "dataGridFilled";

const DataGridColumn& columnOf(const QModelIndex& index)
{
    return static_cast<const DataGridModel*>(index.model())->column(index.column());
}

} // namespace

DataGridDelegate::DataGridDelegate(DataGrid* grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const
{
    QWidget* editor = columnOf(index).style == DataGridColumn::Style::DropDown
                          ? createComboBox(parent, index)
                          : createLineEdit(parent, index);
    m_editor = editor;
    m_editorIndex = index;
    m_textAtOpen = index.data(Qt::EditRole).toString();
    return editor;
}

QWidget* DataGridDelegate::createComboBox(QWidget* parent, const QModelIndex& index) const
{
    const DataGridColumn& col = columnOf(index);
    auto* combo = new QComboBox(parent);
    combo->setEditable(!col.locked);
    for (const DataGridColumn::ListEntry& entry : col.list)
        combo->addItem(entry.text, entry.itemData);
    // The list shows each entry whole, however narrow the column (with room for its scroll bar).
    QAbstractItemView* list = combo->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width()
                          + 2 * list->frameWidth());
    auto* self = const_cast<DataGridDelegate*>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] {
        self->userEdited(combo);
        emit self->closeEditor(combo);
    });
    if (QLineEdit* line = combo->lineEdit())
        connect(line, &QLineEdit::textEdited, self, [self, combo] { self->userEdited(combo); });
    list->window()->installEventFilter(self);
    list->installEventFilter(self);
    return combo;
}

void DataGridDelegate::pressButtonUnderList(QWidget* list, const QMouseEvent* press) const
{
    const QPoint at = press->globalPosition().toPoint();
    if (list->rect().contains(list->mapFromGlobal(at)))
        return;
    // The window system gives a click outside a dropped list to the list alone, which closes:
    // a button clicked there (OK) would need a second click.
    auto* button = qobject_cast<QAbstractButton*>(QApplication::widgetAt(at));
    if (!button || !button->isEnabled() || button->window() != m_grid->window())
        return;
    list->setAttribute(Qt::WA_NoMouseReplay);
    QTimer::singleShot(0, button, &QAbstractButton::click);
}

bool DataGridDelegate::chooseAndGoOn(const QWidget* list, const QKeyEvent* key) const
{
    auto* combo = qobject_cast<QComboBox*>(m_editor.data());
    if (!combo || list != combo->view() || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
        return false;
    // The list takes Enter as the choice, which ends the edit; the grid moves on once the list
    // has closed, so that the next cell's editor keeps the keyboard.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(combo->view(), &enter);
    QTimer::singleShot(0, m_grid, [grid = m_grid, code = key->key(), held = key->modifiers()] {
        QKeyEvent move(QEvent::KeyPress, code, held);
        QCoreApplication::sendEvent(grid, &move);
    });
    return true;
}

QWidget* DataGridDelegate::createLineEdit(QWidget* parent, const QModelIndex& index) const
{
    const DataGridColumn& col = columnOf(index);
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    if (col.maxLength > 0)
        line->setMaxLength(col.maxLength);
    if (!col.inputMask.isEmpty())
        line->setInputMask(col.inputMask);
    auto* self = const_cast<DataGridDelegate*>(this);
    connect(line, &QLineEdit::textEdited, self, [self, line] { self->userEdited(line); });
    return line;
}

void DataGridDelegate::userEdited(QWidget* editor)
{
    editor->setProperty(userEditedProperty, true);
    emit commitData(editor);
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const bool opening = !combo->property(filledProperty).toBool();
        combo->setProperty(filledProperty, true);
        if (combo->currentText() != text) {
            const int entry = combo->findText(text, Qt::MatchExactly);
            combo->setCurrentIndex(entry);
            if (entry < 0 && combo->isEditable())
                combo->setEditText(text);
        }
        // As in a text cell, what is typed into a list just opened replaces the entry shown
        // rather than adding to it.
        if (QLineEdit* line = combo->lineEdit(); line && opening)
            line->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (line->text() != text)
            line->setText(text);
    }
}

void DataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    if (!editor->property(userEditedProperty).toBool())
        return;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString text = combo->currentText();
        const int current = combo->currentIndex();
        DataGridColumn& col = static_cast<DataGridModel*>(model)->column(index.column());
        col.listIndex = current >= 0 && combo->itemText(current) == text ? current
                                                                          : col.entryIndex(text);
        model->setData(index, text, Qt::EditRole);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text(), Qt::EditRole);
    }
}

void DataGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == m_editor)
        m_editor = nullptr;
    m_grid->editorClosed();
    QStyledItemDelegate::destroyEditor(editor, index);
}

void DataGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The grid selects nothing; its current cell shows as selected.
    if (index == m_grid->currentIndex())
        option->state |= QStyle::State_Selected;
}

void DataGridDelegate::revertEdit()
{
    if (!m_editorIndex.isValid() || m_editorIndex.data(Qt::EditRole).toString() == m_textAtOpen)
        return;
    auto* model = static_cast<DataGridModel*>(const_cast<QAbstractItemModel*>(m_editorIndex.model()));
    DataGridColumn& col = model->column(m_editorIndex.column());
    col.listIndex = col.entryIndex(m_textAtOpen);
    model->setData(m_editorIndex, m_textAtOpen, Qt::EditRole);
}

bool DataGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    // A dropped list's window, and its list, are no editor: the base class would take the
    // window's hiding for the end of an edit, and close it later as an editor, after its list has
    // gone (tst_datagrid::keysInDroppedListsEndEachEditOnce).
    if (object->isWidgetType() && static_cast<QWidget*>(object)->window()->windowType() == Qt::Popup) {
        auto* widget = static_cast<QWidget*>(object);
        if (event->type() == QEvent::MouseButtonPress && widget->isWindow())
            pressButtonUnderList(widget, static_cast<QMouseEvent*>(event));
        return event->type() == QEvent::KeyPress && chooseAndGoOn(widget, static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::FocusOut) {
        // A menu takes the keyboard for a while: the cell keeps its editor and what is typed in
        // it, and the keyboard comes back to it when the menu bar is left (Escape).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason)
            return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_grid->announceEditorKey(key))
            return true;
        if (key->key() == Qt::Key_Escape)
            revertEdit();
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
