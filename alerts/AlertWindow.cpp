#include "AlertWindow.h"

#include "AlertRuleQuery.h"
#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/ShownText.h"
#include "core/Twips.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "ui/grids/CaptionHeader.h"
#include "ui/grids/ColumnWidths.h"
#include "ui/records/basTovaroAlerts.h"
#include "ui/records/basTovaroBinding.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"
#include "ui/windows/StandardIcons.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QScrollArea>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The alerts of one display, while it runs.
struct Display {
    QString table;
    QString recordID;
    QPointer<QWidget> owner;
};
Display g_display;

// The narrowest a grid of rows stands, its columns scrolled sideways within it.
constexpr int LeastRowsWidth = 120;

// The rows a rule found: as many of them in sight as the window shows (all when fewer), as wide
// as the window, its columns scrolled sideways within it.
class RowsGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    void setRowsShown(int rows)
    {
        if (std::exchange(m_rows, rows) != rows)
            updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int frame = 2 * frameWidth();
        const int shown = std::min(rowCount(), m_rows);
        const int rowsBar = rowCount() > shown ? verticalScrollBar()->sizeHint().width() : 0;
        const int columnsBar = columnsWidth() + frame + rowsBar > width ? horizontalScrollBar()->sizeHint().height() : 0;
        return horizontalHeader()->sizeHint().height() + shown * verticalHeader()->defaultSectionSize() + frame
            + columnsBar;
    }
    QSize sizeHint() const override
    {
        const int width = columnsWidth() + 2 * frameWidth()
            + (rowCount() > m_rows ? verticalScrollBar()->sizeHint().width() : 0);
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return {LeastRowsWidth, heightForWidth(LeastRowsWidth)}; }

private:
    int columnsWidth() const
    {
        int width = 0;
        for (int col = 0; col < columnCount(); ++col)
            width += columnWidth(col);
        return width;
    }

    int m_rows = AlertWindow::RowsShown;
};

AlertWindow* shownWindow()
{
    return qobject_cast<AlertWindow*>(Forms::find(QStringLiteral("AlertWindow")));
}

// The window that shows the record: the one that asked for the display, else the active child
// window of the main window, or the active window where there is none; null when none is known.
QWidget* ownerNow()
{
    if (QWidget* window = basTovaro::AlertsWindow())
        return window;
    if (QWidget* child = ChildWindows::Active())
        return child;
    QWidget* active = QApplication::activeWindow();
    return qobject_cast<AlertWindow*>(active) ? nullptr : active;
}

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* shown = new QLabel(text, parent);
    shown->setObjectName(QLatin1String(name));
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    return shown;
}

} // namespace

