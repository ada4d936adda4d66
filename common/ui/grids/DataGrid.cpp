/*
 * Runs an editable table over a DataGridModel, which holds the cells, the column settings and the
 * row being edited, while a DataGridDelegate reports the open editor. Leaving an edited row
 * commits it: currentChanged steps back to that row, commitRow asks the beforeUpdate handlers, and
 * the move goes through only if they agree. Typed characters are announced by keyPress before they
 * take effect, and a handler can swallow them. Columns must exist before they are set up, as a
 * column or row out of range throws. Callers give widths in twips; Qt keeps them in pixels.
 */
#include "ui/grids/DataGrid.h"

#include "core/Prompter.h"
#include "core/TovaroError.h"
#include "core/Twips.h"
#include "ui/grids/DataGridDelegate.h"
#include "ui/grids/DataGridModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

[[noreturn]] void outOfRange()
{
    throw TovaroError(381, QStringLiteral("Subscript out of range"));
}

// The character a key types, as the grid announces it; 0 for keys that type none.
int keyAscii(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default: {
        // Ctrl and Alt with a key type no character (Ctrl+V pastes).
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return 0;
        const QString text = event->text();
        // Only a single printable character counts: "a" gives 97, while an arrow key, which has no
        // text, gives 0 and is not announced.
        return text.size() == 1 && text.at(0).isPrint() ? text.at(0).unicode() : 0;
    }
    }
}

} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new DataGridModel(this))
    , m_delegate(new DataGridDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    // The current cell is the grid's only selection; the delegate shows it.
    setSelectionMode(NoSelection);
    // Only keys open an editor through Qt; clicks are left out here because mousePressEvent opens
    // it itself.
    setEditTriggers(AnyKeyPressed | EditKeyPressed);
    setWordWrap(false);

    QHeaderView* top = horizontalHeader();
    top->setHighlightSections(false);
    top->setSectionsClickable(true);
    QHeaderView* side = verticalHeader();
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setDefaultAlignment(Qt::AlignCenter);
    side->setDefaultSectionSize(fontMetrics().height() + 6);

    connect(m_model, &DataGridModel::cellEdited, this, &DataGrid::change);
    // A header click announces itself and leaves the current cell where it is.
    disconnect(top, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(top, &QHeaderView::sectionEntered, this, nullptr);
    connect(top, &QHeaderView::sectionClicked, this, &DataGrid::headClick);
    connect(top, &QHeaderView::sectionDoubleClicked, this, &DataGrid::dblClick);
}

int DataGrid::cols() const
{
    return m_model->columnCount();
}

void DataGrid::setCols(int count)
{
    if (count < 0)
        outOfRange();
    // An open editor is dropped without saving, before its column can disappear.
    closeOpenEditor(false);
    m_model->setColumnCount(count);
    if (count > 0 && rowCountWithAddRow() > 0)
        setCurrentQuietly(0, 0);
}

// Ignores case and answers the first match. The -1 for an unknown name makes the column methods
// throw if it is passed on to them.
int DataGrid::columnIndex(const QString& name) const
{
    for (int col = 0; col < cols(); ++col) {
        if (m_model->column(col).name.compare(name, Qt::CaseInsensitive) == 0)
            return col;
    }
    return -1;
}

QString DataGrid::columnName(int col) const
{
    return column(col).name;
}

void DataGrid::setColumnName(int col, const QString& name)
{
    column(col).name = name;
}

QString DataGrid::caption(int col) const
{
    return column(col).caption;
}

void DataGrid::setCaption(int col, const QString& caption)
{
    column(col).caption = caption;
    m_model->columnChanged(col);
}

QString DataGrid::dataField(int col) const
{
    return column(col).dataField;
}

void DataGrid::setDataField(int col, const QString& field)
{
    column(col).dataField = field;
}

int DataGrid::colWidth(int col) const
{
    // Called for its range check alone: Qt would answer 0 for a column that does not exist. A
    // hidden column also reads as 0.
    column(col);
    return Twips::fromPixels(columnWidth(col));
}

void DataGrid::setColWidth(int col, int twips)
{
    column(col);
    setColumnWidth(col, Twips::toPixels(twips));
}

void DataGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    column(col).alignment = alignment;
    m_model->columnChanged(col);
}

DataGrid::Style DataGrid::style(int col) const
{
    return column(col).style;
}

void DataGrid::setStyle(int col, Style style)
{
    column(col).style = style;
    m_model->columnChanged(col);
}

