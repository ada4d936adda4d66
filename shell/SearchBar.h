#pragma once

#include <QToolBar>

class QAction;
class QComboBox;
class QLineEdit;

// The search bar: "Search for:" with the search text and its history, "Search on:" with the
// field list of the active window's kind, and the "Search" button. The data windows switch
// it on and off through the main window.
class SearchBar final : public QToolBar {
    Q_OBJECT
public:
    explicit SearchBar(QWidget* parent = nullptr);

    void EnableSearchBar(bool vblnEnable);
    void SetFocus_SearchFor();

    QComboBox* cboSearchFor() const { return m_searchFor; }
    QComboBox* cboSearchOn() const { return m_searchOn; }
    QAction* searchButton() const { return m_search; }

private:
    QLineEdit* m_searchForCaption;
    QComboBox* m_searchFor;
    QLineEdit* m_searchOnCaption;
    QComboBox* m_searchOn;
    QAction* m_search;
};