AlertWindow::AlertWindow()
    : QWidget(prompter().parentWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // Its size is where it is placed: see place().
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_person = label("person", QString(), this);
    QFont bold = m_person->font();
    bold.setBold(true);
    m_person->setFont(bold);
    m_tally = label("tally", QString(), this);
    m_tally->setWordWrap(false);
    m_tally->hide();
    auto* heading = new QHBoxLayout;
    heading->addWidget(m_person, 1);
    heading->addWidget(m_tally, 0, Qt::AlignTop);
    layout->addLayout(heading);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("alerts"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // As wide as the window: a rule's rows scroll sideways within their grid.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { showTally(); });
    m_list = new QWidget(m_scroll);
    // As tall as its alerts are at the window's width (not at the narrowest width of each text,
    // which the scroll area would make room for).
    m_list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_entries = new QVBoxLayout(m_list);
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->addStretch();
    m_scroll->setWidget(m_list);
    layout->addWidget(m_scroll, 1);

    auto* shortcut = new QShortcut(QKeySequence(Shortcut), this, this, [this] { goToOrBack(); }, Qt::ApplicationShortcut);
    Q_UNUSED(shortcut);
    if (QMdiArea* area = ChildWindows::Area())
        connect(area, &QMdiArea::subWindowActivated, this, [this] { ownerActivated(); });
}

AlertWindow::~AlertWindow()
{
    giveRoomBack();
}

void AlertWindow::begin(const QString& table, const QString& recordID)
{
    g_display = {table, recordID, ownerNow()};
    if (AlertWindow* window = shownWindow())
        window->start(table, recordID);
}

void AlertWindow::add(ShownAlert alert)
{
    AlertWindow* window = shownWindow();
    if (!window) {
        window = Forms::get<AlertWindow>();
        window->start(g_display.table, g_display.recordID);
    }
    window->append(std::move(alert));
}

void AlertWindow::end()
{
    AlertWindow* window = shownWindow();
    if (!window)
        return;
    if (window->m_stale)
        window->QWidget::close();
    else
        window->present();
}

void AlertWindow::showFound()
{
    AlertWindow* window = shownWindow();
    if (window && !window->m_stale)
        window->present();
}

void AlertWindow::noRecord()
{
    g_display = {};
    if (AlertWindow* window = shownWindow())
        window->QWidget::close();
}

void AlertWindow::start(const QString& table, const QString& recordID)
{
    m_table = table;
    m_recordID = recordID;
    follow(g_display.owner);
    m_stale = true;
    m_list->setEnabled(false);
    const QString name = ShownText::bounded(basDatabase::PersonName(table, recordID));
    setWindowTitle(QStringLiteral("Alerts (%1) - %2")
                       .arg(QKeySequence(Shortcut).toString(QKeySequence::NativeText),
                            name.isEmpty() ? QStringLiteral("%1 %2").arg(table, recordID) : name));
    m_person->setText(QStringLiteral("Record ID: %1    Name: %2").arg(recordID, name));
}

void AlertWindow::follow(QWidget* owner)
{
    if (!owner || owner == m_owner)
        return;
    disconnect(m_ownerGone);
    if (m_ownerFrame)
        m_ownerFrame->removeEventFilter(this);
    if (m_typingWindow)
        m_typingWindow->removeEventFilter(this);
    m_owner = owner;
    m_typingWindow = owner->window();
    m_ownerFrame = ChildWindows::Frame(owner);
    m_ownerFrame->installEventFilter(this);
    if (m_typingWindow != m_ownerFrame)
        m_typingWindow->installEventFilter(this);
    // Its record is no longer shown.
    m_ownerGone = connect(owner, &QObject::destroyed, this, [this] { QWidget::close(); });
}

void AlertWindow::append(ShownAlert alert)
{
    if (std::exchange(m_stale, false)) {
        while (m_entries->count() > 1) {
            QLayoutItem* item = m_entries->takeAt(0);
            delete item->widget();
            delete item;
        }
        m_count = 0;
        m_notices = 0;
        m_list->setEnabled(true);
        // Each record's alerts from their first.
        m_scroll->verticalScrollBar()->setValue(0);
        prompter().beep();
    }
    m_notices += alert.kind == ShownAlert::Kind::Notice ? 1 : 0;
    QWidget* shown = entry(alert);
    m_entries->insertWidget(m_count++, shown);
    showTally();
    m_placing.placed = false;
    // Now, not when the event loop comes round: the window's size counts it.
    shown->show();
    if (underMouse())
        letTextsBeSelected();
}

void AlertWindow::present()
{
    if (!isVisible())
        showBeside();
    else if (!m_placing.placed)
        ignoreErrors([this] { place(); });
}

void AlertWindow::showBeside()
{
    if (isVisible() || (m_owner && ChildWindows::Area() && ChildWindows::Active() != m_owner))
        return;
    ignoreErrors([this] { place(); });
    m_reached = false;
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    show();
}

QWidget* AlertWindow::entry(ShownAlert& alert)
{
    auto* frame = new QFrame(m_list);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(frame);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setVerticalSpacing(4);
    auto* icon = new QLabel(frame);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    if (alert.kind == ShownAlert::Kind::Notice) {
        // A notice is no alert: it says why a rule could not be checked, never as if it matched.
        frame->setObjectName(QStringLiteral("notice"));
        icon->setPixmap(StandardIcons::get(QStyle::SP_MessageBoxInformation).pixmap(size));
        QLabel* text = label("notice", alert.notice, frame);
        QFont italic = text->font();
        italic.setItalic(true);
        text->setFont(italic);
        layout->addWidget(text, 0, 1);
        return frame;
    }
    frame->setObjectName(alert.kind == ShownAlert::Kind::Manual ? QStringLiteral("manual") : QStringLiteral("rule"));
    icon->setPixmap(StandardIcons::get(QStyle::SP_MessageBoxWarning).pixmap(size));
    QLabel* subject = label("subject", ShownText::bounded(alert.subject), frame);
    QFont bold = subject->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    subject->setFont(bold);
    layout->addWidget(subject, 0, 1);
    int row = 1;
    if (!alert.description.isEmpty())
        layout->addWidget(label("description", ShownText::bounded(alert.description, TextLength), frame),
                          row++, 1);
    if (alert.rows) {
        QLabel* note = label("note", QString(), frame);
        layout->addWidget(rowsGrid(m_table, *alert.rows, note), row++, 0, 1, 2);
        if (!note->text().isEmpty())
            layout->addWidget(note, row++, 0, 1, 2);
        else
            delete note;
    }
    QLabel* created = label("createdOn",
                            (alert.kind == ShownAlert::Kind::Manual ? QStringLiteral("Alert created on ")
                                                                    : QStringLiteral("Alert rule created on "))
                                + alert.createdOn,
                            frame);
    created->setEnabled(false);
    layout->addWidget(created, row, 1);
    return frame;
}

QWidget* AlertWindow::rowsGrid(const QString& table, const Recordset& rs, QLabel* note)
{
    auto* grid = new RowsGrid(m_list);
    grid->setObjectName(QStringLiteral("rows"));
    auto* header = new CaptionHeader(Qt::Horizontal, grid);
    header->setSectionsClickable(true);
    header->setHighlightSections(true);
    grid->setHorizontalHeader(header);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setWordWrap(false);
    QStringList leftOut;
    reportErrors(QStringLiteral("AlertWindow.PopulateGrid"), [&] {
        const clsTableMaster& dictionary = basTovaro::TableMaster();
        // The record's key, which the rule's query carries, is not shown.
        std::vector<int> fields;
        QStringList captions;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            if (rs.field(i).name() == QLatin1String(AlertRuleQuery::KeyColumn))
                continue;
            fields.push_back(i);
            captions << rs.field(i).name();
        }
        // The columns are made with the header hidden, which the view then leaves unmeasured: it
        // would measure each column's number as its caption, before the captions are set.
        header->hide();
        grid->setColumnCount(int(fields.size()));
        grid->setHorizontalHeaderLabels(captions);
        header->show();
        ColumnWidths widths(grid->font(), captions);
        const int rows = std::min(rs.fetchedRows(), AlertRuleQuery::MaxRows);
        grid->setRowCount(rows);
        bool cut = false;
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < int(fields.size()); ++col) {
                const Field& field = rs.field(fields[size_t(col)]);
                // A long text is read by its start only.
                const QVariant value = rs.valueOfRow(row, fields[size_t(col)], TextLength);
                const QString whole = basTovaro::ShownText(value, field.type());
                const QString shown = ShownText::bounded(whole, TextLength);
                cut = cut || shown.size() != whole.size();
                // Empty for a column that is no field of the watched table: shown as it stands.
                const QString text = basTovaro::FormatValue(dictionary.GetFieldName(table, field.name()), shown);
                widths.fit(col, text, field);
                grid->setItem(row, col, new QTableWidgetItem(text));
            }
        }
        for (int col = 0; col < int(fields.size()); ++col)
            grid->setColumnWidth(col, Twips::toPixels(widths.twips(col)));
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        if (rs.fetchedRows() > AlertRuleQuery::MaxRows)
            leftOut << QStringLiteral("More than %1 rows were found; the first %1 are shown.")
                           .arg(english.toString(AlertRuleQuery::MaxRows));
        if (cut)
            leftOut << QStringLiteral("Texts longer than %1 characters are shown by their start and a \u2026 mark.")
                           .arg(english.toString(TextLength - 1));
    });
    note->setText(leftOut.join(QLatin1Char(' ')));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return grid;
}

