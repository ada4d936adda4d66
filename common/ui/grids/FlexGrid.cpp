/*
 * Lays a grid numbered from a fixed row 0 and column 0 over a Qt table view, whose own cells count
 * from 0 and whose headers stand for the fixed row and column. Calls check their row and column,
 * then pass them to the model or shift them by one for the view. Rows may still be arriving from a
 * recordset: checking a row beyond those held makes the model read the rest, and painting restarts
 * reading that was held back. Column widths are kept here in twips and pushed to the headers as
 * pixels. An event filter on the three viewports turns mouse events into grid positions, and the
 * palette is rewritten when the focus or the highlight mode changes.
 */
#include "ui/grids/FlexGrid.h"

#include "core/TovaroError.h"
#include "core/Twips.h"
#include "db/Recordset.h"
#include "ui/grids/CaptionHeader.h"
#include "ui/grids/FlexGridModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QSignalBlocker>

namespace {

constexpr int defaultColWidthTwips = 960;
// Added to the measured width of a caption or row number, so that the text does not fill its
// column edge to edge.
constexpr int captionMarginPixels = 8;

// A pixel beside a cell's text, as the designed column widths allow for, in place of the
// style's focus-frame room, which would cut an SSN in its 1000 twips.
class CellStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Qt's item drawing adds one pixel to this metric on either side of the text, so 0 here
        // leaves exactly that pixel.
        return metric == PM_FocusFrameHMargin ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

[[noreturn]] void outOfRange()
{
    throw TovaroError(381, QStringLiteral("Subscript out of range"));
}

// Without a mark the result is the empty alignment, which tests as false; setFormatString uses
// that to tell a plain caption from a marked one.
Qt::Alignment markAlignment(QChar mark)
{
    switch (mark.unicode()) {
    case '<': return Qt::AlignLeft;
    case '^': return Qt::AlignHCenter;
    case '>': return Qt::AlignRight;
    default: return {};
    }
}

// The fixed column: as wide as the grid's column 0 says and each row as high as the others, so
// that no text of it is measured. Qt measured up to 200 of them at each layout of a list, for a
// width the fixed column then set aside.
class RowHeader : public QHeaderView {
public:
    explicit RowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    QSize sectionSizeFromContents(int) const override { return {width(), defaultSectionSize()}; }
};

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new FlexGridModel(this))
    , m_colWidths(2, defaultColWidthTwips)
{
    // The designed column widths were measured in this font.
    setFont(QFont(QStringLiteral("Arial"), 8));
    auto* cellStyle = new CellStyle;
    // setStyle does not take ownership, so the grid becomes the style's parent and deletes it with
    // itself.
    cellStyle->setParent(this);
    setStyle(cellStyle);
    setHorizontalHeader(new CaptionHeader(Qt::Horizontal, this));
    auto* rowHeader = new RowHeader(this);
    // As the view's own row header, which shows the current row's number in bold.
    rowHeader->setHighlightSections(true);
    setVerticalHeader(rowHeader);
    // The view gets its selection model here, so the connections to selectionModel() further down
    // have to come after this call.
    setModel(m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    // Tab goes on to the next control, as from any other control; the arrow keys move the row.
    setTabKeyNavigation(false);

    QHeaderView* top = horizontalHeader();
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setHighlightSections(false);
    top->setSectionsClickable(false);
    QHeaderView* side = verticalHeader();
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setSectionsClickable(false);
    side->setDefaultAlignment(Qt::AlignCenter);
    side->setMinimumSectionSize(1);
    // The row height follows from the grid's font, which therefore has to be set before this line.
    side->setDefaultSectionSize(fontMetrics().height() + 4);
    for (int c = 0; c < 2; ++c)
        applyColWidth(c);

    // One action can raise both signals: moving the current row from 1 to 2 changes the current
    // cell and the selection, and selChange is then emitted twice. Its receivers must bear being
    // called again for the same state.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &FlexGrid::selChange);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &FlexGrid::selChange);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT rowDoubleClicked(index.row() + 1); });
    connect(side, &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { Q_EMIT rowDoubleClicked(section + 1); });
    connect(top, &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        // A double click beside the captions has section -1, which would otherwise be announced as
        // column 0.
        if (section >= 0)
            Q_EMIT headerDoubleClicked(section + 1);
    });
    // Mouse events go to the viewports, not to the grid or the headers themselves. The filter sees
    // them before the view acts on them, so mouseDown is emitted while the old row is still
    // current.
    for (QWidget* area : {viewport(), top->viewport(), side->viewport()})
        area->installEventFilter(this);
    applyHighlight();
}

