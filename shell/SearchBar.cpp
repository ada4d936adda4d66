#include "SearchBar.h"

#include "ShellIcons.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/Twips.h"
#include "query/RecordSearch.h"
#include "ui/windows/ChildWindows.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

namespace {

constexpr int lastNamePosition = 1;

QLineEdit* caption(const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(text) + 2 * box->fontMetrics().averageCharWidth());
    box->setStyleSheet(QStringLiteral("background: palette(button);"));
    return box;
}

// A drop-down list that runs a step each time it is opened, before it shows.
class DropDownList final : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> dropDown;

    void showPopup() override
    {
        if (dropDown)
            dropDown();
        QComboBox::showPopup();
    }
};

void setUp(QComboBox* box, const QString& toolTip, int widthTwips)
{
    box->setToolTip(toolTip);
    box->setFixedWidth(Twips::toPixels(widthTwips));
}

} // namespace

SearchBar::SearchBar(QWidget* parent)
    : QToolBar(parent)
    , m_searchForCaption(caption(QStringLiteral("Search for:"), this))
    , m_searchFor(new QComboBox(this))
    , m_searchOnCaption(caption(QStringLiteral("Search on:"), this))
    , m_searchOn(new DropDownList(this))
{
    setObjectName(QStringLiteral("tbrToolBar2"));
    setWindowTitle(QStringLiteral("Search Bar"));
    setMovable(false);
    setIconSize(QSize(16, 16));
    m_searchForCaption->setObjectName(QStringLiteral("txtSearchForCaption"));
    m_searchFor->setObjectName(QStringLiteral("cboSearchFor"));
    m_searchOnCaption->setObjectName(QStringLiteral("txtSearchOnCaption"));
    m_searchOn->setObjectName(QStringLiteral("cboSearchOn"));
    setUp(m_searchFor, QStringLiteral("Enter the item to search for here."), 3300);
    setUp(m_searchOn, QStringLiteral("Select the field to search on here."), 3300);

    // The history is kept by AddSearchForItem alone: Qt neither adds the text on Enter nor
    // completes it from the history while the user types.
    m_searchFor->setEditable(true);
    m_searchFor->setInsertPolicy(QComboBox::NoInsert);
    m_searchFor->setCompleter(nullptr);
    // Qt picks the history entry equal to the typed text when the text box loses the focus (as
    // to the search's own messages) or takes Enter, which brought back the entry's field: an
    // entry's field applies only when the user picks the entry from the list.
    disconnect(m_searchFor->lineEdit(), &QLineEdit::editingFinished, m_searchFor, nullptr);
    // The combo box holds the focus and hands the keys to its text box directly, past any
    // filter of the text box's own.
    m_searchFor->installEventFilter(this);
    static_cast<DropDownList*>(m_searchOn)->dropDown = [this] { PopulateSearchOn(); };

    addWidget(m_searchForCaption);
    addWidget(m_searchFor);
    addWidget(m_searchOnCaption);
    addWidget(m_searchOn);
    m_search = addAction(ShellIcons::toolbarIcon(QStringLiteral("Search")), QStringLiteral("Search"));
    m_search->setToolTip(QStringLiteral("Click this button to start the search."));
    m_search->setEnabled(false);

    connect(m_searchFor, &QComboBox::editTextChanged, this, [this] { cboSearchFor_Change(); });
    connect(m_searchFor, &QComboBox::activated, this, [this](int index) { cboSearchFor_Click(index); });
    connect(m_searchOn, &QComboBox::currentIndexChanged, this, [this] { cboSearchOn_Click(); });
    connect(m_search, &QAction::triggered, this,
            [this] { tbrToolBar2_ButtonClick(QStringLiteral("Search")); });
}

void SearchBar::EnableSearchBar(bool vblnEnable)
{
    m_searchForCaption->setEnabled(vblnEnable);
    m_searchFor->setEditText(QString());
    m_searchFor->setEnabled(vblnEnable);
    m_searchOnCaption->setEnabled(vblnEnable);
    if (vblnEnable)
        ignoreErrors([this] { PopulateSearchOn(); });
    else
        m_searchOn->clear();
    m_searchOn->setEnabled(vblnEnable);
    if (vblnEnable)
        enableSearchButton();
    else
        m_search->setEnabled(false);
}

void SearchBar::SetFocus_SearchFor()
{
    m_searchFor->setFocus();
}

void SearchBar::AddSearchForItem(const QString& text)
{
    reportErrors(QStringLiteral("frmMain.AddSearchForItem"), [&] {
        for (int i = 0; i < m_searchFor->count(); ++i)
            if (m_searchFor->itemText(i) == text)
                return;
        m_searchFor->insertItem(0, text, m_searchOn->currentIndex());
    });
}

void SearchBar::PopulateSearchOn()
{
    const QStringList fields =
        RecordSearch::Fields(RecordSearch::ForWindow(ChildWindows::ActiveName()));
    m_searchOn->clear();
    m_searchOn->addItems(fields);
    m_searchOn->setCurrentIndex(lastNamePosition);
}

void SearchBar::tbrToolBar2_ButtonClick(const QString& key)
{
    if (key == QLatin1String("Search"))
        Q_EMIT searchRequested();
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_searchFor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter searches even with an empty text; only the button waits for both texts.
            Q_EMIT searchRequested();
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

void SearchBar::cboSearchFor_Change()
{
    reportErrors(QStringLiteral("frmMain.cboSearchFor_Change"), [this] { enableSearchButton(); });
}

// A history entry brings back the field position it was searched on.
void SearchBar::cboSearchFor_Click(int index)
{
    reportErrors(QStringLiteral("frmMain.cboSearchFor_Click"), [&] {
        const int position = m_searchFor->itemData(index).toInt();
        if (position < 0 || position >= m_searchOn->count())
            throw TovaroError(380, QStringLiteral("Invalid property value"));
        m_searchOn->setCurrentIndex(position);
        enableSearchButton();
    });
}

void SearchBar::cboSearchOn_Click()
{
    reportErrors(QStringLiteral("frmMain.cboSearchOn_Click"), [this] { enableSearchButton(); });
}

void SearchBar::enableSearchButton()
{
    m_search->setEnabled(!m_searchFor->currentText().isEmpty() && !m_searchOn->currentText().isEmpty());
}
