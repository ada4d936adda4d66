#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class DataGrid;
class QKeyEvent;
class QMouseEvent;

// The cell editors of a DataGrid, chosen by the column's style when a cell is entered: a line
// edit with the column's mask and length limit, or a combo box of the column's list (typing
// allowed unless the column is locked). Each edit is written to the cell as it is made;
// choosing from the list also ends the edit. Esc puts back the text the cell had when its
// editor opened. A click on a button of the window while a list is dropped down closes the list
// and presses the button.
class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DataGridDelegate(DataGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The editor that is open, or null.
    QWidget* openEditor() const { return m_editor; }
    QModelIndex openEditorIndex() const { return m_editorIndex; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* createComboBox(QWidget* parent, const QModelIndex& index) const;
    QWidget* createLineEdit(QWidget* parent, const QModelIndex& index) const;
    void userEdited(QWidget* editor);
    // A press outside a cell's dropped list, on a button of the grid's window: the button is
    // clicked once the list has closed.
    void pressButtonUnderList(QWidget* list, const QMouseEvent* press) const;
    // Tab or Shift+Tab in the dropped list of the open editor: chooses the entry it marks and
    // moves the grid on; false for other keys and lists.
    bool chooseAndGoOn(const QWidget* list, const QKeyEvent* key) const;
    // Puts back the text the cell had when its editor opened.
    void revertEdit();

    DataGrid* m_grid;
    mutable QPointer<QWidget> m_editor;
    mutable QPersistentModelIndex m_editorIndex;
    mutable QString m_textAtOpen;
};
