#pragma once

#include <QToolBar>

class QAction;
class QComboBox;
class QLineEdit;

// The search bar: "Search for:" with the search text and its history, "Search on:" with the
// field list of the active window's kind, and the "Search" button. The data windows switch
// it on and off through the main window; the main window runs the searches it asks for.
class SearchBar final : public QToolBar {
    Q_OBJECT
public:
    explicit SearchBar(QWidget* parent = nullptr);

    void EnableSearchBar(bool vblnEnable);
    void SetFocus_SearchFor();

    // Remembers a searched text: newest first, each text once (case counts), with the
    // position "Search on:" has selected. A text already there keeps its place and position.
    void AddSearchForItem(const QString& text);
    // The field list of the active window's kind, "Last Name" selected.
    void PopulateSearchOn();

    void tbrToolBar2_ButtonClick(const QString& key);

    QComboBox* cboSearchFor() const { return m_searchFor; }
    QComboBox* cboSearchOn() const { return m_searchOn; }
    QAction* searchButton() const { return m_search; }

Q_SIGNALS:
    // The "Search" button or Enter in "Search for:".
    void searchRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cboSearchFor_Change();
    void cboSearchFor_Click(int index);
    void cboSearchOn_Click();
    void enableSearchButton();

    QLineEdit* m_searchForCaption;
    QComboBox* m_searchFor;
    QLineEdit* m_searchOnCaption;
    QComboBox* m_searchOn;
    QAction* m_search;
};