int FlexGrid::rows() const
{
    // Although const to the caller, this finishes any reading still under way, and the view is
    // told of the rows that arrive.
    return m_model->gridRows();
}

void FlexGrid::setRows(int rows)
{
    if (rows < 1)
        outOfRange();
    // Growing the grid reads the remaining records first; a count no higher than the rows already
    // held stops the timed reading instead.
    m_model->setGridRows(rows);
}

int FlexGrid::cols() const
{
    return m_model->gridCols();
}

void FlexGrid::setCols(int cols)
{
    if (cols < 1)
        outOfRange();
    // Taken before the model changes, so that only added columns get their width applied: going
    // from 2 to 5 columns applies 2, 3 and 4. The model must grow first, as the header has no
    // sections for them until then. Columns cut off lose their width and come back with the
    // default.
    const int before = this->cols();
    m_model->setGridCols(cols);
    m_colWidths.resize(size_t(cols), defaultColWidthTwips);
    for (int c = before; c < cols; ++c)
        applyColWidth(c);
}

QString FlexGrid::textMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return m_model->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkRow(row);
    checkCol(col);
    m_model->setText(row, col, text);
}

int FlexGrid::rowData(int row) const
{
    checkRow(row);
    return m_model->rowData(row);
}

int FlexGrid::rowWithData(int data) const
{
    return m_model->rowWithData(data);
}

void FlexGrid::setRowData(int row, int data)
{
    checkRow(row);
    m_model->setRowData(row, data);
}

void FlexGrid::removeRow(int row)
{
    // The lower limit of 1 keeps the caption row from being removed.
    checkRow(row, 1);
    m_model->removeGridRow(row);
}

void FlexGrid::showRecords(std::unique_ptr<Recordset> records, GridCells::RecordText text, const QString& procedure)
{
    // This can start the model's read timer, so holdReading has to follow it. Records of an
    // earlier call that are still being read are read to their end first.
    m_model->showRecords(std::move(records), 1, std::move(text), procedure);
    // Read before the window first painted, the rest would keep its first screen waiting.
    if (!isVisible())
        m_model->holdReading();
}

void FlexGrid::sortRows(int col, Qt::SortOrder order)
{
    checkCol(col);
    m_model->sortRows(1, col, order == Qt::DescendingOrder);
}

void FlexGrid::setFormatString(const QString& format)
{
    // "|<Name|>ID" gives three entries: an empty caption for column 0, "Name" aligned left and
    // "ID" aligned right. An empty format still gives one entry, so setCols is never asked for 0
    // columns.
    const QStringList entries = format.split(QLatin1Char('|'));
    setCols(int(entries.size()));
    // The widths are fitted to the header font as it is now. A later setHeaderStyle does not refit
    // them, so bold captions need it called first.
    const QFontMetrics metrics(horizontalHeader()->font());
    for (int c = 0; c < entries.size(); ++c) {
        QString caption = entries[c];
        const Qt::Alignment mark = caption.isEmpty() ? Qt::Alignment() : markAlignment(caption[0]);
        // Only the first character counts as a mark: "<<A" is aligned left and keeps the caption
        // "<A".
        if (mark)
            caption.remove(0, 1);
        setColAlignment(c, mark ? mark : FlexGridModel::DefaultAlignment);
        setTextMatrix(0, c, caption);
        setColWidth(c, Twips::fromPixels(metrics.horizontalAdvance(caption) + captionMarginPixels));
    }
}

