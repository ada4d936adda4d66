/*
 * Drives the report criteria dialogs the way a user would and checks what they show and what they
 * hand back. A test builds a World, makes a dialog by class name or directly, sets properties
 * through the contract interfaces, shows it, works its controls by object name, and reads the
 * results after OK or Cancel has hidden it. Properties go in before show(), because the dialog
 * takes its starting state from them. Messages are collected by the fake prompter, so no box waits
 * for an answer. Expected dates rest on a today of 3/5/2011 unless a test sets the clock. The
 * slots share one process, so dates kept by frmReportByClientAndDate pass from one test to the
 * next.
 */
#include "FakePrompter.h"
#include "TestEnvironment.h"
#include "core/Clock.h"
#include "core/basErrorHandler.h"
#include "frmReportBy.h"
#include "frmReportByClientAndDate.h"
#include "frmReportByClientsServedAndDate.h"
#include "frmReportByDate.h"
#include "frmReportByDateAndExport.h"
#include "frmReportByGrouped.h"
#include "ui/controls/DateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace CriteriaContract;

namespace {

// What a date entry that is no date is told, after its caption.
const QString NotADate = QStringLiteral(" is not a valid date. Type the date as month/day/year, for example 3/7/1961.");

// Builds the dialog of that class name, without a parent; the caller owns it through the returned
// pointer.
std::unique_ptr<QDialog> make(const QString& name)
{
    // The table holds factories rather than dialogs, so only the one asked for is constructed.
    const QHash<QString, std::function<QDialog*()>> dialogs = {
        {"frmReportBy", [] { return new frmReportBy; }},
        {"frmReportByGrouped", [] { return new frmReportByGrouped; }},
        {"frmReportByClientAndDate", [] { return new frmReportByClientAndDate; }},
        {"frmReportByDate", [] { return new frmReportByDate; }},
        {"frmReportByDateAndExport", [] { return new frmReportByDateAndExport; }},
        {"frmReportByClientsServedAndDate", [] { return new frmReportByClientsServedAndDate; }},
    };
    // A misspelt name stops the whole run here. Without this check value() would give an empty
    // function, and calling it would throw.
    if (!dialogs.contains(name))
        qFatal("no dialog %s", qPrintable(name));
    return std::unique_ptr<QDialog>(dialogs.value(name)());
}

// Finds a control by object name at any depth below the dialog. The type must match too: a name
// that belongs to another class of widget counts as not found. The dialog keeps ownership, so the
// pointer is good only while the dialog lives.
template <typename T>
T* control(const QWidget& dialog, const QString& name)
{
    T* found = dialog.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Views a dialog through one of the contract interfaces. The cast is made at run time because it
// may have to cross from the QDialog base to another base of the same object, which static_cast
// cannot do. The reference is to the dialog itself and ends with it.
template <typename Kind>
Kind& as(QDialog& dialog)
{
    auto* kind = dynamic_cast<Kind*>(&dialog);
    if (!kind)
        qFatal("%s is not of the kind asked for", qPrintable(dialog.objectName()));
    return *kind;
}

// Reads the flag that tells OK from every way of cancelling; it is asked after the dialog has
// hidden.
bool okPressed(QDialog& dialog)
{
    return as<Confirmed>(dialog).OKPressed();
}

// click() presses the button without moving the keyboard focus to it, so a text being typed in a
// picker is not left by it. typedDates() needs that step and sends a mouse click instead.
void clickOK(QDialog& dialog)
{
    control<QPushButton>(dialog, "cmdOK")->click();
}

// Gives the object name of the first checked radio button inside the box, or an empty string if
// none is checked. Pass the group box, not the dialog: frmReportByGrouped has two groups, each
// with a checked option of its own.
QString checkedOption(const QWidget& box)
{
    for (const QRadioButton* option : box.findChildren<QRadioButton*>())
        if (option->isChecked())
            return option->objectName();
    return {};
}

QString rangeShown(const QDialog& dialog)
{
    return control<QComboBox>(dialog, "cboDateRange")->currentText();
}

// The two picker dates, start first, written without leading zeros: 29 February 2012 reads
// "2/29/2012". Comparing the pair as one list also catches start and end being swapped.
QStringList pickerDates(const QDialog& dialog)
{
    return {control<DateBox>(dialog, "dtpStartDate")->date().toString("M/d/yyyy"),
            control<DateBox>(dialog, "dtpEndDate")->date().toString("M/d/yyyy")};
}

// The user picks an entry of the named date ranges.
void pickRange(QDialog& dialog, const QString& name)
{
    auto* list = control<QComboBox>(dialog, "cboDateRange");
    const int index = list->findText(name);
    // findText() answers -1 for an entry that is not in the list; passed on, it would clear the
    // selection instead of failing.
    if (index < 0)
        qFatal("no range %s", qPrintable(name));
    list->setCurrentIndex(index);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so it is
    // sent by hand to run what a real pick would run.
    Q_EMIT list->activated(index);
}

// The dialogs that presetDates() casts to DateRange; a name added here must implement that
// interface, or as() stops the run.
const char* const dateDialogs[] = {"frmReportByClientAndDate", "frmReportByDate", "frmReportByDateAndExport",
                                   "frmReportByClientsServedAndDate"};

} // namespace

// The six criteria dialogs: what they show from the properties set before they load, what
// OK and Cancel hand back, and the date range list with its pickers.
class TestCriteriaDialogs : public QObject {
    Q_OBJECT

