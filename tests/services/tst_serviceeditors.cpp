// The food service, payment history and income and expense editors: dates, money boxes, the
// income and expense modes, the delete's texts and documents.
#include "ClientFixture.h"

#include "OpenedUrls.h"
#include "TypeAhead.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmFoodService.h"
#include "frmIncomeExpense.h"
#include "frmPaymentHistory.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/MoneyBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

// Adams (1) with the lists the editors offer.
qint64 household(ClientFixture& f)
{
    // The rows go in one at a time and in this order because tests write the keys as literals:
    // Groceries and both Rents are 1, Wages is 1, Child Support is 2 and Water is 2. A new entry
    // placed ahead of these would shift the keys and break the INSERT statements and the expected
    // values below.
    f.db.insert("INSERT INTO FoodServiceTypes (FoodServiceTypeDescription) VALUES ('Groceries')");
    f.db.insert("INSERT INTO PaymentTypes (PaymentTypeDescription) VALUES ('Rent')");
    f.db.insert("INSERT INTO IncomeSources (IncomeSourceDescription) VALUES ('Wages'), ('Child Support')");
    f.db.insert("INSERT INTO ExpenseCategories (ExpenseCategoryDescription) VALUES ('Rent'), ('Water')");
    return f.client("Adams", "Bob", "1 Elm St");
}

// Opens an editor for the owner's rows and returns it by its own type, so that a caller can use
// members RowEditor lacks, such as IncomeExpenseItemID. An empty key opens the window on a new
// row, any other key on that stored row.
template <typename Editor>
Editor* openOn(qint64 owner, const QString& key = QString(), const QString& table = QString())
{
    auto* window = Forms::get<Editor>();
    // The cast is tested at run time, so the same template serves the editors with one fixed
    // table: for them it yields null and the table argument is ignored.
    if (auto* chooser = dynamic_cast<ChoosesTable*>(static_cast<QWidget*>(window)))
        chooser->setTableName(table);
    // The table name has to be set before this call, because the window settles its table,
    // captions and list while it loads.
    window->Open(QString::number(owner), key);
    return window;
}

// Lets a data row pick the editor by name. Any name other than the first two opens the income and
// expense window, so a misspelt name in a data row does not fail here. The table reaches that
// window alone.
RowEditor* openEditor(const QString& name, qint64 owner, const QString& key = QString(), const QString& table = QString())
{
    if (name == "frmFoodService")
        return openOn<frmFoodService>(owner, key);
    if (name == "frmPaymentHistory")
        return openOn<frmPaymentHistory>(owner, key);
    return openOn<frmIncomeExpense>(owner, key, table);
}

// Joins title and text into one string for each message, in the order shown, so that one
// comparison checks the number, order, titles and wording together. An empty list means no box
// came up.
QStringList boxes(const FakePrompter& prompter)
{
    QStringList shown;
    for (const FakePrompter::Message& message : prompter.messages)
        shown << message.title + QStringLiteral(": ") + message.text;
    return shown;
}

// The food service and payment windows both name their date box dtpData_0, so one lookup serves
// the two.
DateBox* picker(QWidget* window)
{
    return ClientFixture::child<DateBox>(window, "dtpData_0");
}

