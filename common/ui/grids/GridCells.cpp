#include "ui/grids/GridCells.h"

#include "core/Convert.h"
#include "core/DateText.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// How a text takes part in a sort: its kind first, then its value within the kind. The texts of
// all the rows sorted are kept in one buffer, not a block each: a column of the client table
// at 300,000 households took 27 MB of keys, which the heap then kept.
struct SortKey {
    enum Kind : quint8 { Number, Date, Text };
    double value = 0; // of a number or a date
    qsizetype start = 0; // of a text, in SortKeys::characters
    int length = 0;
    Kind kind = Text;
};

struct SortKeys {
    std::vector<SortKey> keys;
    QString characters;

    void add(const QString& text)
    {
        SortKey key;
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        // Only a text with a slash can be a date; the date parser is slow for a column of names.
        const QDate date = !isNumber && text.contains(QLatin1Char('/')) ? DateText::date(text) : QDate();
        // "Nan" is a name, and no order holds with a value that equals nothing.
        if (isNumber && std::isfinite(number)) {
            key.kind = SortKey::Number;
            key.value = number;
        } else if (date.isValid()) {
            key.kind = SortKey::Date;
            key.value = double(date.toJulianDay());
        } else {
            key.start = characters.size();
            key.length = int(text.size());
            characters += text;
        }
        keys.push_back(key);
    }

    int compare(int a, int b) const
    {
        const SortKey& x = keys[size_t(a)];
        const SortKey& y = keys[size_t(b)];
        if (x.kind != y.kind)
            return x.kind < y.kind ? -1 : 1;
        if (x.kind == SortKey::Text)
            return QStringView(characters).mid(x.start, x.length).compare(QStringView(characters).mid(y.start, y.length),
                                                                         Qt::CaseInsensitive);
        return x.value < y.value ? -1 : (x.value > y.value ? 1 : 0);
    }
};

} // namespace

GridCells::GridCells() : m_rows(2) {}

GridCells::~GridCells() = default;

void GridCells::setRows(int rows)
{
    if (rows > this->rows()) {
        readAll();
    } else if (m_records) {
        // Its rows would come after the cut: a refill does not wait for the rows it drops.
        m_records->stopFetching();
        m_recordsAdded = m_records->fetchedRows();
    }
    m_rows.resize(size_t(rows));
}

void GridCells::setCols(int cols)
{
    for (Row& row : m_rows) {
        if (!row.written)
            continue;
        auto written = std::make_unique<std::optional<QString>[]>(size_t(cols));
        std::move(row.written.get(), row.written.get() + std::min(cols, m_cols), written.get());
        row.written = std::move(written);
    }
    m_cols = cols;
}

void GridCells::removeRow(int row)
{
    readAll();
    m_rows.erase(m_rows.begin() + row);
}

QString GridCells::text(int row, int col) const
{
    const Row& r = m_rows[size_t(row)];
    if (r.written && r.written[size_t(col)])
        return *r.written[size_t(col)];
    if (r.record >= 0)
        return m_recordText(*m_records, r.record, col);
    return {};
}

void GridCells::setText(int row, int col, const QString& text)
{
    Row& r = m_rows[size_t(row)];
    if (!r.written)
        r.written = std::make_unique<std::optional<QString>[]>(size_t(m_cols));
    r.written[size_t(col)] = text;
}

void GridCells::showRecords(std::unique_ptr<Recordset> records, int firstRow, RecordText text)
{
    m_rows.resize(size_t(firstRow));
    m_records = std::move(records);
    m_recordText = std::move(text);
    m_recordsAdded = 0;
    m_failed = false;
    addRecordRows();
}

void GridCells::addRecordRows()
{
    const int read = m_records->fetchedRows();
    m_rows.reserve(m_rows.size() + size_t(read - m_recordsAdded));
    try {
        for (; m_recordsAdded < read; ++m_recordsAdded) {
            Row row;
            row.record = m_recordsAdded;
            row.data = Convert::toLong(m_records->valueOfRow(m_recordsAdded, 0));
            m_rows.push_back(std::move(row));
        }
    } catch (...) {
        m_failed = true;
        throw;
    }
}

bool GridCells::isReading() const
{
    return m_records && !m_failed && (m_recordsAdded < m_records->fetchedRows() || m_records->isFetching());
}

bool GridCells::readMore(int milliseconds)
{
    if (!isReading())
        return false;
    try {
        m_records->fetchMore(milliseconds);
    } catch (...) {
        m_failed = true;
        throw;
    }
    addRecordRows();
    return isReading();
}

void GridCells::readAll()
{
    while (readMore(1000)) {
    }
}

void GridCells::sortRows(int firstRow, int col, bool descending)
{
    readAll();
    if (firstRow >= rows())
        return;
    SortKeys keys;
    keys.keys.reserve(m_rows.size() - size_t(firstRow));
    for (int row = firstRow; row < rows(); ++row)
        keys.add(text(row, col));
    std::vector<int> order(keys.keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys.compare(a, b);
        return descending ? c > 0 : c < 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    for (const int i : order)
        sorted.push_back(std::move(m_rows[size_t(firstRow) + size_t(i)]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + firstRow);
}