bool DataGrid::locked(int col) const
{
    return column(col).locked;
}

void DataGrid::setLocked(int col, bool locked)
{
    column(col).locked = locked;
    m_model->columnChanged(col);
}

bool DataGrid::colVisible(int col) const
{
    column(col);
    return !isColumnHidden(col);
}

void DataGrid::setColVisible(int col, bool visible)
{
    column(col);
    setColumnHidden(col, !visible);
}

void DataGrid::setMaxLength(int col, int characters)
{
    column(col).maxLength = characters;
}

void DataGrid::setInputMask(int col, const QString& mask)
{
    column(col).inputMask = mask;
}

void DataGrid::setCurrency(int col, bool currency)
{
    column(col).currency = currency;
    m_model->columnChanged(col);
}

// The list index goes with the entries; kept, it would point at an entry that is gone, or at a
// different one once the list is filled again.
void DataGrid::clearList(int col)
{
    DataGridColumn& c = column(col);
    c.list.clear();
    c.listIndex = -1;
}

int DataGrid::addListItem(int col, const QString& text, qlonglong itemData)
{
    DataGridColumn& c = column(col);
    c.list.append({text, itemData});
    return int(c.list.size()) - 1;
}

int DataGrid::listCount(int col) const
{
    return int(column(col).list.size());
}

QString DataGrid::listText(int col, int index) const
{
    const DataGridColumn& c = column(col);
    if (index < 0 || index >= c.list.size())
        outOfRange();
    return c.list.at(index).text;
}

qlonglong DataGrid::listItemData(int col, int index) const
{
    const DataGridColumn& c = column(col);
    if (index < 0 || index >= c.list.size())
        outOfRange();
    return c.list.at(index).itemData;
}

int DataGrid::listIndex(int col) const
{
    return column(col).listIndex;
}

bool DataGrid::allowAddNew() const
{
    return m_model->allowAddNew();
}

void DataGrid::setAllowAddNew(bool allow)
{
    // The edits of a new row are dropped while that row still exists.
    if (!allow && isAddRow())
        cancelRow();
    m_model->setAllowAddNew(allow);
}

int DataGrid::rows() const
{
    return m_model->dataRowCount();
}

void DataGrid::removeAll()
{
    closeOpenEditor(false);
    // Read before the rows go, since the current cell can go with them; the grid then stays in the
    // same column.
    const int col = qMax(0, currentCol());
    m_model->removeAll();
    if (cols() > 0 && rowCountWithAddRow() > 0)
        setCurrentQuietly(0, qMin(col, cols() - 1));
    // Until the next move that is not a quiet one, each addItem sets the current cell to row 0
    // again. A grid filled row by row thus opens on its first row, without a rowColChange for the
    // filling.
    m_firstRowPending = true;
}

void DataGrid::addItem(const QString& cells)
{
    // Tabs part the cells, and an empty one keeps its place: "A", tab, tab, "B" makes three cells,
    // the middle one empty.
    m_model->appendRow(cells.split(QLatin1Char('\t')));
    if (m_firstRowPending && cols() > 0)
        setCurrentQuietly(0, qMax(0, currentCol()));
}

void DataGrid::setRowSource(int count, GridCellSource source)
{
    closeOpenEditor(false);
    const int col = qMax(0, currentCol());
    m_model->setRowSource(count, std::move(source));
    if (cols() > 0 && rowCountWithAddRow() > 0)
        setCurrentQuietly(0, qMin(col, cols() - 1));
}

QString DataGrid::cellText(int row, int col) const
{
    checkRow(row);
    column(col);
    return m_model->cell(row, col);
}

void DataGrid::setCellText(int row, int col, const QString& text)
{
    checkRow(row);
    column(col);
    m_model->setCell(row, col, text);
}

int DataGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int DataGrid::currentCol() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

// Moves as a user's click would: an edited row is committed first, and a refusal leaves the old
// cell current. A caller that depends on the move must read currentRow afterwards.
void DataGrid::setCurrentCell(int row, int col)
{
    checkRow(row);
    column(col);
    setCurrentIndex(m_model->index(row, col));
}

bool DataGrid::isAddRow() const
{
    return m_model->isAddRow(currentRow());
}

// Counted from the topmost row in view: current row 12 with row 10 on top gives 2. The result is
// negative when the current row is scrolled off above, and -1 also stands for no current cell.
int DataGrid::visibleRow() const
{
    return currentRow() < 0 ? -1 : currentRow() - firstRow();
}