    struct World {
        // Declared before the prompter, so it is set up first and torn down last.
        TestEnvironment env;
        FakePrompter prompter;
        // The body runs once both members exist, so the log folder is already there. A World must
        // come before any dialog in a test, so that errors and messages from the dialog's
        // construction land in it as well.
        World() { basErrorHandler::SetLogFolder(env.folder()); }
    };

private Q_SLOTS:
    // Captions speak of the form type, except the middle option and the tooltips; the option
    // selected follows ReportType; without a window to report from the choice is disabled (and
    // the dated dialog resets it to all); OK hands back the option that stands.
    void recordsToReport_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("formType");
        QTest::addColumn<int>("reportType");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("result");
        // Fixes the order and types of the columns for the rows below. A plain C string streamed
        // into a row is stored as a QString, which is the type the columns declare.
        auto row = [](const char* tag, const char* dialog, const char* formType, int reportType, bool prompt,
                      const char* title, const char* selected, bool enabled, int result) {
            QTest::newRow(tag) << dialog << formType << reportType << prompt << title << selected << enabled << result;
        };
        row("volunteer detail, current record", "frmReportBy", "Volunteer", 2, true, "Select Volunteers To Report",
            "optCurrent", true, 2);
        // Code 7 is none of 0, 1 and 2: it selects the record set option, and OK gives back 1, not
        // the 7 that was set.
        row("any other code is the record set", "frmReportBy", "Client", 7, true, "Select Clients To Report",
            "optCurrentRecordset", true, 1);
        row("list without a client window", "frmReportByGrouped", "Client", 0, false, "Select Clients To Report",
            "optAll", false, 0);
        // Disabling the choice does not change it here: code 1 keeps its option checked and comes
        // back as 1.
        row("list without a window keeps the code", "frmReportByGrouped", "Client", 1, false,
            "Select Clients To Report", "optCurrentRecordset", false, 1);
        // The same situation in the dated dialog ends differently: code 2 is dropped, "All" is
        // checked and OK gives back 0.
        row("dated, without a window: all", "frmReportByClientAndDate", "Client", 2, false,
            "Select Clients and Dates To Report", "optAll", false, 0);
        row("dated, volunteer window", "frmReportByClientAndDate", "Volunteer", 2, true,
            "Select Volunteers and Dates To Report", "optCurrent", true, 2);
    }
    void recordsToReport()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, formType);
        QFETCH(int, reportType);
        QFETCH(bool, prompt);
        QFETCH(QString, title);
        QFETCH(QString, selected);
        QFETCH(bool, enabled);
        QFETCH(int, result);
        World w;
        auto window = make(dialog);
        auto& records = as<RecordsToReport>(*window);
        records.setFormType(formType);
        records.setReportType(reportType);
        // The property is set only on dialogs that have this interface; for the others the cast
        // gives null and the step is skipped.
        if (auto* prompts = dynamic_cast<PromptsForReportType*>(window.get()))
            prompts->setPromptForReportType(prompt);
        // show() returns at once, where exec() would block the test until the dialog closed.
        window->show();

        QCOMPARE(window->windowTitle(), title);
        const auto* frame = control<QGroupBox>(*window, "fraToReport");
        QCOMPARE(frame->title(), formType + "s To Report");
        QCOMPARE(control<QRadioButton>(*window, "optAll")->text(), "All " + formType + "s");
        QCOMPARE(control<QRadioButton>(*window, "optCurrent")->text(), "Current " + formType);
        // Only the beginning is compared, as the caption does not follow the form type. text()
        // returns the ampersand that marks the shortcut key as part of the caption.
        QVERIFY(control<QRadioButton>(*window, "optCurrentRecordset")->text().startsWith("Current &"));
        // The wording says "clients" in the Volunteer rows too; the tooltip is fixed.
        QCOMPARE(control<QRadioButton>(*window, "optAll")->toolTip(),
                 "Select this option to include all clients on the report.");
        QCOMPARE(checkedOption(*frame), selected);
        QCOMPARE(frame->isEnabled(), enabled);
        // isEnabled() on an option also reflects its parents, so this holds when the frame alone
        // is disabled. A disabled option can still be checked, which is why the selection is
        // compared separately.
        QCOMPARE(control<QRadioButton>(*window, "optCurrent")->isEnabled(), enabled);

        clickOK(*window);
        QVERIFY(okPressed(*window));
        QVERIFY(window->isHidden());
        // Read after the dialog has hidden, through the reference taken before it was shown; the
        // window must therefore outlive this line.
        QCOMPARE(records.ReportType(), result);
    }

    // The user's choice of records reaches ReportType.
    void chosenRecords()
    {
        World w;
        for (const char* name : {"frmReportBy", "frmReportByGrouped", "frmReportByClientAndDate"}) {
            auto window = make(name);
            auto& records = as<RecordsToReport>(*window);
            records.setFormType("Client");
            // With this prompt off the choice may be disabled, and click() does nothing on a
            // disabled button, so the code would not become 2.
            if (auto* prompts = dynamic_cast<PromptsForReportType*>(window.get()))
                prompts->setPromptForReportType(true);
            window->show();
            control<QRadioButton>(*window, "optCurrent")->click();
            clickOK(*window);
            QCOMPARE(records.ReportType(), 2);
        }
    }

    // The box starts cleared; ticked it hides the numbers; disabled it cannot.
    void hideBox_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<bool>("hidden");
        // In each pair of rows the last two columns agree: the same click hides the number when
        // the box is enabled and changes nothing when it is not.
        for (const char* dialog : {"frmReportBy", "frmReportByGrouped", "frmReportByClientAndDate"}) {
            QTest::addRow("%s, box enabled", dialog) << dialog << true << true;
            QTest::addRow("%s, box disabled", dialog) << dialog << false << false;
        }
    }
    void hideBox()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, prompt);
        QFETCH(bool, hidden);
        World w;
        auto window = make(dialog);
        auto& records = as<RecordsToReport>(*window);
        records.setPromptForHideSSN(prompt);
        window->show();
        auto* box = control<QCheckBox>(*window, "chkHideSSN");
        QVERIFY(!box->isChecked());
        QCOMPARE(box->isEnabled(), prompt);
        // A mouse event is used because a disabled box ignores it, as it would the user's;
        // setChecked() would tick the box even when disabled.
        QTest::mouseClick(box, Qt::LeftButton);
        clickOK(*window);
        QCOMPARE(records.HideSSN(), hidden);
    }

    // GroupBy preselects none, city or (any other value) ZIP code; the choice comes back as
    // 0, 1 or 2.
    void grouping_data()
    {
        QTest::addColumn<int>("groupBy");
        QTest::addColumn<QString>("preset");
        // An empty name in this column means that the user leaves the preset option alone.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("result");
        QTest::newRow("none, kept") << 0 << "optGroupByNone" << "" << 0;
        QTest::newRow("city, kept") << 1 << "optGroupByCity" << "" << 1;
        // 9 preselects ZIP code and comes back as 2, the code of that option, so the property does
        // not simply echo what was set.
        QTest::newRow("any other value is ZIP code") << 9 << "optGroupByZipCode" << "" << 2;
        QTest::newRow("city chosen") << 0 << "optGroupByNone" << "optGroupByCity" << 1;
        QTest::newRow("no grouping chosen") << 2 << "optGroupByZipCode" << "optGroupByNone" << 0;
    }
    void grouping()
    {
        QFETCH(int, groupBy);
        QFETCH(QString, preset);
        QFETCH(QString, chosen);
        QFETCH(int, result);
        World w;
        frmReportByGrouped dialog;
        dialog.setGroupBy(groupBy);
        dialog.show();
        // The search is limited to the grouping frame, since the dialog's records options have a
        // checked button as well.
        QCOMPARE(checkedOption(*control<QGroupBox>(dialog, "fraGroupBy")), preset);
        if (!chosen.isEmpty())
            control<QRadioButton>(dialog, chosen)->click();
        clickOK(dialog);
        QCOMPARE(dialog.GroupBy(), result);
    }

    // Cancel, Esc and the close box leave OKPressed false and hide the dialog; the results
    // stay readable.
    void cancelled_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("how");
        // Six dialogs with three ways out each make 18 rows.
        for (const char* dialog : {"frmReportBy", "frmReportByGrouped", "frmReportByClientAndDate", "frmReportByDate",
                                   "frmReportByDateAndExport", "frmReportByClientsServedAndDate"})
            for (const char* how : {"Cancel", "Esc", "close box"})
                QTest::addRow("%s, %s", dialog, how) << dialog << how;
    }
    void cancelled()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, how);
        World w;
        auto window = make(dialog);
        window->show();
        // The three ways reach the dialog by different paths: a button's click, a key press and a
        // close event. Each must end in the same state.
        if (how == "Cancel")
            control<QPushButton>(*window, "cmdCancel")->click();
        else if (how == "Esc")
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            window->close();
        QVERIFY(window->isHidden());
        QVERIFY(!okPressed(*window));
        // Cancelling must not run the checks that OK makes, so no message may appear.
        QVERIFY(w.prompter.messages.isEmpty());
    }

    // Without dates the pickers propose the first of the month and today; given dates they
    // show them; OK hands back the pickers' dates as m/d/yyyy, a start after the end as it is.
    void presetDates()
    {
        World w;
        for (const char* name : dateDialogs) {
            auto window = make(name);
            auto& dates = as<DateRange>(*window);
            // The empty dates are set explicitly because frmReportByClientAndDate may otherwise
            // start with dates accepted in an earlier dialog.
            dates.setStartDate("");
            dates.setEndDate("");
            window->show();
            QCOMPARE(rangeShown(*window), QStringLiteral("Custom Date"));
            QCOMPARE(pickerDates(*window), (QStringList{"3/1/2011", "3/5/2011"}));
            // Left by closing rather than OK, so the proposed dates are not accepted.
            window->close();

            // The assignment destroys the first dialog, and the reference to its dates goes with
            // it; that is why a second reference is taken on the next line.
            window = make(name);
            auto& given = as<DateRange>(*window);
            // The leading zero goes in and does not come back: "02/29/2012" is handed back as
            // "2/29/2012". The start is later than the end on purpose, and OK neither swaps nor
            // refuses them.
            given.setStartDate("02/29/2012");
            given.setEndDate("2/1/2012");
            window->show();
            QCOMPARE(pickerDates(*window), (QStringList{"2/29/2012", "2/1/2012"}));
            clickOK(*window);
            QVERIFY2(okPressed(*window), name);
            QCOMPARE(given.StartDate(), QStringLiteral("2/29/2012"));
            QCOMPARE(given.EndDate(), QStringLiteral("2/1/2012"));
        }
        QVERIFY(w.prompter.messages.isEmpty());
    }

    // A named range puts its first and last day into the pickers; "Custom Date" changes
    // neither.
    void namedRanges_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QStringList>("dates");
        // 15 February 2011 lies in the quarter January to March, so the one before it crosses the
        // year: October to December 2010.
        QTest::newRow("last quarter in February") << QDate(2011, 2, 15) << "Last Quarter"
                                                  << QStringList{"10/1/2010", "12/31/2010"};
        // Weeks run from Sunday to Saturday. Saturday 5 March 2011 is the last day of its week,
        // which began on 27 February.
        QTest::newRow("this week on a Saturday") << QDate(2011, 3, 5) << "This Week"
                                                 << QStringList{"2/27/2011", "3/5/2011"};
        // One day later than the row above, and the whole range moves on: Sunday 6 March opens a
        // new week that ends on 12 March.
        QTest::newRow("this week on a Sunday") << QDate(2011, 3, 6) << "This Week"
                                               << QStringList{"3/6/2011", "3/12/2011"};
        QTest::newRow("this month in a leap February") << QDate(2012, 2, 10) << "This Month"
                                                       << QStringList{"2/1/2012", "2/29/2012"};
        QTest::newRow("custom date keeps both") << QDate(2011, 3, 5) << "Custom Date"
                                                << QStringList{"1/2/2011", "1/9/2011"};
    }
    void namedRanges()
    {
        QFETCH(QDate, today);
        QFETCH(QString, range);
        QFETCH(QStringList, dates);
        World w;
        // The clock is set before the dialog is built, so anything it works out from today uses
        // the row's date.
        Clock::setNow(QDateTime(today, QTime(9, 0)));
        frmReportByDate dialog;
        // These two dates match none of the named ranges expected above, so a pick that did
        // nothing would be noticed; the "Custom Date" row expects just these.
        dialog.setStartDate("1/2/2011");
        dialog.setEndDate("1/9/2011");
        dialog.show();
        pickRange(dialog, range);
        QCOMPARE(rangeShown(dialog), range);
        QCOMPARE(pickerDates(dialog), dates);
        clickOK(dialog);
        QCOMPARE((QStringList{dialog.StartDate(), dialog.EndDate()}), dates);
    }

    // A date typed into a picker after a click replaces the one shown, wherever the click fell,
    // and counts once the picker is left: the list turns to "Custom Date" and OK hands the date
    // back as shown. A text that is no date, or none the pickers take, is refused once, when the
    // picker is left for OK, and the dialog stays with the text for correction.
    void typedDates_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::addColumn<QStringList>("handedBack");
        // A refused row leaves out the last argument, as no dates are handed back.
        const auto row = [](const char* tag, const char* dialog, const char* picker, const char* typed,
                            const QString& refusal, const QStringList& handedBack = {}) {
            QTest::newRow(tag) << dialog << picker << typed << refusal << handedBack;
        };
        // The test first picks "Last Month", which on 5 March 2011 is 2/1/2011 to 2/28/2011. Each
        // accepted row therefore changes one date and finds the other unchanged.
        row("start, as shown", "frmReportByDateAndExport", "dtpStartDate", "01/15/2011", "",
            {"1/15/2011", "2/28/2011"});
        // The slashes may be left out: 01152011 is read as month 01, day 15, year 2011.
        row("start, digits only", "frmReportByClientAndDate", "dtpStartDate", "01152011", "", {"1/15/2011", "2/28/2011"});
        row("end, one-digit month", "frmReportByDate", "dtpEndDate", "3/4/2011", "", {"2/1/2011", "3/4/2011"});
        row("end, hyphens", "frmReportByClientsServedAndDate", "dtpEndDate", "3-4-2011", "", {"2/1/2011", "3/4/2011"});
        row("no such day", "frmReportByDateAndExport", "dtpStartDate", "02/30/2011",
            QStringLiteral("Data Entry Error: Start Date") + NotADate);
        // A month and day alone are not completed with the current year.
        row("half typed", "frmReportByDate", "dtpEndDate", "3/4", QStringLiteral("Data Entry Error: End Date") + NotADate);
        row("two-digit year", "frmReportByClientAndDate", "dtpStartDate", "1/15/11",
            QStringLiteral("Data Entry Error: Start Date") + NotADate);
        // A real date, but earlier than the pickers allow, so the message names the limits instead
        // of calling it no date.
        row("before 1990", "frmReportByDate", "dtpStartDate", "12/31/1989",
            "Data Entry Error: Start Date must be a date from 01/01/1990 to 12/31/2100.");
        row("emptied", "frmReportByDateAndExport", "dtpEndDate", "", "Required Field Empty: End Date is required.");
    }
    void typedDates()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, picker);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QStringList, handedBack);
        World w;
        Clock::setNow(QDateTime(QDate(2011, 3, 5), QTime(9, 0)));
        auto window = make(dialog);
        window->show();
        // Keyboard focus exists only in the active window. Without the wait, leaving the picker
        // might not be noticed and the focus check further down could fail.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // With all clients selected this dialog disables its pickers, and neither the click nor
        // the typing would reach them.
        if (dialog == "frmReportByClientsServedAndDate") // its dates count for the clients served
            control<QRadioButton>(*window, "optClientsWithService")->click();
        pickRange(*window, "Last Month");
        auto* box = control<DateBox>(*window, picker);
        auto* ok = control<QPushButton>(*window, "cmdOK");

        // A click in the middle of the date shown, and the date typed over it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 4, box->height() / 2));
        // For the emptied row this sends no keys at all, so the Delete below does the clearing.
        QTest::keyClicks(box, typed);
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        // The typed text does not count yet: the list still names the old range while the picker
        // has the focus.
        QCOMPARE(rangeShown(*window), QStringLiteral("Last Month"));
        // A real mouse click takes the focus to OK first; leaving the picker is what enters the
        // date or refuses it.
        QTest::mouseClick(ok, Qt::LeftButton);

        if (!refusal.isEmpty()) {
            // The whole list is compared, so a second refusal, one on leaving the picker and
            // another from OK, would fail here.
            QCOMPARE(w.prompter.boxes(), QStringList{refusal});
            QVERIFY(window->isVisible());
            QVERIFY(!okPressed(*window));
            // The refused text stands as typed and the focus is back in the picker, ready for
            // correction.
            QCOMPARE(box->text(), typed);
            QCOMPARE(QApplication::focusWidget(), box);
            return;
        }
        QVERIFY(w.prompter.messages.isEmpty());
        QVERIFY(okPressed(*window));
        QCOMPARE(rangeShown(*window), QStringLiteral("Custom Date"));
        const auto& dates = as<DateRange>(*window);
        QCOMPARE((QStringList{dates.StartDate(), dates.EndDate()}), handedBack);
        // The picker shows an accepted date with two-digit month and day, however it was typed:
        // 3-4-2011 is handed back as "3/4/2011" and shown as "03/04/2011". Index 0 is the start
        // date and 1 the end.
        QCOMPARE(box->text(), QDate::fromString(handedBack.value(picker == "dtpStartDate" ? 0 : 1), "M/d/yyyy")
                                  .toString("MM/dd/yyyy"));
    }

    // Enter in a picker enters the date typed and presses OK; a refused text keeps the dialog.
    void enterInAPicker()
    {
        World w;
        Clock::setNow(QDateTime(QDate(2011, 3, 5), QTime(9, 0)));
        frmReportByDateAndExport dialog;
        dialog.show();
        auto* start = control<DateBox>(dialog, "dtpStartDate");
        // Selecting everything makes the typed text replace the date shown.
        start->selectAll();
        QTest::keyClicks(start, "3/45/2011");
        QTest::keyClick(start, Qt::Key_Return);
        QCOMPARE(w.prompter.boxes(), QStringList{QStringLiteral("Data Entry Error: Start Date") + NotADate});
        QVERIFY(dialog.isVisible());
        // The refused 3/45/2011 is still in the box, so it has to be selected again before the
        // next text.
        start->selectAll();
        QTest::keyClicks(start, "3/1/2011");
        QTest::keyClick(start, Qt::Key_Return);
        QVERIFY(dialog.OKPressed());
        // The end was never touched and is the proposed one, today.
        QCOMPARE((QStringList{dialog.StartDate(), dialog.EndDate()}), (QStringList{"3/1/2011", "3/5/2011"}));
    }

    // The pickers take 1/1/1990 to 12/31/2100. A date text outside, or no date at all, is
    // reported under the property; the property keeps the text and the picker its date.
    void datesThePickersRefuse_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        QTest::newRow("before 1990") << "StartDate" << "12/31/1989"
                                     << "The date 12/31/1989 is not between 1/1/1990 and 12/31/2100.";
        QTest::newRow("after 2100") << "EndDate" << "1/1/2101"
                                    << "The date 1/1/2101 is not between 1/1/1990 and 12/31/2100.";
        QTest::newRow("no date") << "StartDate" << "next week" << "Type mismatch";
    }
    void datesThePickersRefuse()
    {
        QFETCH(QString, property);
        QFETCH(QString, text);
        QFETCH(QString, description);
        World w;
        frmReportByDate dialog;
        QCOMPARE(control<DateBox>(dialog, "dtpStartDate")->minimumDate(), QDate(1990, 1, 1));
        QCOMPARE(control<DateBox>(dialog, "dtpEndDate")->maximumDate(), QDate(2100, 12, 31));
        // Valid dates go in first, so it is known what the pickers should still show after the
        // refusal. The single title expected below also proves that these two were accepted
        // without a report.
        dialog.setStartDate("3/1/2011");
        dialog.setEndDate("3/5/2011");
        if (property == "StartDate")
            dialog.setStartDate(text);
        else
            dialog.setEndDate(text);
        QCOMPARE(w.prompter.titles(), QStringList{"Application Error"});
        // The log entry names the class and the property, so a failure in the start date can be
        // told from one in the end date.
        QVERIFY(w.env.errorLog().contains("frmReportByDate." + property));
        QVERIFY(w.env.errorLog().contains(description));
        // Property and picker differ from here on: StartDate() returns "12/31/1989", for example,
        // while the picker stays at 3/1/2011.
        QCOMPARE(property == "StartDate" ? dialog.StartDate() : dialog.EndDate(), text);
        QCOMPARE(pickerDates(dialog), (QStringList{"3/1/2011", "3/5/2011"}));
    }

    // frmReportByClientAndDate proposes the dates last accepted in it, at its next showing.
    void clientAndDateKeepsItsDates()
    {
        World w;
        {
            frmReportByClientAndDate first;
            // An earlier test may have left accepted dates behind, as presetDates() does with its
            // leap day; emptying both brings back the proposal of the month's first day and today.
            first.setStartDate("");
            first.setEndDate("");
            first.show();
            QCOMPARE(pickerDates(first), (QStringList{"3/1/2011", "3/5/2011"}));
            pickRange(first, "Last Year");
            clickOK(first);
        }
        // The first dialog is already destroyed by its closing brace, so the dates must be kept
        // outside the object.
        frmReportByClientAndDate second;
        // The kept date is in the property before the dialog is shown, not just in the picker.
        QCOMPARE(second.StartDate(), QStringLiteral("1/1/2010"));
        second.show();
        QCOMPARE(pickerDates(second), (QStringList{"1/1/2010", "12/31/2010"}));
        // Cancelling must leave the kept dates alone, which the third dialog then shows.
        control<QPushButton>(second, "cmdCancel")->click();
        frmReportByClientAndDate third;
        third.show();
        QCOMPARE(pickerDates(third), (QStringList{"1/1/2010", "12/31/2010"}));
        // Kept dates outlive their dialog, so both are emptied for the tests that run later in the
        // same process.
        third.setStartDate("");
        third.setEndDate("");
    }

    // The activity code comes from the two boxes when it is read; neither box ticked is
    // refused by OK with a warning, and the dialog stays open on "Food Service".
    void activityCode_data()
    {
        QTest::addColumn<bool>("food");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<int>("code");
        // Food service counts 1 and payments 2, and the code is their sum: 3 for both, 0 for
        // neither.
        QTest::newRow("both, as designed") << true << true << 3;
        QTest::newRow("food service only") << true << false << 1;
        QTest::newRow("payments only") << false << true << 2;
        QTest::newRow("neither") << false << false << 0;
    }
    void activityCode()
    {
        QFETCH(bool, food);
        QFETCH(bool, payments);
        QFETCH(int, code);
        World w;
        frmReportByDateAndExport dialog;
        dialog.show();
        QVERIFY(!dialog.ExportToFile());
        // Both boxes are set to a state rather than clicked, so a row does not depend on how they
        // start.
        control<QCheckBox>(dialog, "chkFoodService")->setChecked(food);
        control<QCheckBox>(dialog, "chkPayments")->setChecked(payments);
        // Read before OK is pressed: the code follows the boxes at the moment of reading.
        QCOMPARE(dialog.ReportType(), code);
        clickOK(dialog);
        if (code != 0) {
            QVERIFY(dialog.OKPressed());
            QVERIFY(w.prompter.messages.isEmpty());
            return;
        }
        QCOMPARE(w.prompter.texts(), QStringList{"You must check either 'Food Service' or 'Payments'."});
        QCOMPARE(w.prompter.titles(), QStringList{"Required Field Missing"});
        // Indexing is sound here because the comparisons above have returned already if the list
        // did not hold exactly one message.
        QCOMPARE(w.prompter.messages[0].icon, Prompter::Warning);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.OKPressed());
        // This asks the dialog for its own focus widget, which works without the window being
        // active, unlike QApplication::focusWidget().
        QCOMPARE(dialog.focusWidget(), control<QCheckBox>(dialog, "chkFoodService"));
        control<QPushButton>(dialog, "cmdCancel")->click();
        QVERIFY(!dialog.OKPressed());
    }

    // Read after the dialog has hidden, the export box and family box say how they stand.
    void boxesReadAfterOK()
    {
        World w;
        frmReportByDateAndExport activity;
        activity.show();
        // The box starts unticked, so one click turns it on.
        control<QCheckBox>(activity, "chkExportToFile")->click();
        clickOK(activity);
        QVERIFY(activity.ExportToFile());

        frmReportByClientsServedAndDate breakdown;
        breakdown.show();
        control<QCheckBox>(breakdown, "chkIncludeFamilyMembers")->click();
        clickOK(breakdown);
        QVERIFY(breakdown.IncludeFamilyMembers());
    }

    // All clients disables the dates, served clients enables them; OK hands back 0 or 1 and
    // the pickers' dates either way.
    // Every caption of every dialog shows whole, with the longer form type in it.
    void captionsShowWhole()
    {
        World w;
        // Kept so that the font can be put back: it belongs to the application and would otherwise
        // change the layout in later tests.
        const QFont appFont = QApplication::font();
        QApplication::setFont(QFont("Arial", 8)); // the program's face, in which the dialogs are laid out
        // Captions that are too narrow are gathered over all dialogs, so one run names every one
        // of them with its dialog.
        QStringList cut;
        for (const QString& name : {"frmReportBy", "frmReportByGrouped", "frmReportByClientAndDate", "frmReportByDate",
                                    "frmReportByDateAndExport", "frmReportByClientsServedAndDate"}) {
            auto window = make(name);
            // Dialogs without a choice of records have no form type and are measured as they are.
            if (auto* records = dynamic_cast<RecordsToReport*>(window.get()))
                records->setFormType("Volunteer");
            window->show();
            // A push button's hint has a width of the style's beside its caption; a date box's
            // calendar arrow has no caption.
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (!qobject_cast<const QPushButton*>(button) && !button->text().isEmpty()
                    && button->sizeHint().width() > button->width())
                    cut << name + ": " + button->text();
            for (const QLabel* label : window->findChildren<QLabel*>())
                if (label->sizeHint().width() > label->width())
                    cut << name + ": " + label->text();
        }
        // Restored before the comparison, since a failing QCOMPARE leaves the function at once.
        QApplication::setFont(appFont);
        QCOMPARE(cut, QStringList());
    }

    // The records choice switches the whole date group on and off, both when preset and when
    // clicked, and the dates are handed back even while disabled.
    void clientsServed()
    {
        World w;
        const QStringList dateControls = {"fraDatesToReport", "lblDateRange", "cboDateRange", "lblStartDate",
                                          "lblEndDate", "dtpStartDate", "dtpEndDate"};
        // One digit per control in the order of the list above, 1 for enabled, so a failing
        // comparison shows which control is out of step.
        const auto datesEnabled = [&](const QWidget& dialog) {
            QStringList states;
            for (const QString& name : dateControls)
                states << QString::number(control<QWidget>(dialog, name)->isEnabled());
            return states.join("");
        };
        frmReportByClientsServedAndDate all;
        all.setReportType(0);
        // Only the start is given; the end comes back as today, 3/5/2011, although the pickers are
        // disabled.
        all.setStartDate("1/1/2011");
        all.show();
        QVERIFY(control<QRadioButton>(all, "optAllClients")->isChecked());
        QCOMPARE(datesEnabled(all), QStringLiteral("0000000"));
        clickOK(all);
        QCOMPARE(all.ReportType(), 0);
        QCOMPARE((QStringList{all.StartDate(), all.EndDate()}), (QStringList{"1/1/2011", "3/5/2011"}));

        frmReportByClientsServedAndDate served;
        // Any code other than 0 is tried here with 5: it selects the clients with service and is
        // handed back as 1.
        served.setReportType(5);
        served.show();
        QVERIFY(control<QRadioButton>(served, "optClientsWithService")->isChecked());
        QCOMPARE(datesEnabled(served), QStringLiteral("1111111"));
        // Going back and forth shows that the dates follow each click, not just the state at
        // loading.
        control<QRadioButton>(served, "optAllClients")->click();
        QCOMPARE(datesEnabled(served), QStringLiteral("0000000"));
        control<QRadioButton>(served, "optClientsWithService")->click();
        QCOMPARE(datesEnabled(served), QStringLiteral("1111111"));
        clickOK(served);
        QCOMPARE(served.ReportType(), 1);
    }
};

// Runs the slots in the order they are declared, each one with a _data partner once per row. The
// .moc file is included after the class because a class with Q_OBJECT in a source file needs its
// generated code in the same unit.
QTEST_MAIN(TestCriteriaDialogs)
#include "tst_criteriadialogs.moc"