void FlexGrid::fitRowNumbers(int lastRow)
{
    const int needed =
        QFontMetrics(verticalHeader()->font()).horizontalAdvance(QString::number(lastRow)) + captionMarginPixels;
    if (needed > Twips::toPixels(colWidth(0)))
        setColWidth(0, Twips::fromPixels(needed));
}

int FlexGrid::colWidth(int col) const
{
    checkCol(col);
    return m_colWidths[size_t(col)];
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    // The twips are stored as given, so colWidth returns the same number and not one rounded to
    // pixels. A negative width becomes 0.
    m_colWidths[size_t(col)] = std::max(0, twips);
    applyColWidth(col);
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    checkCol(col);
    return m_model->colAlignment(col);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    checkCol(col);
    m_model->setColAlignment(col, alignment);
}

void FlexGrid::setHeaderStyle(bool bold, Qt::Alignment alignment)
{
    QFont font = horizontalHeader()->font();
    font.setBold(bold);
    horizontalHeader()->setFont(font);
    horizontalHeader()->setDefaultAlignment(alignment);
}

bool FlexGrid::headerBold() const
{
    return horizontalHeader()->font().bold();
}

Qt::Alignment FlexGrid::headerAlignment() const
{
    return horizontalHeader()->defaultAlignment();
}

