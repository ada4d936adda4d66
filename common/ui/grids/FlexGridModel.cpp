#include "ui/grids/FlexGridModel.h"

#include "core/ErrorTraps.h"
#include "core/ShownText.h"
#include "db/Recordset.h"

#include <utility>

namespace {

// Long enough to read several thousand rows, short enough that scrolling and clicks between
// two slices feel immediate.
constexpr int ReadSliceMilliseconds = 50;
// The view learns of arrived rows this often: each time it repaints, which costs as much as a
// slice of reading.
constexpr int AnnounceMilliseconds = 500;

} // namespace

FlexGridModel::FlexGridModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_announcedRows(m_cells.rows())
    , m_alignments(size_t(m_cells.cols()), DefaultAlignment)
{
    m_reader.setInterval(0);
    connect(&m_reader, &QTimer::timeout, this, &FlexGridModel::readSlice);
}

int FlexGridModel::gridRows()
{
    readAll();
    return m_cells.rows();
}

void FlexGridModel::setGridRows(int rows)
{
    if (rows > m_cells.rows())
        readAll();
    else
        m_reader.stop();
    announceArrivedRows();
    const int held = m_cells.rows();
    if (rows > held) {
        beginInsertRows({}, held - 1, rows - 2);
        m_cells.setRows(rows);
        m_announcedRows = rows;
        endInsertRows();
    } else if (rows < held) {
        beginRemoveRows({}, rows - 1, held - 2);
        m_cells.setRows(rows);
        m_announcedRows = rows;
        endRemoveRows();
    }
}

void FlexGridModel::setGridCols(int cols)
{
    const int held = m_cells.cols();
    if (cols == held)
        return;
    if (cols > held)
        beginInsertColumns({}, held - 1, cols - 2);
    else
        beginRemoveColumns({}, cols - 1, held - 2);
    m_cells.setCols(cols);
    m_alignments.resize(size_t(cols), DefaultAlignment);
    if (cols > held)
        endInsertColumns();
    else
        endRemoveColumns();
}

void FlexGridModel::removeGridRow(int row)
{
    readAll();
    beginRemoveRows({}, row - 1, row - 1);
    m_cells.removeRow(row);
    m_announcedRows = m_cells.rows();
    endRemoveRows();
}

void FlexGridModel::setText(int row, int col, const QString& text)
{
    m_cells.setText(row, col, text);
    if (m_quiet || row >= m_announcedRows)
        return;
    if (row > 0 && col > 0) {
        const QModelIndex cell = createIndex(row - 1, col - 1);
        Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
    } else if (row == 0 && col > 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (row > 0) {
        Q_EMIT headerDataChanged(Qt::Vertical, row - 1, row - 1);
    }
}

void FlexGridModel::showRecords(std::unique_ptr<Recordset> records, int firstRow, GridCells::RecordText text,
                                const QString& procedure)
{
    readAll();
    m_readingProcedure = procedure;
    // The view learns of the new rows after the cells hold them (its row count is the one
    // announced); rows it still counts and the cells no longer hold show nothing meanwhile.
    try {
        m_cells.showRecords(std::move(records), firstRow, std::move(text));
    } catch (...) {
        announceArrivedRows();
        announceAll();
        throw;
    }
    announceArrivedRows();
    announceAll();
    m_sinceAnnounced.start();
    if (m_cells.isReading())
        m_reader.start();
}

void FlexGridModel::holdReading()
{
    m_reader.stop();
    m_held = true;
}

void FlexGridModel::resumeReading()
{
    if (!std::exchange(m_held, false))
        return;
    if (m_cells.isReading())
        m_reader.start();
}

void FlexGridModel::readSlice()
{
    bool more = false;
    reportErrors(m_readingProcedure, [&] { more = m_cells.readMore(ReadSliceMilliseconds); });
    if (more && !m_sinceAnnounced.hasExpired(AnnounceMilliseconds))
        return;
    announceArrivedRows();
    m_sinceAnnounced.start();
    if (!more) {
        m_reader.stop();
        // The types of computed columns are settled by the last row; their texts may follow.
        announceAll();
    }
}

int FlexGridModel::rowWithData(int data)
{
    const bool wasReading = m_cells.isReading();
    int row = 1;
    for (;; ++row) {
        if (row >= m_cells.rows() && m_cells.isReading())
            reportErrors(m_readingProcedure, [this] { m_cells.readMore(ReadSliceMilliseconds); });
        if (row >= m_cells.rows() || m_cells.rowData(row) == data)
            break;
    }
    // The view knows of the row found before it is made current.
    announceArrivedRows();
    if (wasReading && !m_cells.isReading())
        announceAll();
    return row < m_cells.rows() ? row : 0;
}

void FlexGridModel::readAll()
{
    if (!m_cells.isReading())
        return;
    m_reader.stop();
    reportErrors(m_readingProcedure, [this] { m_cells.readAll(); });
    announceArrivedRows();
    announceAll();
}

void FlexGridModel::announceArrivedRows()
{
    const int held = m_cells.rows();
    if (held > m_announcedRows) {
        beginInsertRows({}, m_announcedRows - 1, held - 2);
        m_announcedRows = held;
        endInsertRows();
    } else if (held < m_announcedRows) {
        beginRemoveRows({}, held - 1, m_announcedRows - 2);
        m_announcedRows = held;
        endRemoveRows();
    }
}

// The rows' texts change places, not the grid's cells: the current and selected cells stay where
// they are. Announced as a layout change, the view would keep every selected cell as a persistent
// index for it (the client table's column, 300,000 of them, some 30 MB), only to find it unmoved.
void FlexGridModel::sortRows(int firstRow, int col, bool descending)
{
    readAll();
    m_cells.sortRows(firstRow, col, descending);
    if (!m_quiet)
        announceAll();
}

void FlexGridModel::setColAlignment(int col, Qt::Alignment alignment)
{
    m_alignments[size_t(col)] = alignment;
    if (!m_quiet && col > 0 && m_announcedRows > 1)
        Q_EMIT dataChanged(createIndex(0, col - 1), createIndex(m_announcedRows - 2, col - 1),
                           {Qt::TextAlignmentRole});
}

void FlexGridModel::setQuiet(bool quiet)
{
    const bool wasQuiet = m_quiet;
    m_quiet = quiet;
    if (wasQuiet && !quiet)
        announceAll();
}

void FlexGridModel::announceAll()
{
    const int cols = m_cells.cols();
    if (m_announcedRows > 1 && cols > 1)
        Q_EMIT dataChanged(createIndex(0, 0), createIndex(m_announcedRows - 2, cols - 2));
    if (cols > 1)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, cols - 2);
    if (m_announcedRows > 1)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_announcedRows - 2);
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_announcedRows - 1;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cells.cols() - 1;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    if (row >= m_cells.rows())
        return {};
    if (role == Qt::DisplayRole) {
        // A cell that cannot be read (a document that is gone) shows nothing; the view has no
        // one to tell.
        try {
            return ShownText::bounded(text(row, col));
        } catch (const std::exception&) {
            return QString();
        }
    }
    if (role == Qt::TextAlignmentRole)
        return int(colAlignment(col) | Qt::AlignVCenter);
    return {};
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical && section + 1 >= m_cells.rows())
        return QString();
    try {
        return orientation == Qt::Horizontal ? text(0, section + 1) : text(section + 1, 0);
    } catch (const std::exception&) {
        return QString();
    }
}
