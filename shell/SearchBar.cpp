#include "SearchBar.h"

#include "ShellIcons.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int twipsPerPixel = 15;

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

QComboBox* combo(bool editable, const QString& toolTip, int widthTwips, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(editable);
    box->setToolTip(toolTip);
    box->setFixedWidth(widthTwips / twipsPerPixel);
    return box;
}

} // namespace

SearchBar::SearchBar(QWidget* parent)
    : QToolBar(parent)
    , m_searchForCaption(caption(QStringLiteral("Search for:"), this))
    , m_searchFor(combo(true, QStringLiteral("Enter the item to search for here."), 3300, this))
    , m_searchOnCaption(caption(QStringLiteral("Search on:"), this))
    , m_searchOn(combo(false, QStringLiteral("Select the field to search on here."), 3300, this))
{
    setObjectName(QStringLiteral("tbrToolBar2"));
    setWindowTitle(QStringLiteral("Search Bar"));
    setMovable(false);
    setIconSize(QSize(16, 16));
    m_searchForCaption->setObjectName(QStringLiteral("txtSearchForCaption"));
    m_searchFor->setObjectName(QStringLiteral("cboSearchFor"));
    m_searchOnCaption->setObjectName(QStringLiteral("txtSearchOnCaption"));
    m_searchOn->setObjectName(QStringLiteral("cboSearchOn"));
    addWidget(m_searchForCaption);
    addWidget(m_searchFor);
    addWidget(m_searchOnCaption);
    addWidget(m_searchOn);
    m_search = addAction(ShellIcons::toolbarIcon(QStringLiteral("Search")), QStringLiteral("Search"));
    m_search->setToolTip(QStringLiteral("Click this button to start the search."));
    m_search->setEnabled(false);
}

void SearchBar::EnableSearchBar(bool vblnEnable)
{
    m_searchForCaption->setEnabled(vblnEnable);
    m_searchFor->setEditText(QString());
    m_searchFor->setEnabled(vblnEnable);
    m_searchOnCaption->setEnabled(vblnEnable);
    if (!vblnEnable)
        m_searchOn->clear();
    m_searchOn->setEnabled(vblnEnable);
    m_search->setEnabled(vblnEnable && !m_searchFor->currentText().isEmpty()
                         && !m_searchOn->currentText().isEmpty());
}

void SearchBar::SetFocus_SearchFor()
{
    m_searchFor->setFocus();
}
