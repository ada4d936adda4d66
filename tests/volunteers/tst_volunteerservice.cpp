// The volunteer service editor: a new period, the date rule, the required type, the hours
// typed, the delete's texts and a key that is not the volunteer's.
#include "TypeAhead.h"
#include "VolunteerFixture.h"

#include "core/Clock.h"
#include "db/Connection.h"
#include "ui/controls/CheckedDatePicker.h"
#include "ui/controls/DateBox.h"

#include <QApplication>
#include <QLabel>

namespace {

// What a date entry that is no date is told, after its caption.
const QString NotADate = QStringLiteral(" is not a valid date. Type the date as month/day/year, for example 3/7/1961.");

DateBox* startPicker(QWidget* window)
{
    return VolunteerFixture::child<DateBox>(window, "dtpData_0");
}

CheckedDatePicker* endPicker(QWidget* window)
{
    return VolunteerFixture::child<CheckedDatePicker>(window, "dtpData_1");
}

// Every period as "volunteer/start/end/type/hours", in key order.
QStringList periods(TestDatabase& db)
{
    return firstColumn(db.connection(), "SELECT VolunteerID & '/' & StartDate & '/' & EndDate & '/' & "
                                        "VolunteerServiceTypeID & '/' & ServiceHours FROM VolunteerService "
                                        "ORDER BY VolunteerServiceID");
}

QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

class TestVolunteerService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new period starts today with no end date and no type, below the volunteer's name; it
    // has no key yet and cannot be deleted.
    void newPeriodStartsToday()
    {
        VolunteerFixture f;
        const qint64 adams = f.volunteer("Adams", "Bob", "Q");
        auto* window = f.openService(adams);
        QCOMPARE(VolunteerFixture::child<QLabel>(window, "txtVolunteerName")->text(), QStringLiteral("Adams, Bob Q"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Volunteer Service History"));
        QCOMPARE(startPicker(window)->date(), Clock::today());
        QVERIFY(!endPicker(window)->isChecked());
        QCOMPARE(VolunteerFixture::shown(window, "VolunteerServiceTypeID"), QString());
        QCOMPARE(VolunteerFixture::status(window), QStringLiteral("Record: 1 of 1     ID: "));
        QVERIFY(!f.main.buttons["Delete"]);
        QVERIFY(!window->DataChanged());
        QCOMPARE(basTovaro::gintOpenFormCount, 1);
    }

    // The start may not be later than today nor later than a ticked end date; an end on the
    // start date or after today passes, and an unticked end is stored as Null.
    void dateRule_data()
    {
        QTest::addColumn<int>("start"); // days from today
        QTest::addColumn<int>("end");   // days from today; absent: unticked
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("message");
        QTest::newRow("start today, no end") << 0 << 0 << false << "";
        QTest::newRow("start tomorrow") << 1 << 0 << false << "Future date not allowed.";
        QTest::newRow("start tomorrow, before a later end") << 1 << 5 << true << "Future date not allowed.";
        QTest::newRow("end on the start date") << -10 << -10 << true << "";
        QTest::newRow("end the day before the start") << -10 << -11 << true << "End time before start time not allowed.";
        QTest::newRow("end after today") << -10 << 30 << true << "";
    }
    void dateRule()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, ended);
        QFETCH(QString, message);
        VolunteerFixture f;
        const qint64 adams = f.volunteer("Adams", "Bob");
        auto* window = f.openService(adams);
        VolunteerFixture::type(window, "VolunteerServiceTypeID", "Pantry");
        startPicker(window)->setDate(Clock::today().addDays(start));
        if (ended)
            endPicker(window)->setCheckedDate(Clock::today().addDays(end));

        window->SaveCurrentRecord();

        if (message.isEmpty()) {
            QVERIFY(f.prompter.messages.isEmpty());
            QCOMPARE(periods(f.db), QStringList{QStringLiteral("%1/%2/%3/2/").arg(adams).arg(
                                        iso(Clock::today().addDays(start)), ended ? iso(Clock::today().addDays(end)) : "")});
            QCOMPARE(f.main.status, QStringLiteral("Record added."));
            QCOMPARE(VolunteerFixture::status(window), QStringLiteral("Record: 1 of 1     ID: 1"));
        } else {
            QCOMPARE(f.prompter.boxes(), QStringList{"Data Entry Error: " + message});
            QCOMPARE(f.db.count("VolunteerService"), 0);
            QVERIFY(window->DataChanged());
        }
    }

    // Dates typed as a clerk types them: the start after a click into it, wherever the click
    // falls; the end after Tab and Space, which ticks it and offers today, typed over. Save
    // stores them as shown. The next period's end offers today again when ticked, not the end
    // of the period before; an end typed before the start is refused by the date rule, and a
    // text that is no date as the box is left, which keeps the keyboard for the correction.
    void datesTypedAfterAClickAndATick()
    {
        VolunteerFixture f;
        const qint64 adams = f.volunteer("Adams", "Bob");
        auto* window = f.openService(adams);
        QWidget* frame = ChildWindows::Frame(window);
        QApplication::setActiveWindow(frame);
        QVERIFY(QTest::qWaitForWindowActive(frame));
        DateBox* start = startPicker(window);
        CheckedDatePicker* end = endPicker(window);
        const auto clickInto = [](DateBox* box) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
        };

