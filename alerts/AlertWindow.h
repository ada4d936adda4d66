#pragma once

#include "AlertPlacement.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class Recordset;

// One alert of the record shown, as the alert window lists it.
struct ShownAlert {
    enum class Kind {
        Manual, // the record's manual alert
        Rule,   // a rule that found the record, with the rows it found
        Notice, // a rule that could not be checked: no alert, but why not
    };
    Kind kind = Kind::Manual;
    QString subject;
    QString description;
    QString createdOn;               // in the program's date form
    std::unique_ptr<Recordset> rows; // what a rule found
    QString notice;                  // a notice's text
};

// "Alerts": every alert of the record shown, its manual alert and each rule that found it with
// the rows it found (at least three of them in sight, their columns scrolled sideways within
// their grid), together in one window that stays beside the window the user works in, over
// none of its fields, labels and buttons nor the main window's menus and bars, placed again
// when either window moves or is sized. Where the screen has no room for every alert it scrolls
// them, from the first for each record, and says how many there are ("4 alerts"). It takes no
// key until the user goes to it with F12 (its title says so); Esc closes it, and F12 there goes
// back. The display of another record replaces what it lists; it follows the window that
// showed the record: hidden while another child window is active, closed with it.
class AlertWindow : public QWidget {
    Q_OBJECT
public:
    // The key that goes to the window and back.
    static constexpr Qt::Key Shortcut = Qt::Key_F12;
    // An alert's description and each text of its rows are shown by their first characters, the
    // "…" mark included: a page of text, which the window lays out at once.
    static constexpr qsizetype TextLength = 2000;
    // The rows of a rule's grid in sight, where the screen has the room, and at least.
    static constexpr int RowsShown = 6;
    static constexpr int LeastRowsShown = 3;

    AlertWindow();
    ~AlertWindow() override;

    // A display of the record begins: the window stands for it from now on. What it listed for
    // the record before is greyed until the first alert of this one replaces it, or end() finds
    // none and closes it.
    static void begin(const QString& table, const QString& recordID);
    // Lists the alert; the window shows it at showFound() or end().
    static void add(ShownAlert alert);
    // Shows what the display found so far, placed for it.
    static void showFound();
    static void end();
    // No record is shown: the window closes.
    static void noRecord();

    // The record it lists the alerts of.
    QString recordID() const { return m_recordID; }
    QString tableName() const { return m_table; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void start(const QString& table, const QString& recordID);
    void append(ShownAlert alert);
    QWidget* entry(ShownAlert& alert);
    QWidget* rowsGrid(const QString& table, const Recordset& rows, QLabel* note);
    // The rows in sight of each rule's grid.
    void setRowsShown(int rows);
    // How many alerts there are, said where they are not all in sight.
    void showTally();
    // Shows it, placed, unless it is up or the window of the record is not the active one.
    void showBeside();
    // Shows it, or places it again for alerts added since it was placed.
    void present();
    void letTextsBeSelected();

    // What covers a place the window may stand at, besides the main window's menus, toolbars,
    // view bar and status bar.
    enum class Cover {
        Windows, // every child window, the window of the record included
        Fields,  // the other child windows, and the fields, labels and buttons of that window
        Window,  // the window of the record
    };
    // Where it stands (see AlertPlacement): every alert in sight over no window, else between the
    // fields, labels and buttons of the window of the record, else in room the main window makes
    // beside its child windows (scrolled there where they are taller), else with its title cut;
    // else as much as there is room for, the alerts scrolled, over no window, between the fields,
    // and at last over windows behind.
    void place();
    std::optional<AlertPlacement::Placed> choose(const QRect& screen);
    // Its sizes with every alert in sight at `widths`: each rule's rows as many as it shows where
    // the screen has the room, then at least.
    std::vector<AlertPlacement::Wanted> wholeSizes(const QList<int>& widths);
    // Its size at `width` with every alert in sight and `rows` of each rule's.
    QSize sizeAt(int width, int rows);
    // The widths it is tried at with its title whole, from as wide as its rows ask.
    QList<int> widths();
    AlertPlacement::Room room(const QRect& screen, Cover cover);
    // Where the window of the record stands on the screen, its frame included.
    QRect nearRect() const;
    // Asks the main window for room beside its child windows (or for it again, the windows
    // fitted anew); false when it has none.
    bool makeRoom(int wanted);
    void giveRoomBack();
    void goToOrBack();
    void ownerActivated();
    void follow(QWidget* owner);

    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_entries;
    QLabel* m_person;
    QLabel* m_tally;
    QString m_table;
    QString m_recordID;
    QPointer<QWidget> m_owner;        // the window that shows the record
    QPointer<QWidget> m_typingWindow; // the top-level window the keys go to
    QPointer<QWidget> m_ownerFrame;   // what carries the owner's place: its subwindow, or itself
    QMetaObject::Connection m_ownerGone;
    int m_count = 0;   // entries listed
    int m_notices = 0; // of them notices
    bool m_stale = false; // it still lists the record shown before
    bool m_reached = false; // the user went to it

    // Its place, and what placing it keeps between placings.
    struct Placing {
        QMargins frame;           // its frame beside its contents, as the window system drew it last
        QRect room;               // the room the main window made for it, on the screen; null for none
        bool placed = false;      // placed for every alert it lists
        bool pending = false;     // to be placed again once the window of the record is shown
        bool mainResized = false; // and the room made given back first
    };
    Placing m_placing;
};
