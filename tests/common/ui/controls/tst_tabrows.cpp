// Tabs that wrap into rows instead of scrolling out of sight.
#include "ui/controls/TabRows.h"

#include <QApplication>
#include <QTest>

namespace {

const QStringList captions{"Notes", "Employer", "Family Members", "Food Service", "Payment History",
                           "Income/Expenses", "Health/Medical", "FEMA", "Former Address", "Landlord", "Vehicle"};

// The tab control with the eleven tabs, `width` wide, tabs below the page.
struct Tabs {
    TabRowsWidget control;
    explicit Tabs(int width)
    {
        control.setTabPosition(QTabWidget::South);
        for (const QString& caption : captions)
            control.addTab(new QWidget, caption);
        control.resize(width, 200);
        control.show();
    }
    TabRowsBar* bar() const { return static_cast<TabRowsBar*>(control.tabBar()); }
    // The tabs by row from the page outwards, each row's captions joined by "|".
    QStringList rows() const
    {
        QMap<int, QStringList> byTop;
        for (int i = 0; i < control.count(); ++i)
            if (control.isTabVisible(i))
                byTop[bar()->rowTabRect(i).top()] << control.tabText(i);
        QStringList joined;
        for (const QStringList& row : std::as_const(byTop))
            joined << row.join('|');
        return joined;
    }
    bool allInside() const
    {
        for (int i = 0; i < control.count(); ++i)
            if (control.isTabVisible(i) && !bar()->rect().contains(bar()->rowTabRect(i)))
                return false;
        return true;
    }
};

} // namespace

class TestTabRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Tabs that a row cannot hold go on to the next row, nine to a row at most, and the bar is as
    // high as its rows, every tab inside it; the row of the chosen tab moves next to the page.
    void tabsWrapIntoRows()
    {
        QApplication::setFont(QFont("Arial", 8));
        Tabs wide(2000);
        QCOMPARE(wide.rows().size(), 2);
        QCOMPARE(wide.rows()[0].count('|'), 8);
        QVERIFY(wide.allInside());

        Tabs narrow(300);
        QVERIFY(narrow.rows().size() >= 3);
        QVERIFY(narrow.allInside());
        QCOMPARE(narrow.bar()->height(), narrow.bar()->rowCount() * narrow.bar()->rowTabRect(0).height());

        Tabs shown(780);
        const QStringList before = shown.rows();
        QCOMPARE(before.size(), 2);
        QVERIFY(before[1].endsWith("Vehicle"));
        const QRect vehicle = shown.bar()->rowTabRect(10);
        QTest::mouseClick(shown.bar(), Qt::LeftButton, {}, vehicle.center());
        QCOMPARE(shown.control.currentIndex(), 10);
        QCOMPARE(shown.rows(), (QStringList{before[1], before[0]}));
        QVERIFY(shown.allInside());
    }

    // A hidden tab takes no place, and fewer tabs may need fewer rows.
    void hiddenTabsTakeNoPlace()
    {
        Tabs shown(780);
        for (int i = 2; i < 9; ++i)
            shown.control.setTabVisible(i, false);
        QCoreApplication::processEvents();
        QCOMPARE(shown.rows(), QStringList{"Notes|Employer|Landlord|Vehicle"});
        QCOMPARE(shown.bar()->rowCount(), 1);
        QVERIFY(shown.bar()->rowTabRect(4).isNull());
    }
};

QTEST_MAIN(TestTabRows)
#include "tst_tabrows.moc"
