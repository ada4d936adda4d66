#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What a DataGrid knows of one column. The style decides the editor a cell of the column
// opens; every cell holds text whatever the style.
struct DataGridColumn {
    enum class Style {
        Edit,     // free text, shaped by maxLength and inputMask
        DropDown, // a list of entries, each with a number as its item data
    };

    struct ListEntry {
        QString text;
        qlonglong itemData = 0;
    };

    QString name;      // what the host finds the column by
    QString caption;   // the header text
    QString dataField; // the source field the host reads and writes the column's cells to
    Qt::Alignment alignment = Qt::AlignLeft;
    Style style = Style::Edit;
    // An Edit column that is locked takes no edit at all; a locked DropDown column takes
    // only a choice from its list, no typing.
    bool locked = false;
    int maxLength = 0;   // most characters a cell takes; 0 for no limit
    QString inputMask;   // a QLineEdit input mask; empty for none
    bool currency = false; // numbers show as money shows everywhere ("$1,234.50")

    QList<ListEntry> list;
    // The entry the user chose at the last change of a cell of this column; -1 when the text
    // was typed and matches no entry.
    int listIndex = -1;

    // The first list entry with exactly this text; -1 when none has it.
    int entryIndex(const QString& text) const
    {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).text == text)
                return i;
        }
        return -1;
    }
};