int DataGrid::firstRow() const
{
    return rowAt(0);
}

void DataGrid::setFirstRow(int row)
{
    checkRow(row);
    // Scrolling to the current column, not to column 0, keeps a grid that is scrolled sideways
    // near where the user works. Near the end of the list the row may stop short of the top.
    scrollTo(m_model->index(row, qMax(0, currentCol())), PositionAtTop);
}

QString DataGrid::text(int col) const
{
    column(col);
    return currentRow() < 0 ? QString() : m_model->cell(currentRow(), col);
}

// Without a current row the text is dropped silently, but a wrong column still throws.
void DataGrid::setText(int col, const QString& text)
{
    column(col);
    if (currentRow() >= 0)
        m_model->setCell(currentRow(), col, text);
}

bool DataGrid::rowChanged() const
{
    return currentRow() >= 0 && m_model->editRow() == currentRow();
}

bool DataGrid::colChanged(int col) const
{
    column(col);
    return rowChanged() && m_model->cellChanged(col);
}

// Answers whether the caller may go on: true when the edits were committed or there were none,
// false when a beforeUpdate handler refused, in which case the edits stay. The open editor is
// saved first, so that its text is part of what the handlers judge.
bool DataGrid::commitRow()
{
    closeOpenEditor(true);
    if (m_model->editRow() < 0)
        return true;
    // A new row emptied again is the add row as it was: nothing to commit.
    if (m_model->isEmptyNewRow()) {
        m_model->cancelEdit();
        return true;
    }
    bool cancel = false;
    emit beforeUpdate(cancel);
    if (cancel)
        return false;
    if (m_model->editRow() < 0)
        return true; // the handler dropped the edits itself
    m_model->commitEdit();
    emit afterUpdate();
    return true;
}

void DataGrid::cancelRow()
{
    // The editor goes first, without saving; left open, it could write its text back after the
    // edits were cancelled.
    closeOpenEditor(false);
    m_model->cancelEdit();
}

void DataGrid::editCurrentCell()
{
    const QModelIndex index = currentIndex();
    if (!(m_model->flags(index) & Qt::ItemIsEditable))
        return;
    // An editor open on another cell is saved and closed, but one already on this cell is kept, so
    // a second call does not lose what was typed.
    if (m_delegate->openEditor() && m_delegate->openEditorIndex() != index)
        closeOpenEditor(true);
    if (!m_delegate->openEditor())
        edit(index);
}

void DataGrid::dropDown()
{
    editCurrentCell();
    // A list dropped down while the button is still held closes again at its release.
    if (m_mousePressing) {
        m_dropDownOnRelease = true;
        return;
    }
    // The cast gives null when no editor opened or the editor is no list, and then nothing drops
    // down.
    if (auto* combo = qobject_cast<QComboBox*>(m_delegate->openEditor()))
        combo->showPopup();
}

void DataGrid::placeOverCurrentCell(QWidget* widget)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return;
    // Scrolled first, because the rectangle read next depends on the scroll position.
    scrollTo(index);
    const QRect cell = visualRect(index);
    const QPoint global = viewport()->mapToGlobal(cell.topLeft());
    QWidget* container = widget->parentWidget();
    // The widget may have a parent other than the grid, so the position goes through screen
    // coordinates; without a parent it is a window and takes those as they are.
    widget->setGeometry(QRect(container ? container->mapFromGlobal(global) : global, cell.size()));
    widget->raise();
    widget->show();
    widget->setFocus();
}

