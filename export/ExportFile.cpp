#include "ExportFile.h"

#include "core/DelimitedFile.h"
#include "core/Money.h"
#include "core/basTovaroFormat.h"
#include "db/RowScan.h"
#include "core/StoredDate.h"
#include "query/clsTableMaster.h"
#include "ui/records/basTovaroBinding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>

namespace ExportFile {

namespace {

using basTovaro::ValueFormat;
using Cell = RowStore::Cell;

enum ByteKind : unsigned char { Copied, BeyondAscii, Quote, LineBreak };

constexpr std::array<ByteKind, 256> byteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int c = 0x80; c < 0x100; ++c)
        kinds[size_t(c)] = BeyondAscii;
    kinds['"'] = Quote;
    kinds['\r'] = LineBreak;
    kinds['\n'] = LineBreak;
    return kinds;
}();

// A line being built, written in place: an export appends millions of values.
class LineBuffer {
public:
    void clear() { m_size = 0; }
    QByteArrayView bytes() const { return QByteArrayView(m_bytes.data(), m_size); }

    // Room for `count` more bytes, to be written at the pointer and then kept with keep().
    char* room(size_t count)
    {
        if (m_bytes.size() < m_size + count)
            m_bytes.resize(2 * (m_size + count));
        return m_bytes.data() + m_size;
    }
    void keep(const char* end) { m_size = size_t(end - m_bytes.data()); }

    void append(QByteArrayView text)
    {
        char* out = room(size_t(text.size()));
        std::memcpy(out, text.data(), size_t(text.size()));
        keep(out + text.size());
    }
    void append(char c) { keep(room(1)); m_bytes[m_size++] = c; }

    // The text between double quotes, its inner double quotes doubled and its line breaks made
    // blanks, in one pass over it. With `asciiOnly` a text beyond ASCII is not appended: false,
    // for the caller to write it another way.
    bool appendQuoted(QByteArrayView text, bool asciiOnly = false)
    {
        char* out = room(2 * size_t(text.size()) + 2);
        *out++ = '"';
        for (const char c : text) {
            switch (byteKinds[static_cast<unsigned char>(c)]) {
            case Copied:
                break;
            case BeyondAscii:
                if (asciiOnly)
                    return false;
                break;
            case Quote:
                *out++ = '"';
                break;
            case LineBreak:
                *out++ = ' ';
                continue;
            }
            *out++ = c;
        }
        *out++ = '"';
        keep(out);
        return true;
    }

private:
    std::vector<char> m_bytes;
    size_t m_size = 0;
};

// A stored date, with or without its time of day, as "MM/dd/yyyy": its digits as they are
// stored; false for any other text.
bool appendDate(LineBuffer& line, QByteArrayView stored)
{
    if (stored.startsWith('0') || !StoredDate::read(stored))
        return false;
    char* out = line.room(12);
    const char* in = stored.data();
    const char quoted[] = {'"', in[5], in[6], '/', in[8], in[9], '/', in[0], in[1], in[2], in[3], '"'};
    line.keep(std::copy(std::begin(quoted), std::end(quoted), out));
    return true;
}

// The value of one column as the record windows show it: most cells go from SQLite's bytes
// straight into the line, the others through the value's text (a million values of an
// export take a microsecond each that way).
class ColumnWriter {
public:
    ColumnWriter(const ColumnInfo& column, ValueFormat format) : m_column(column), m_format(format) {}

    void append(LineBuffer& line, const RowScan::Row& row, int index) const
    {
        const Cell cell = row.cell(index);
        if (cell.tag == Cell::Null) {
            line.append("\"\"");
            return;
        }
        if (cell.tag == Cell::Text && m_column.kind == ColumnInfo::Kind::Date && appendDate(line, cell.bytes))
            return;
        if (cell.tag == Cell::Text && m_column.kind != ColumnInfo::Kind::Date && appendText(line, cell.bytes))
            return;
        if (cell.tag == Cell::Integer && appendInteger(line, cell.integer))
            return;
        if (m_column.kind == ColumnInfo::Kind::Currency) {
            line.appendQuoted(moneyText(row.value(index)).toUtf8());
            return;
        }
        const QString text = basTovaro::ShownText(row.value(index), m_column.type);
        line.appendQuoted((text.isEmpty() ? text : basTovaro::FormatValue(m_format, text)).toUtf8());
    }

private:
    // An ASCII text as the field shows it; false for any other, or a Yes/No field's.
    bool appendText(LineBuffer& line, QByteArrayView text) const
    {
        if (m_format == ValueFormat::YesNo)
            return false;
        if (m_format != ValueFormat::Plain) {
            char* out = line.room(size_t(text.size()) + basTovaro::NumberPatternExtra + 2);
            *out = '"';
            if (char* end = basTovaro::FormatNumber(m_format, text, out + 1)) {
                *end++ = '"';
                line.keep(end);
                return true;
            }
        }
        return line.appendQuoted(text, true);
    }

    // Money as a plain number, as stored ("12.345", "-5"), for the program that reads the file
    // to count with; what is no amount, as it stands.
    static QString moneyText(const QVariant& value)
    {
        const std::optional<qint64> units = Money::units(value);
        return units ? Money::plain(*units) : basTovaro::NullToString(value);
    }

    bool appendInteger(LineBuffer& line, qint64 value) const
    {
        if (m_column.integerTag() == Cell::Boolean) {
            const bool yes = value != 0;
            line.append(m_format == ValueFormat::YesNo ? (yes ? "\"Yes\"" : "\"No\"") : (yes ? "\"True\"" : "\"False\""));
            return true;
        }
        if (m_column.integerTag() != Cell::Integer || m_column.kind == ColumnInfo::Kind::Date
            || m_format != ValueFormat::Plain)
            return false;
        char* out = line.room(24);
        *out++ = '"';
        out = std::to_chars(out, out + 21, value).ptr;
        *out++ = '"';
        line.keep(out);
        return true;
    }

    const ColumnInfo& m_column;
    ValueFormat m_format;
};

} // namespace

bool write(Connection& connection, const QString& sql, const QVariantList& params, const QString& path,
           QChar delimiter, const clsTableMaster& dictionary, const QString& mainTable)
{
    std::optional<DelimitedFile> file;
    std::vector<ColumnWriter> writers;
    const char separator = char(delimiter.toLatin1());
    LineBuffer line;
    RowScan::scanOutside(connection, OutsideSql(sql), params, [&](const RowScan::Row& row) {
        const int columns = row.columnCount();
        if (!file) {
            QString headings;
            for (int col = 0; col < columns; ++col) {
                const ColumnInfo& column = row.column(col);
                writers.emplace_back(column, basTovaro::FormatOf(dictionary.GetFieldName(mainTable, column.name)));
                if (col > 0)
                    headings += delimiter;
                headings += column.name;
            }
            file.emplace(path);
            file->writeLine(headings);
        }
        line.clear();
        for (int col = 0; col < columns; ++col) {
            if (col > 0)
                line.append(separator);
            writers[size_t(col)].append(line, row, col);
        }
        file->writeLine(line.bytes());
    });
    if (!file)
        return false;
    file->commit();
    return true;
}

} // namespace ExportFile