int FlexGrid::row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void FlexGrid::setRow(int row)
{
    checkRow(row);
    // Row 0 is no cell of the view, and with column 0 alone there is no cell to make current;
    // either way both the current cell and the selection are dropped.
    if (row == 0 || cols() < 2) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(m_model->index(row - 1, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int FlexGrid::col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + 1 : 0;
}

void FlexGrid::selectColumn(int col)
{
    checkCol(col);
    // rows() reads every record still to come, so the selection reaches the real last row. With 5
    // grid rows, last is 4 and view rows 0 to 3 are selected.
    const int last = rows() - 1;
    if (col == 0 || last < 1)
        return;
    // NoUpdate moves the current cell without selecting it; the next call then replaces the whole
    // selection with the column's cells.
    selectionModel()->setCurrentIndex(m_model->index(0, col - 1), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(m_model->index(0, col - 1), m_model->index(last - 1, col - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

int FlexGrid::topRow() const
{
    // rowAt gives -1 when no row lies at the top edge, which becomes 0 here.
    const int top = rowAt(0);
    return top < 0 ? 0 : top + 1;
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row, 1);
    // The leftmost column shown, so that the rows scroll and the columns stay.
    scrollTo(m_model->index(row - 1, std::max(0, columnAt(0))), PositionAtTop);
}

bool FlexGrid::rowIsVisible(int row) const
{
    checkRow(row, 1);
    const QHeaderView* side = verticalHeader();
    // A row read since the view last learned of the rows comes after every row it shows.
    if (row - 1 >= side->count())
        return false;
    const int bottom = side->sectionViewportPosition(row - 1) + side->sectionSize(row - 1);
    const int headerHeight = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    // The room for rows is worked out from the grid's own height: 200 pixels with a frame of 1 and
    // a header of 20 leave 178, and a row ending at 178 still fits.
    return bottom <= height() - 2 * frameWidth() - headerHeight;
}

bool FlexGrid::lastRowIsVisible() const
{
    // The count includes row 0, so held - 1 is the last data row read so far. If that one does not
    // fit, no later row can, and the answer is known without reading the rest.
    const int held = m_model->rowsHeld();
    if (held > 1 && !rowIsVisible(held - 1))
        return false;
    return rowIsVisible(rows() - 1);
}

void FlexGrid::setHighlight(Highlight mode)
{
    m_highlight = mode;
    applyHighlight();
}

void FlexGrid::setRedraw(bool on)
{
    // Calls do not nest: a single setRedraw(true) ends the pause however often it was switched
    // off.
    if (on == m_redraw)
        return;
    m_redraw = on;
    // Leaving the quiet state makes the model announce all its cells at once, in place of the
    // single changes it kept back.
    m_model->setQuiet(!on);
    setUpdatesEnabled(on);
}

int FlexGrid::gridLineWidth()
{
    return Twips::fromPixels(1);
}

void FlexGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // Does nothing unless holdReading was called, so repeated paints cost nothing extra.
    m_model->resumeReading();
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    // A grid taking the focus keeps its current row, also when it has none: the view would
    // make its first cell current, as if the user had chosen the first row.
    const QModelIndex current = currentIndex();
    {
        // Blocks the selection model's signals while the view picks a first cell and it is taken
        // back, so no selChange is emitted for either step. The inner scope lifts the block before
        // the highlight is redone.
        const QSignalBlocker quiet(selectionModel());
        QTableView::focusInEvent(event);
        if (!current.isValid() && currentIndex().isValid())
            selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    applyHighlight();
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    applyHighlight();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    int row = -1;
    int col = -1;
    // Qt sends the second press of a double click as another event type, but its release as an
    // ordinary one: a double click gives mouseDown, mouseUp, mouseUp.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)
        && cellAt(watched, static_cast<QMouseEvent*>(event)->position().toPoint(), row, col)) {
        if (type == QEvent::MouseButtonPress)
            Q_EMIT mouseDown(row, col);
        else
            Q_EMIT mouseUp(row, col);
    }
    return QTableView::eventFilter(watched, event);
}

bool FlexGrid::cellAt(const QObject* viewport, const QPoint& point, int& row, int& col) const
{
    // Keeps -1 as it is; adding 1 to it would turn a point past the last row or column into the
    // header row or marker column.
    const auto plusOne = [](int index) { return index < 0 ? -1 : index + 1; };
    if (viewport == this->viewport()) {
        row = plusOne(rowAt(point.y()));
        col = plusOne(columnAt(point.x()));
    } else if (viewport == horizontalHeader()->viewport()) {
        row = 0;
        col = plusOne(horizontalHeader()->logicalIndexAt(point.x()));
    } else if (viewport == verticalHeader()->viewport()) {
        row = plusOne(verticalHeader()->logicalIndexAt(point.y()));
        col = 0;
    } else {
        return false;
    }
    return true;
}

void FlexGrid::checkRow(int row, int first) const
{
    // A row not read yet exists all the same.
    if (row >= m_model->rowsHeld())
        m_model->readAll();
    // Compared anew, since the reading above may have raised the count. A row that is far too high
    // thus costs a full read before it throws.
    if (row < first || row >= m_model->rowsHeld())
        outOfRange();
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= cols())
        outOfRange();
}

void FlexGrid::applyColWidth(int col)
{
    const int pixels = Twips::toPixels(m_colWidths[size_t(col)]);
    // Column 0 is the vertical header itself, so its width is the widget's; grid column 3 is
    // section 2 of the horizontal header.
    if (col == 0)
        verticalHeader()->setFixedWidth(pixels);
    else
        horizontalHeader()->resizeSection(col - 1, pixels);
}

// The selection shows in the palette's highlight colours, or in the plain cell colours when
// it is not to be seen.
void FlexGrid::applyHighlight()
{
    const bool shown = m_highlight == Highlight::Always
        || (m_highlight == Highlight::WithFocus && hasFocus());
    QPalette colours = palette();
    // The application's colours, not the grid's own: those were overwritten by earlier calls and
    // could not bring the highlight back.
    const QPalette standard = QApplication::palette(this);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        // A shown selection takes the active colours in both groups, so it looks the same when the
        // window is inactive. A hidden one takes each group's own base and text colours.
        colours.setColor(group, QPalette::Highlight,
                         shown ? standard.color(QPalette::Active, QPalette::Highlight)
                               : standard.color(group, QPalette::Base));
        colours.setColor(group, QPalette::HighlightedText,
                         shown ? standard.color(QPalette::Active, QPalette::HighlightedText)
                               : standard.color(group, QPalette::Text));
    }
    setPalette(colours);
}