// Keys typed one at a time into the box, each character as the keyboard gives it (a full-width
// digit too).
void typeKeys(QWidget* box, const QString& text)
{
    // The character travels as the event's text with no key code. QTest::keyClicks narrows each
    // character to Latin-1 first, which would lose a full-width digit such as U+FF11.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Gives the window the keyboard, so that leaving a box for another checks it.
void activate(QWidget* window)
{
    // Focus events reach a box only in the active window, and activation may come later than the
    // request, hence the wait. QVERIFY returns from the function it stands in without a value, so
    // this helper has to stay void.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

// Each test pairs with the _data slot of the same name, which QtTest finds by that suffix, and
// runs once for every row there. Each run builds its own ClientFixture, so the rows, queued
// answers and recorded messages of one run do not carry into the next and literal keys can be
// used.
class TestServiceEditors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new service row starts on today's date; a save refuses a later date and writes nothing.
    void futureDatesAreRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<int>("days"); // from today
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("saved");
        // The edits are "field=value" pairs, with list fields given by their text. They fill in
        // what the save needs, which leaves the date as the one thing it can refuse.
        const QStringList food{"FoodServiceTypeID=Groceries", "NumberOfBags=3"};
        const QStringList payment{"PaymentsTypeID=Rent", "AmountPaid=25"};
        QTest::newRow("food service today") << "frmFoodService" << food << 0 << "FoodService" << true;
        QTest::newRow("food service tomorrow") << "frmFoodService" << food << 1 << "FoodService" << false;
        QTest::newRow("food service last year") << "frmFoodService" << food << -365 << "FoodService" << true;
        QTest::newRow("payment today") << "frmPaymentHistory" << payment << 0 << "Payments" << true;
        QTest::newRow("payment tomorrow") << "frmPaymentHistory" << payment << 1 << "Payments" << false;
    }
    // Opens a new row, fills it, moves the date by the given number of days and saves. The row's
    // saved flag decides all the outcomes at once: the message, the row count, whether the window
    // still holds changes and the date stored.
    void futureDatesAreRefused()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, edits);
        QFETCH(int, days);
        QFETCH(QString, table);
        QFETCH(bool, saved);
        ClientFixture f;
        const qint64 adams = household(f);
        RowEditor* editor = openEditor(window, adams);
        // The starting date is the editor's own default, and must not count as an edit. Otherwise
        // an untouched new row would look changed.
        QCOMPARE(picker(editor)->date(), Clock::today());
        QVERIFY(!editor->DataChanged());

        ClientFixture::type(editor, edits);
        picker(editor)->setDate(Clock::today().addDays(days));
        editor->SaveCurrentRecord();

        // For the row "payment tomorrow" saved is false, so exactly one box is expected, the table
        // stays empty and DataChanged stays true: the user keeps the entries and can correct the
        // date.
        QCOMPARE(boxes(f.prompter), saved ? QStringList{} : QStringList{"Data Entry Error: Future date not allowed."});
        QCOMPARE(f.db.count(table), saved ? 1 : 0);
        QCOMPARE(editor->DataChanged(), !saved);
        // The date column is named after the service and not always after the table: Payments has
        // PaymentDate, FoodService has FoodServiceDate. Client 1 with a date of 2010-03-07 would
        // read "1 2010-03-07", which checks the owner and the date in one value.
        if (saved)
            QCOMPARE(firstColumn(f.db.connection(), QStringLiteral("SELECT ClientID & ' ' & Format$(%1Date, 'yyyy-mm-dd') FROM %2")
                                                        .arg(table == "Payments" ? "Payment" : "FoodService", table)),
                     QStringList{QStringLiteral("%1 %2").arg(adams).arg(Clock::today().addDays(days).toString(Qt::ISODate))});
    }

    // A service date typed key by key is stored as read, in any form the dates are read in; a
    // date before 1900 is refused with the range and nothing is stored.
    void serviceDatesTypedKeyByKey_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored"); // empty: refused
        const QStringList food{"FoodServiceTypeID=Groceries", "NumberOfBags=3"};
        const QStringList payment{"PaymentsTypeID=Rent", "AmountPaid=25"};
        QTest::newRow("payment, year first") << "frmPaymentHistory" << payment << "2010-03-07" << "2010-03-07";
        QTest::newRow("payment, dashes") << "frmPaymentHistory" << payment << "3-7-2010" << "2010-03-07";
        // The year is typed with four digits, so 0100 means the year 100. It has to be refused as
        // too early and not moved into a later century.
        QTest::newRow("payment in the year 100") << "frmPaymentHistory" << payment << "01/01/0100" << "";
        QTest::newRow("payment before 1900") << "frmPaymentHistory" << payment << "12/31/1899" << "";
        // Without separators the digits are read as month, day and year: 03, 07, 2010.
        QTest::newRow("food, digits only") << "frmFoodService" << food << "03072010" << "2010-03-07";
        QTest::newRow("food before 1900") << "frmFoodService" << food << "1899-12-31" << "";
    }
    // Fills the other fields first, then types the date into the focused date box and saves.
    // Unlike the test above, which sets the date from code, this one goes through the box's
    // reading of typed text.
    void serviceDatesTypedKeyByKey()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, edits);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        ClientFixture f;
        const qint64 adams = household(f);
        RowEditor* editor = openEditor(window, adams);
        // Typed keys go to the box with the focus, so the window must be active before the date
        // box is given it.
        activate(editor);
        ClientFixture::type(editor, edits);
        picker(editor)->setFocus(Qt::TabFocusReason);

        TypeAhead::type(keys + " Tab", 80, {});
        editor->SaveCurrentRecord();

        const QString table = window == "frmPaymentHistory" ? "Payments" : "FoodService";
        // Gives "[2010-03-07]" for a stored date. The brackets enclose the whole text, so a time
        // of day stored along with the date would make the comparison fail.
        const QString dates = QStringLiteral("SELECT '[' & %1Date & ']' FROM %2")
                                  .arg(table == "Payments" ? "Payment" : "FoodService", table);
        if (stored.isEmpty()) {
            const QString caption = table == "Payments" ? "Payment Date" : "Food Service Date";
            // A single message is expected for the typing and the save together. A second refusal
            // of the same date would make the list longer and fail the comparison.
            QCOMPARE(boxes(f.prompter),
                     QStringList{"Data Entry Error: " + caption + " must be a date from 01/01/1900 to 12/31/9999."});
            QCOMPARE(f.db.count(table), 0);
        } else {
            QCOMPARE(boxes(f.prompter), QStringList{});
            QCOMPARE(firstColumn(f.db.connection(), dates), QStringList{"[" + stored + "]"});
        }
    }

    // A new row left untouched is dropped: closing asks nothing and stores nothing.
    void untouchedNewRowIsNotStored()
    {
        ClientFixture f;
        const qint64 adams = household(f);
        for (const char* name : {"frmFoodService", "frmPaymentHistory", "frmIncomeExpense"}) {
            // The table name matters to the last of the three windows only. The other two ignore
            // it.
            RowEditor* editor = openEditor(QLatin1String(name), adams, QString(), "Income");
            editor->close();
        }
        QVERIFY(f.prompter.messages.isEmpty());
        // Counts cannot be negative, so a sum of zero proves that each of the three tables is
        // empty.
        QCOMPARE(f.db.count("FoodService") + f.db.count("Payments") + f.db.count("Income"), 0);
    }

    // What a money box shows as the user enters it, types or pastes, and leaves it for another
    // box; the display and the box's own changes mark nothing, typing does. A stored amount that
    // the entry rules refuse (an older version's) is shown as every window shows it and not
    // checked.
    void moneyBoxEntries_data()
    {
        QTest::addColumn<QString>("stored"); // AmountPaid of the row opened; empty: a new row
        QTest::addColumn<QString>("shown");  // what the box shows when the row is opened
        QTest::addColumn<QString>("typed");  // keys typed after entering; "paste:" text pasted
        QTest::addColumn<QString>("inside"); // what the box shows before leaving
        QTest::addColumn<QString>("left");   // what it shows after leaving
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("changed");
        // The box holds back no key, not even a second point or a letter. The text is judged when
        // the box is left, and stays as typed after the refusal.
        QTest::newRow("typed, every key taken") << "" << "" << "12.3.4-a" << "12.3.4-a" << "12.3.4-a"
                                                << QStringList{"Data Entry Error: Amount Paid must be numeric."} << true;
        QTest::newRow("stored 12.50, entered and left")
            << "12.5" << "$12.50" << "" << "12.50" << "$12.50" << QStringList{} << false;
        // Entering the box drops the dollar sign but keeps the thousands separator and both
        // decimals. Leaving it puts the sign back, and neither step counts as a change.
        QTest::newRow("stored 1234.5, entered and left")
            << "1234.5" << "$1,234.50" << "" << "1,234.50" << "$1,234.50" << QStringList{} << false;
        QTest::newRow("stored -25, entered and left")
            << "-25" << "-$25.00" << "" << "-25.00" << "-$25.00" << QStringList{} << false;
        // The third decimal stays visible in both forms. Showing $12.35 or $12.34 would hide what
        // is really stored.
        QTest::newRow("stored 12.345, entered and left")
            << "12.345" << "$12.345" << "" << "12.345" << "$12.345" << QStringList{} << false;
        // A negative amount is normally refused, but this one equals the amount already stored, so
        // it passes. It still counts as a change, and the box keeps "-25" and does not go back to
        // "-$25.00".
        QTest::newRow("stored -25, typed again as it stands") << "-25" << "-$25.00" << "paste:-25" << "-25" << "-25"
                                                               << QStringList{} << true;
        QTest::newRow("pasted letters")
            << "" << "" << "paste:abc" << "abc" << "abc" << QStringList{"Data Entry Error: Amount Paid must be numeric."}
            << true;
        // Leaving the box empty brings no message, although the amount paid is required. The
        // required check belongs to the save, as the row "paid emptied" of amountsAsSaved shows.
        QTest::newRow("emptied") << "12.5" << "$12.50" << "paste:" << "" << "" << QStringList{} << true;
    }
    // Follows one box through its three states: as opened, while it has the focus, and after the
    // focus has moved to the next amount. The save is not called, so any message comes from
    // leaving the box.
    void moneyBoxEntries()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, inside);
        QFETCH(QString, left);
        QFETCH(QStringList, messages);
        QFETCH(bool, changed);
        ClientFixture f;
        const qint64 adams = household(f);
        // An empty stored column leaves the key empty too, which opens a new row. Otherwise the
        // amount is inserted directly, past the editor's entry rules, which is how a negative or
        // three-decimal amount gets into the table.
        const QString key = stored.isEmpty()
                                ? QString()
                                : QString::number(f.db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, "
                                                              "AmountPaid) VALUES (?, '2011-03-01', 1, ?)",
                                                              {adams, stored.toDouble()}));
        auto* window = openOn<frmPaymentHistory>(adams, key);
        activate(window);
        auto* paid = ClientFixture::child<QLineEdit>(window, "txtData_2");
        QWidget* requested = ClientFixture::child(window, "txtData_3");
        QCOMPARE(paid->text(), shown);

        paid->setFocus(Qt::TabFocusReason);
        if (typed.startsWith("paste:")) {
            // Inserting replaces the selection, so the old text goes even when the new text is
            // empty: "paste:" alone leaves mid(6) empty and clears the box. The 6 is the length of
            // the prefix.
            paid->selectAll();
            paid->insert(typed.mid(6));
        } else {
            // With nothing to type no key is sent, and the run checks just entering and leaving.
            QTest::keyClicks(paid, typed);
        }
        QCOMPARE(paid->text(), inside);
        requested->setFocus(Qt::TabFocusReason);

        QCOMPARE(paid->text(), left);
        QCOMPARE(boxes(f.prompter), messages);
        // A refused entry returns the keyboard to the box it came from; an accepted one lets the
        // focus move on.
        QCOMPARE(paid->hasFocus(), !messages.isEmpty());
        QCOMPARE(window->DataChanged(), changed);
        // The main window's Save button has to follow DataChanged, so both are compared with the
        // same flag.
        QCOMPARE(f.main.buttons["Save"], changed);
    }

    // Every money box takes the keys as typed, over the amount that entering it selected, and
    // reads them with the money reader when it is left and again at the save: what it shows
    // after leaving is what the save stores, and a text that is no amount is refused with the
    // box's caption, as typed, and nothing of it stored. Pasted text takes the same checks.
    void moneyBoxTypings_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("entry"); // "paste:" text pasted, else keys typed
        QTest::addColumn<QString>("left");  // what the box shows after leaving it
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        // The four boxes that take money. Income and Expenses share one window and one field name,
        // so the table is kept with each to tell them apart.
        const struct {
            const char* window;
            const char* table;
            const char* field;
            const char* caption;
        } boxes[] = {{"frmPaymentHistory", "Payments", "AmountPaid", "Amount Paid"},
                     {"frmPaymentHistory", "Payments", "AmountRequested", "Amount Requested"},
                     {"frmIncomeExpense", "Income", "Amount", "Amount"},
                     {"frmIncomeExpense", "Expenses", "Amount", "Amount"}};
        // The endings begin with a space because the caption of the box is put in front: "Amount
        // Paid" with this one gives "Amount Paid cannot be negative."
        const QString negative = QStringLiteral(" cannot be negative.");
        const QString numeric = QStringLiteral(" must be numeric.");
        const QString decimals = QStringLiteral(" cannot have more than two decimal places.");
        // An empty refusal means the entry is accepted. Refused entries expect "10" in the table,
        // the amount the row was created with. The limit is tested from both sides: 99999999999.99
        // is stored, while 100000000000, one cent more, is refused.
        const struct {
            QString entry;
            QString left;
            QString refusal;
            const char* stored;
        } entries[] = {{"12,50", "12,50", numeric, "10"}, // a decimal comma is no grouped thousand
                       {"1,2,3", "1,2,3", numeric, "10"},
                       {"-25", "-25", negative, "10"},
                       {"1e9", "1e9", numeric, "10"},
                       {"abc", "abc", numeric, "10"},
                       {QStringLiteral("\uff11\uff12"), QStringLiteral("\uff11\uff12"), numeric, "10"}, // full-width
                       {"12.345", "12.345", decimals, "10"},
                       {"100000000000", "100000000000", " cannot be more than $99,999,999,999.99.", "10"},
                       {".5", "$0.50", QString(), "0.5"},
                       {"12.5", "$12.50", QString(), "12.5"},
                       {"0", "$0.00", QString(), "0"},
                       {"1,250", "$1,250.00", QString(), "1250"},
                       {"$1,234.50", "$1,234.50", QString(), "1234.5"},
                       {"99999999999.99", "$99,999,999,999.99", QString(), "99999999999.99"},
                       {"paste:-$25.00", "-$25.00", negative, "10"},
                       {"paste:1e9", "1e9", numeric, "10"},
                       {"paste: $1,234.50 ", "$1,234.50", QString(), "1234.5"}};
        // Crosses the 4 boxes with the 17 entries, 68 runs in all. The table is part of the row
        // name because the two Amount boxes would otherwise give the same names.
        for (const auto& box : boxes)
            for (const auto& entry : entries)
                QTest::addRow("%s %s %s", box.table, box.field, qPrintable(entry.entry))
                    << box.window << box.table + QStringLiteral(".") + box.field << box.caption << entry.entry
                    << entry.left << entry.refusal << entry.stored;
    }
    // Replaces the 10 in a stored row with the entry, leaves the box with Tab and then saves. The
    // result is checked after each of the two steps, since both must judge the text alike.
    void moneyBoxTypings()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, entry);
        QFETCH(QString, left);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        ClientFixture f;
        const qint64 adams = household(f);
        // Splits "Payments.AmountPaid" at the point into the table and the column.
        const QString table = field.section(QLatin1Char('.'), 0, 0);
        const QString column = field.section(QLatin1Char('.'), 1);
        // Every amount starts at 10, which serves twice: the box shows a known "10.00" to wait for
        // on entry, and a refused save is recognised by the 10 still in the table.
        const qint64 key =
            table == "Payments"
                ? f.db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid, AmountRequested) "
                              "VALUES (?, '2011-03-01', 1, 10, 10)",
                              {adams})
                : f.db.insert(QStringLiteral("INSERT INTO %1 (ClientID, %2, Amount) VALUES (?, 1, 10)")
                                  .arg(table, table == "Income" ? "IncomeSourceID" : "ExpenseCategoryID"),
                              {adams});
        RowEditor* editor = openEditor(window, adams, QString::number(key), table);
        activate(editor);
        auto* box = qobject_cast<QLineEdit*>(ClientFixture::control(editor, column));
        QVERIFY(box);

        // Entered as Tab enters it: the window selects the old amount, which the keys replace.
        box->setFocus(Qt::TabFocusReason);
        // The selection may be made after the focus event has returned, so the test waits for it.
        // Keys sent too early would be added to the old amount and not replace it.
        QVERIFY(QTest::qWaitFor([box] { return box->selectedText() == QLatin1String("10.00"); }));
        if (entry.startsWith("paste:")) {
            // Goes through the clipboard and Ctrl+V, so the box's own handling of a paste is
            // tested. The spaces around " $1,234.50 " are part of the entry and must be gone once
            // the box is left.
            QGuiApplication::clipboard()->setText(entry.mid(6));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeKeys(box, entry);
            // Shows that no key was dropped or altered on the way in, before leaving the box can
            // reformat the text.
            QCOMPARE(box->text(), entry);
        }
        QTest::keyClick(box, Qt::Key_Tab);

        const QStringList refused{QStringLiteral("Data Entry Error: ") + caption + refusal};
        QCOMPARE(boxes(f.prompter), refusal.isEmpty() ? QStringList{} : refused);
        QCOMPARE(box->text(), left);
        QCOMPARE(box->hasFocus(), !refusal.isEmpty());

        // Drops the message from leaving the box, so the next comparison counts what the save
        // shows by itself. A refused text has to be refused again there.
        f.prompter.clear();
        editor->SaveCurrentRecord();
        QCOMPARE(boxes(f.prompter), refusal.isEmpty() ? QStringList{} : refused);
        QCOMPARE(box->text(), left);
        QCOMPARE(firstColumn(f.db.connection(), QStringLiteral("SELECT %1 FROM %2").arg(column, table)),
                 QStringList{stored});
    }

    // An amount an older version stored (below zero, a fraction of a cent) shows as stored,
    // is passed through with Tab without a word and is saved unchanged beside the user's edits.
    void storedAmountsAreSavedUnchanged_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row"); // inserted for Adams (?)
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("stored");
        // The stored time of day, 14:30:00, is part of the check: saving a changed comment must
        // not cut the date down to midnight.
        QTest::newRow("payment") << "frmPaymentHistory" << "Payments"
                                 << "INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid, "
                                    "AmountRequested) VALUES (?, '2011-03-01 14:30:00', 1, -25, 12.345)"
                                 << QStringList{"$12.345", "-$25.00"} << QStringList{"Comments=first of the month"}
                                 << "AmountPaid & '|' & AmountRequested & '|' & Comments & '|' & CAST(PaymentDate AS TEXT)"
                                 << "-25|12.345|first of the month|2011-03-01 14:30:00";
        QTest::newRow("income") << "frmIncomeExpense" << "Income"
                                << "INSERT INTO Income (ClientID, IncomeSourceID, Amount) VALUES (?, 1, -25)"
                                << QStringList{"-$25.00"} << QStringList{"IncomeSourceID=Child Support"}
                                << "Amount & '|' & IncomeSourceID" << "-25|2";
        QTest::newRow("expense") << "frmIncomeExpense" << "Expenses"
                                 << "INSERT INTO Expenses (ClientID, ExpenseCategoryID, Amount) VALUES (?, 1, 12.345)"
                                 << QStringList{"$12.345"} << QStringList{"ExpenseCategoryID=Water"}
                                 << "Amount & '|' & ExpenseCategoryID" << "12.345|2";
    }
    // Works in two halves. Passing through the money boxes must leave the row unchanged and bring
    // no message; then one unrelated field is edited, so that the save really writes the row and
    // the odd amounts go through it.
    void storedAmountsAreSavedUnchanged()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, row);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, edits);
        QFETCH(QString, read);
        QFETCH(QString, stored);
        ClientFixture f;
        const qint64 adams = household(f);
        RowEditor* editor = openEditor(window, adams, QString::number(f.db.insert(row, {adams})), table);
        activate(editor);
        QStringList left;
        for (MoneyBox* box : editor->findChildren<MoneyBox*>()) {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Tab);
            left << box->text();
        }
        // The order in which findChildren returns the boxes is not what is tested, so the texts
        // are sorted. The dollar sign sorts before the minus, which is why "$12.345" stands before
        // "-$25.00" in the expected list.
        left.sort();
        QCOMPARE(left, shown);
        QCOMPARE(boxes(f.prompter), QStringList{});
        QVERIFY(!editor->DataChanged());

        ClientFixture::type(editor, edits);
        editor->SaveCurrentRecord();

        QCOMPARE(boxes(f.prompter), QStringList{});
        QCOMPARE(f.main.status, QStringLiteral("Record updated."));
        QCOMPARE(firstColumn(f.db.connection(), QStringLiteral("SELECT %1 FROM %2").arg(read, table)), QStringList{stored});
    }

    // The amounts are stored as money whatever their form; an emptied amount requested is Null,
    // an emptied amount paid is required.
    void amountsAsSaved_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("stored"); // AmountPaid/AmountRequested
        QTest::newRow("as shown") << QStringList{"AmountPaid=$1,234.50", "AmountRequested=2000"} << QStringList{}
                                  << "1234.5/2000";
        // Joining a Null with & adds nothing, so an emptied request reads as "10/".
        QTest::newRow("requested emptied, paid filled") << QStringList{"AmountRequested="} << QStringList{} << "10/";
        QTest::newRow("paid emptied") << QStringList{"AmountPaid="}
                                      << QStringList{"Required Field Empty: Amount Paid is required."} << "10/5";
        QTest::newRow("letters") << QStringList{"AmountRequested=$abc"}
                                 << QStringList{"Data Entry Error: Amount Requested must be numeric."} << "10/5";
    }
    // Edits a row holding 10 and 5 and saves at once. A refusal must leave both amounts as they
    // were, so the refused rows expect "10/5".
    void amountsAsSaved()
    {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        ClientFixture f;
        const qint64 adams = household(f);
        const qint64 key = f.db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid, "
                                       "AmountRequested) VALUES (?, '2011-03-01', 1, 10, 5)",
                                       {adams});
        auto* window = openOn<frmPaymentHistory>(adams, QString::number(key));
        ClientFixture::type(window, edits);

        window->SaveCurrentRecord();

        QCOMPARE(boxes(f.prompter), messages);
        QCOMPARE(firstColumn(f.db.connection(), "SELECT AmountPaid & '/' & AmountRequested FROM Payments"),
                 QStringList{stored});
    }

    // TableName chooses the table, captions, list and order when the window loads, letter for
    // letter; the delete names the item and the table as given.
    void incomeAndExpenseModes_data()
    {
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("rows"); // in navigation order: the list's text
        QTest::addColumn<QStringList>("deleteTitles");
        QTest::newRow("Income") << "Income" << "Add/Edit Income" << "Income Source"
                                << QStringList{"Wages", "Child Support"} << QStringList{"Wages", "Child Support"}
                                << QStringList{"Delete Income Item?", "Delete Income Item"};
        // The lower-case name is not the exact "Income", so the window opens in expense mode. The
        // delete titles still repeat the name as it was given.
        QTest::newRow("income") << "income" << "Add/Edit Expenses" << "Expense Category" << QStringList{"Rent", "Water"}
                                << QStringList{"Rent", "Water"}
                                << QStringList{"Delete income Item?", "Delete income Item"};
        QTest::newRow("Expenses") << "Expenses" << "Add/Edit Expenses" << "Expense Category"
                                  << QStringList{"Rent", "Water"} << QStringList{"Rent", "Water"}
                                  << QStringList{"Delete Expenses Item?", "Delete Expenses Item"};
    }
    // Fills both tables, so that a window reading or deleting from the wrong one is noticed. It
    // then checks the captions and list, walks the rows in order and deletes the one it stopped
    // on.
    void incomeAndExpenseModes()
    {
        QFETCH(QString, tableName);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(QStringList, list);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, deleteTitles);
        ClientFixture f;
        const qint64 adams = household(f);
        // Entered with the second entry of the list first: the rows come in the list's order.
        f.db.insert("INSERT INTO Income (ClientID, IncomeSourceID, Amount) VALUES (?, 2, 200), (?, 1, 500)", {adams, adams});
        f.db.insert("INSERT INTO Expenses (ClientID, ExpenseCategoryID, Amount) VALUES (?, 2, 30), (?, 1, 450)",
                    {adams, adams});
        auto* window = openOn<frmIncomeExpense>(adams, QString(), tableName);
        auto* source = ClientFixture::child<QComboBox>(window, "cboData_0");
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(ClientFixture::child<QLabel>(window, "lblLabels_0")->text(), label);
        QStringList entries;
        for (int i = 0; i < source->count(); ++i)
            entries << source->itemText(i);
        QCOMPARE(entries, list);

        // First and Next leave the window on the second row, so the delete below concerns rows[1].
        QStringList shown;
        ClientFixture::click(window, "cmdFirst");
        shown << source->currentText();
        ClientFixture::click(window, "cmdNext");
        shown << source->currentText();
        QCOMPARE(shown, rows);

        // The answer is queued beforehand, because the delete asks its question and goes on within
        // the same call.
        f.prompter.answers << Prompter::Yes;
        window->DeleteCurrentRecord();
        QCOMPARE(f.prompter.titles(), deleteTitles);
        QCOMPARE(f.prompter.texts(), (QStringList{QStringLiteral("Are you sure you want to delete '%1'?").arg(rows[1]),
                                                  QStringLiteral("'%1' deleted.").arg(rows[1])}));
        // Of the four rows inserted one is gone. With one row left in the mode's table, the other
        // table must still have its two.
        QCOMPARE(f.db.count("Income") + f.db.count("Expenses"), 3);
        // The caption tells the real mode where the name cannot: for "income" it ends in
        // "Expenses", and that is the table the row must have left.
        QCOMPARE(f.db.count(caption.endsWith("Income") ? "Income" : "Expenses"), 1);
    }

    // A new item is stored in the mode's table and read back by its key there.
    void newItemTakesTheKeyOfItsTable()
    {
        ClientFixture f;
        const qint64 adams = household(f);
        // Two rows in the other table make the keys differ: the first expense gets key 1, while
        // Income has already used 1 and 2. A key read from the wrong table would show in the next
        // checks.
        f.db.insert("INSERT INTO Income (ClientID, IncomeSourceID, Amount) VALUES (?, 1, 1), (?, 1, 2)", {adams, adams});
        auto* window = openOn<frmIncomeExpense>(adams, QString(), "Expenses");
        ClientFixture::type(window, {"ExpenseCategoryID=Water", "Amount=$45.00"});

        window->SaveCurrentRecord();

        QCOMPARE(f.main.status, QStringLiteral("Record added."));
        QCOMPARE(window->IncomeExpenseItemID(), QStringLiteral("1"));
        QCOMPARE(ClientFixture::status(window), QStringLiteral("Record: 1 of 1     ID: 1"));
        // For client 1 this reads "1/2/45": Water is category 2, and "$45.00" is stored as the
        // plain number.
        QCOMPARE(firstColumn(f.db.connection(), "SELECT ClientID & '/' & ExpenseCategoryID & '/' & Amount FROM Expenses"),
                 QStringList{QStringLiteral("%1/2/45").arg(adams)});
    }

    // The delete's boxes name a service by its date and type.
    void deleteNamesTheService_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("titles");
        // The date appears without leading zeros and with the month first, followed by the type's
        // text from the list.
        QTest::newRow("food service")
            << "frmFoodService"
            << QStringList{"Are you sure you want to delete food service item '3/14/2010 Groceries'?",
                           "Food service item '3/14/2010 Groceries' deleted."}
            << QStringList{"Delete Food Service Item?", "Delete Food Service Item"};
        QTest::newRow("payment") << "frmPaymentHistory"
                                 << QStringList{"Are you sure you want to delete payment item '3/14/2010 Rent'?",
                                                "Payment item '3/14/2010 Rent' deleted."}
                                 << QStringList{"Delete Payment Item?", "Delete Payment Item"};
    }
    // Both services exist for the same client and date, and just the one belonging to the opened
    // window may go. One row remaining over the two tables confirms that.
    void deleteNamesTheService()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, titles);
        ClientFixture f;
        const qint64 adams = household(f);
        const qint64 food = f.db.insert("INSERT INTO FoodService (ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags) "
                                        "VALUES (?, '2010-03-14', 1, 2)",
                                        {adams});
        const qint64 payment = f.db.insert("INSERT INTO Payments (ClientID, PaymentDate, PaymentsTypeID, AmountPaid) "
                                           "VALUES (?, '2010-03-14', 1, 20)",
                                           {adams});
        RowEditor* editor = openEditor(window, adams, QString::number(window == "frmFoodService" ? food : payment));
        f.prompter.answers << Prompter::Yes;

        editor->DeleteCurrentRecord();

        QCOMPARE(f.prompter.texts(), texts);
        QCOMPARE(f.prompter.titles(), titles);
        QCOMPARE(f.db.count("FoodService") + f.db.count("Payments"), 1);
        // With its only row deleted the window stands on a new row, which is counted as 1 of 1 but
        // has no ID yet.
        QCOMPARE(ClientFixture::status(editor), QStringLiteral("Record: 1 of 1     ID: "));
    }

    // A document is stored whole, whatever its size, and View opens the document of the row
    // shown, not another row's of the same name.
    void documentRoundTrip_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("8192 bytes") << 8192;
        QTest::newRow("8193 bytes") << 8193;
    }
    // Stores two documents of the same file name in two rows, then goes back to the first row and
    // views it. The file opened must hold the first row's bytes.
    void documentRoundTrip()
    {
        QFETCH(int, size);
        ClientFixture f;
        OpenedUrls desktop;
        const qint64 adams = household(f);
        const QByteArray first(size, 'a');
        // One byte longer and of another letter, so neither its length nor its contents can pass
        // for the first document. At size 0 the first is empty and this one is "b".
        const QByteArray second = QByteArray(size, 'b') + "b";
        auto* window = openOn<frmFoodService>(adams);
        for (const QByteArray& contents : {first, second}) {
            // The length names the folder, as in 8192/notes.bin and 8193/notes.bin, which keeps
            // the two files apart while their names stay equal.
            const QString path = f.env.path(QStringLiteral("%1/notes.bin").arg(contents.size()));
            // QFile creates the file but not its folder, so the folder has to exist before the
            // open.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
            // Closing writes out what is still buffered. The window reads the file through its
            // path, and must find it complete.
            file.close();
            ClientFixture::click(window, "cmdAdd");
            ClientFixture::type(window, {"FoodServiceTypeID=Groceries", "NumberOfBags=1"});
            // Queued before the click, because the button asks for a file name and takes this one
            // as the reply.
            f.prompter.fileNames << path;
            ClientFixture::click(window, "cmdGetDocument");
            window->SaveCurrentRecord();
        }
        // Finds the first document alone, as the second is one byte longer. For the empty document
        // this also shows that it was stored with length 0: the length of a Null is Null and would
        // not match.
        QCOMPARE(f.db.count("FoodService", "length(DocumentContents) = ?", {size}), 1);

        ClientFixture::click(window, "cmdFirst");
        ClientFixture::click(window, "cmdViewDocument");

        QCOMPARE(desktop.urls.size(), 1);
        QFile opened(desktop.urls[0].toLocalFile());
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(opened.readAll(), first);
        // The copy that is opened keeps the name of the original file, though the name is the same
        // in both rows.
        QCOMPARE(QFileInfo(opened).fileName(), QStringLiteral("notes.bin"));
        QVERIFY(f.prompter.messages.isEmpty());
    }
};

// Supplies main with a QApplication, which the widgets need. The class is declared in a source
// file, so the moc output has to be included after it.
QTEST_MAIN(TestServiceEditors)
#include "tst_serviceeditors.moc"