void AlertWindow::setRowsShown(int rows)
{
    for (RowsGrid* grid : m_list->findChildren<RowsGrid*>())
        grid->setRowsShown(rows);
}

void AlertWindow::showTally()
{
    const int alerts = m_count - m_notices;
    QString tally = alerts == 1 ? QStringLiteral("1 alert") : QStringLiteral("%1 alerts").arg(alerts);
    if (m_notices > 0)
        tally += m_notices == 1 ? QStringLiteral(", 1 notice") : QStringLiteral(", %1 notices").arg(m_notices);
    m_tally->setText(tally);
    // Said where they are not all in sight.
    m_tally->setVisible(m_scroll->verticalScrollBar()->maximum() > 0);
}

void AlertWindow::hideEvent(QHideEvent* event)
{
    giveRoomBack();
    QWidget::hideEvent(event);
}

bool AlertWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The user moved or sized the window of the record (maximised it, say), or the main window:
    // the alerts move out of its way, once it is shown again with its fields where its new size
    // puts them. A main window sized anew may have room for them without the room it made.
    const bool moved =
        event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show;
    const bool mainWindow = watched == m_typingWindow && watched != m_ownerFrame;
    m_placing.mainResized = m_placing.mainResized || (mainWindow && event->type() == QEvent::Resize);
    if ((watched == m_ownerFrame || mainWindow) && moved && isVisible() && !std::exchange(m_placing.pending, true))
        QTimer::singleShot(0, this, [this] {
            m_placing.pending = false;
            if (!isVisible())
                return;
            if (std::exchange(m_placing.mainResized, false))
                giveRoomBack();
            ignoreErrors([this] { place(); });
        });
    return QWidget::eventFilter(watched, event);
}

