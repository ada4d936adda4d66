#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class Recordset;

// ADO data type codes, as the fields of a recordset report them.
enum class AdoType : int {
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    Boolean = 11,
    VarWChar = 202,
    LongVarWChar = 203,
    LongVarBinary = 205,
};

// ADO field attribute flags.
namespace AdoAttribute {
constexpr int IsNullable = 0x20;
constexpr int MayBeNull = 0x40;
} // namespace AdoAttribute

// A column of an open recordset, bound to its current row.
class Field {
public:
    QString name() const;
    int type() const;
    int definedSize() const;
    int attributes() const;
    // Whether the column is declared as money: known without reading the rows, as type() is
    // not (an expression is never money).
    bool isMoney() const;
    // Origin table and column; empty for expressions.
    QString table() const;
    QString column() const;

    // The current row's value; a null QVariant for Null. INTEGER -> qlonglong, CURRENCY ->
    // double, BOOLEAN -> bool, DATETIME -> QDateTime, text -> QString, BLOB -> QByteArray.
    QVariant value() const;
    // value() for a value that is only shown: a text or document of more than `shownLength`
    // characters comes as a start of it that is longer than that, read without making the
    // whole (see Recordset::valueOfRow).
    QVariant value(qsizetype shownLength) const;
    bool isNull() const;
    // On an updatable recordset: starts an edit when none is in progress.
    void setValue(const QVariant& value);

    // Document columns, moved in chunks.
    QByteArray getChunk(qint64 bytes);
    // The first append after a move or the start of an edit replaces the value.
    void appendChunk(const QByteArray& bytes);
    qint64 actualSize() const;

private:
    friend class Recordset;
    Field(Recordset* recordset, int index) : m_recordset(recordset), m_index(index) {}

    const struct ColumnInfo& info() const;
    void resetChunks();

    Recordset* m_recordset;
    int m_index;
    QByteArray m_chunkSource; // the value that getChunk reads from
    qint64 m_chunkOffset = 0;
    bool m_appending = false;
};