        VolunteerFixture::type(window, "VolunteerServiceTypeID", "Pantry");
        clickInto(start);
        TypeAhead::type("02012011 Tab Space");
        QVERIFY(end->isChecked());
        QCOMPARE(end->text(), QStringLiteral("03/05/2011"));
        TypeAhead::type("02152011");
        window->SaveCurrentRecord();
        QCOMPARE(f.prompter.boxes(), QStringList());
        QCOMPARE(periods(f.db), QStringList{QStringLiteral("%1/2011-02-01/2011-02-15/2/").arg(adams)});
        QCOMPARE(start->text(), QStringLiteral("02/01/2011"));
        QCOMPARE(end->text(), QStringLiteral("02/15/2011"));

        window->AddNewRecord();
        QVERIFY(!end->isChecked());
        VolunteerFixture::type(window, "VolunteerServiceTypeID", "Kitchen");
        clickInto(start);
        TypeAhead::type("2/20/2011 Tab Space");
        QCOMPARE(end->text(), QStringLiteral("03/05/2011"));
        TypeAhead::type("2/10/2011");
        window->SaveCurrentRecord();
        QCOMPARE(f.prompter.boxes(), QStringList{"Data Entry Error: End time before start time not allowed."});

        f.prompter.clear();
        clickInto(end);
        TypeAhead::type("2/31/2011 Tab");
        QCOMPARE(f.prompter.boxes(), QStringList{QStringLiteral("Data Entry Error: End Date") + NotADate});
        QCOMPARE(QApplication::focusWidget(), end);
        TypeAhead::type("2/28/2011");
        window->SaveCurrentRecord();
        QCOMPARE(periods(f.db), (QStringList{QStringLiteral("%1/2011-02-01/2011-02-15/2/").arg(adams),
                                             QStringLiteral("%1/2011-02-20/2011-02-28/1/").arg(adams)}));
    }

    // The type is required; the hours are not.
    void serviceTypeIsRequired()
    {
        VolunteerFixture f;
        const qint64 adams = f.volunteer("Adams", "Bob");
        auto* window = f.openService(adams);
        VolunteerFixture::type(window, "ServiceHours", "3");
        window->SaveCurrentRecord();
        QCOMPARE(f.prompter.boxes(), QStringList{"Required Field Empty: Service Type is required."});
        QCOMPARE(f.db.count("VolunteerService"), 0);
    }

    // The hours take digits and points as typed, any number of points; other keys are
    // discarded. What is typed is stored as text.
    void hoursTakeDigitsAndPoints_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decimal") << "1.5" << "1.5";
        QTest::newRow("letters and signs") << "-2a b+7" << "27";
        QTest::newRow("two points") << "1.2.3" << "1.2.3";
    }
    void hoursTakeDigitsAndPoints()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        VolunteerFixture f;
        const qint64 adams = f.volunteer("Adams", "Bob");
        auto* window = f.openService(adams);
        VolunteerFixture::type(window, "VolunteerServiceTypeID", "Kitchen");
        QTest::keyClicks(VolunteerFixture::control(window, "ServiceHours"), typed);
        QCOMPARE(VolunteerFixture::shown(window, "ServiceHours"), shown);

        window->SaveCurrentRecord();
        QCOMPARE(firstColumn(f.db.connection(), "SELECT ServiceHours FROM VolunteerService"), QStringList{shown});
    }

    // Delete names the period by its start date and type, then shows the first period left, and
    // a new one when none is left.
    void deleteShowsThePeriodLeft()
    {
        VolunteerFixture f;
        const qint64 adams = f.volunteer("Adams", "Bob");
        const qint64 first = f.service(adams, "2010-05-01");
        const qint64 second = f.service(adams, "2011-02-14", QString(), 2);
        auto* window = f.openService(adams, QString::number(second));
        QCOMPARE(VolunteerFixture::status(window), QStringLiteral("Record: 2 of 2     ID: %1").arg(second));

        f.prompter.answers << Prompter::Yes << Prompter::Ok;
        window->DeleteCurrentRecord();
        QCOMPARE(f.prompter.boxes(),
                 (QStringList{"Delete Volunteer Service Item?: Are you sure you want to delete volunteer service item "
                              "'2/14/2011 Pantry'?",
                              "Delete Volunteer Service Item: Volunteer service item '2/14/2011 Pantry' deleted."}));
        QCOMPARE(f.prompter.messages[1].icon, Prompter::NoIcon);
        QCOMPARE(f.main.status, QStringLiteral("Record deleted."));
        QCOMPARE(VolunteerFixture::status(window), QStringLiteral("Record: 1 of 1     ID: %1").arg(first));
        QCOMPARE(window->VolunteerServiceID(), QString::number(first));

        f.prompter.answers << Prompter::Yes << Prompter::Ok;
        window->DeleteCurrentRecord();
        QCOMPARE(f.db.count("VolunteerService"), 0);
        QCOMPARE(window->VolunteerServiceID(), QString());
        QVERIFY(!f.main.buttons["Delete"]);
    }

    // A key that is not among the volunteer's periods: no window, and the count of open
    // windows stays.
    void unknownKeyOpensNothing()
    {
        VolunteerFixture f;
        const qint64 adams = f.volunteer("Adams", "Bob");
        const qint64 brown = f.volunteer("Brown", "Cy");
        const qint64 browns = f.service(brown, "2011-02-14");
        f.openService(adams, QString::number(browns));
        VolunteerFixture::settle();
        QCOMPARE(f.prompter.boxes(), QStringList{"Application Error: Error retrieving record."});
        QVERIFY(!Forms::find("frmVolunteerService"));
        QCOMPARE(basTovaro::gintOpenFormCount, 0);
    }
};

QTEST_MAIN(TestVolunteerService)
#include "tst_volunteerservice.moc"