bool AlertWindow::event(QEvent* event)
{
    // A window system that activates whatever it shows (the tests' offscreen one does) gets the
    // activation handed back, so that the keys stay with the window the user types in.
    if (event->type() == QEvent::WindowActivate && !m_reached && m_typingWindow && m_typingWindow != this)
        m_typingWindow->activateWindow();
    if (event->type() == QEvent::Enter)
        letTextsBeSelected();
    return QWidget::event(event);
}

void AlertWindow::letTextsBeSelected()
{
    // A selectable text is laid out as a document at every measure, which took the window longer
    // than all else it does to show: the texts become selectable once the mouse comes to them.
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (QLabel* shown : labels)
        if (shown->pixmap().isNull())
            shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void AlertWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_typingWindow)
            m_typingWindow->activateWindow();
        QWidget::close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AlertWindow::goToOrBack()
{
    if (isActiveWindow()) {
        m_reached = false;
        if (m_typingWindow)
            m_typingWindow->activateWindow();
        if (windowHandle())
            windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        return;
    }
    m_reached = true;
    if (windowHandle())
        windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    raise();
    activateWindow();
    m_scroll->setFocus();
}

void AlertWindow::ownerActivated()
{
    const QMdiArea* area = ChildWindows::Area();
    const QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    // Switching to the main window's other parts leaves no child active: nothing changes then.
    if (!active || !m_owner || m_stale)
        return;
    if (active->widget() != m_owner) {
        hide();
    } else if (!isVisible()) {
        ignoreErrors([this] { place(); });
        show();
    }
}
