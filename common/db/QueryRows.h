#pragma once

#include "db/RowStore.h"

#include <QString>
#include <QStringList>
#include <vector>

// What a recordset knows of one column of its query.
struct ColumnInfo {
    enum class Kind { Integer, Real, Currency, Boolean, Date, Text, Blob, Any };
    QString name;
    QString table;  // origin; empty for expressions
    QString column;
    Kind kind = Kind::Any;
    int type = 0;   // ADO type code
    int definedSize = 0;
    int attributes = 0;
    bool lazyBlob = false; // the bytes are read when asked for; the row holds their size
    bool expression = false; // no declared type: typed by the values it holds

    // How rows hold an integer of this column: Yes/No as Boolean, money as Real.
    RowStore::Cell::Tag integerTag() const
    {
        if (kind == Kind::Boolean)
            return RowStore::Cell::Boolean;
        return kind == Kind::Currency || kind == Kind::Real ? RowStore::Cell::Real : RowStore::Cell::Integer;
    }
};

// The materialised rows of a query, shared by a recordset and its clones. Values are held as
// stored: dates as ISO text, Yes/No as bool, documents (lazyBlob) as their byte count.
struct QueryRows {
    std::vector<ColumnInfo> columns;
    RowStore rows;
    // Writing back: the table whose columns may be changed, and the columns that find a row.
    QString baseTable;
    std::vector<int> keyColumns;
    bool keyIsWholeRow = false; // no key selected: every selected column of the table finds it
    int rowidColumn = -1;       // a column holding the base table's rowid
    QStringList tablesRead;     // of a statement from outside the program: every table it reads
};