void DataGrid::setRedraw(bool on)
{
    setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

// Every change of the current cell comes through here. Quiet moves, the grid's own, only update
// the model and repaint. Otherwise, with row 3 edited and row 7 clicked, row 3 becomes current
// again, commitRow runs, and row 7 follows only on success. The target is held as a persistent
// index because the commit may shift or reset the rows. rowColChange carries the cell that was
// left, or -1 and -1 if there was none, and is not raised after a refusal.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class takes and closes the editor of the cell left.
    QTableView::currentChanged(current, previous);
    m_model->setCurrentRow(current.isValid() ? current.row() : -1);
    viewport()->update();
    if (m_quiet)
        return;
    m_firstRowPending = false;
    // Quiet moves return before this count, so a different number after commitRow means that a
    // handler moved the cell; its choice then stands and this move is given up.
    const int move = ++m_moves;
    if (previous.isValid() && current.row() != previous.row()) {
        if (m_model->editRow() == previous.row()) {
            // The commit's handlers see the row they commit as the current one.
            const QPersistentModelIndex target(current);
            setCurrentQuietly(previous.row(), previous.column());
            if (!commitRow() || m_moves != move)
                return; // refused: the row stays current; or a handler moved the cell itself
            // A handler that filled the grid anew has made its first row current.
            if (target.isValid())
                setCurrentQuietly(target.row(), target.column());
        }
        m_model->clearAddRow();
    }
    emit rowColChange(previous.isValid() ? previous.row() : -1,
                      previous.isValid() ? previous.column() : -1);
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (event == m_editorKey)
        m_editorKey = nullptr; // announced when the editor had it
    else if (announceKey(event))
        return;
    QTableView::keyPressEvent(event);
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    // Taken before the base class handles the press, which may move the current cell; afterwards
    // it could not be told whether the click hit the cell that was already current.
    const QModelIndex before = currentIndex();
    m_dropDownOnRelease = false;
    // Covers handlers too: a dropDown called from rowColChange during the press waits for the
    // release.
    m_mousePressing = true;
    QTableView::mousePressEvent(event);
    // A click into the current cell opens its editor, a list's with the list dropped down, as a
    // click into another cell of a list does.
    if (before.isValid() && indexAt(event->position().toPoint()) == before && currentIndex() == before) {
        if (column(before.column()).style == Style::DropDown)
            dropDown();
        else
            editCurrentCell();
    }
    m_mousePressing = false;
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // The flag is cleared as it is read, so one request drops the list once. The press is over by
    // now, and dropDown opens the list instead of putting it off again.
    if (std::exchange(m_dropDownOnRelease, false))
        dropDown();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit dblClick();
    QTableView::mouseDoubleClickEvent(event);
}

void DataGrid::showEvent(QShowEvent* event)
{
    // Raised at the first showing only, before the base class handles it; hiding and showing the
    // grid again keeps the columns as they are.
    if (!m_initialised) {
        m_initialised = true;
        emit initColumnProps();
    }
    QTableView::showEvent(event);
}

// Qt would jump to a row that starts with the typed text. Here a key that opens no editor only
// beeps, and the current cell stays.
void DataGrid::keyboardSearch(const QString&)
{
    prompter().beep();
}

DataGridColumn& DataGrid::column(int col)
{
    if (col < 0 || col >= cols())
        outOfRange();
    return m_model->column(col);
}

const DataGridColumn& DataGrid::column(int col) const
{
    if (col < 0 || col >= cols())
        outOfRange();
    return m_model->column(col);
}

// Measured against the model's full row count, not rows(): with a count of 6, rows 0 to 5 pass and
// 6 throws.
void DataGrid::checkRow(int row) const
{
    if (row < 0 || row >= rowCountWithAddRow())
        outOfRange();
}

int DataGrid::rowCountWithAddRow() const
{
    return m_model->rowCount();
}

bool DataGrid::announceKey(QKeyEvent* event)
{
    int ascii = keyAscii(event);
    if (ascii == 0)
        return false;
    // Handlers can change the number. Setting it to 0 swallows the key; any other value lets the
    // key through as it was typed.
    emit keyPress(ascii);
    if (ascii != 0)
        return false;
    event->accept();
    return true;
}

// A key that the editor ignores travels on to the grid as the same event object. Its address is
// kept so that keyPressEvent does not announce it a second time.
bool DataGrid::announceEditorKey(QKeyEvent* event)
{
    if (announceKey(event))
        return true;
    m_editorKey = event;
    return false;
}

void DataGrid::editorClosed()
{
    // Forgotten with the editor, since a later event could lie at the same address and would then
    // pass unannounced.
    m_editorKey = nullptr;
}

void DataGrid::closeOpenEditor(bool commit)
{
    QWidget* editor = m_delegate->openEditor();
    if (!editor)
        return;
    if (commit)
        commitData(editor);
    // NoHint keeps Qt from opening an editor in a neighbouring cell.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Moves the current cell without a commit, a rowColChange or a count in m_moves; the model still
// learns the new row, since currentChanged tells it before it looks at the flag.
void DataGrid::setCurrentQuietly(int row, int col)
{
    m_quiet = true;
    selectionModel()->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::NoUpdate);
    m_quiet = false;
}
