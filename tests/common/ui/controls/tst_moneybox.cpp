// The money box on its own: what it shows as it is entered and left, for each way the focus moves.
#include "ui/controls/MoneyBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(Qt::FocusReason)

class TestMoneyBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Entering the box strips the "$" to type over; leaving it for another control shows what it
    // showed when nothing was typed, an amount typed as money, and any other text as typed. The
    // focus given back by the program, the window losing the activation and a menu opening change
    // nothing. The box's own changes are no edit.
    void enteredAndLeft_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<Qt::FocusReason>("enter");
        QTest::addColumn<QString>("entry"); // keys typed; "paste:" text put in place of all
        QTest::addColumn<QString>("inside");
        QTest::addColumn<Qt::FocusReason>("leave");
        QTest::addColumn<QString>("left");
        const auto row = [](const char* tag, const QString& shown, Qt::FocusReason enter, const QString& entry,
                            const QString& inside, Qt::FocusReason leave, const QString& left) {
            QTest::newRow(tag) << shown << enter << entry << inside << leave << left;
        };
        const Qt::FocusReason tab = Qt::TabFocusReason;
        row("an amount passed through", "$1,234.50", tab, "", "1,234.50", tab, "$1,234.50");
        row("entered by a click, left by Backtab", "$12.50", Qt::MouseFocusReason, "", "12.50", Qt::BacktabFocusReason,
            "$12.50");
        row("a stored negative passed through", "-$25.00", tab, "", "-25.00", tab, "-$25.00");
        row("a stored fourth decimal passed through", "$12.345", tab, "", "12.345", tab, "$12.345");
        row("an amount typed", "", tab, "1234.5", "1234.5", tab, "$1,234.50");
        row("typed over a stored amount", "$10.00", tab, ".5", ".5", tab, "$0.50");
        row("left to the program's move", "", tab, "1250", "1250", Qt::OtherFocusReason, "$1,250.00");
        row("left by a shortcut", "", tab, "7", "7", Qt::ShortcutFocusReason, "$7.00");
        row("a decimal comma as typed", "", tab, "12,50", "12,50", tab, "12,50");
        row("a negative typed as typed", "", tab, "-25", "-25", tab, "-25");
        row("a stored negative typed again as it stands", "-$25.00", tab, "paste:-25", "-25", tab, "-25");
        row("letters as typed", "", tab, "abc", "abc", tab, "abc");
        row("emptied", "$12.50", tab, "paste:", "", tab, "");
        row("the window loses the activation", "", tab, "1234.5", "1234.5", Qt::ActiveWindowFocusReason, "1234.5");
        row("a menu opens", "", tab, "1234.5", "1234.5", Qt::PopupFocusReason, "1234.5");
        row("the program gives the focus back to a refused entry", "$12,50", Qt::OtherFocusReason, "", "$12,50", tab,
            "$12,50");
        row("the activation comes back", "$12.50", Qt::ActiveWindowFocusReason, "", "$12.50", tab, "$12.50");
    }
    void enteredAndLeft()
    {
        QFETCH(QString, shown);
        QFETCH(Qt::FocusReason, enter);
        QFETCH(QString, entry);
        QFETCH(QString, inside);
        QFETCH(Qt::FocusReason, leave);
        QFETCH(QString, left);
        MoneyBox box;
        box.setText(shown);
        QSignalSpy edits(&box, &QLineEdit::textChanged);

        QFocusEvent in(QEvent::FocusIn, enter);
        QApplication::sendEvent(&box, &in);
        QCOMPARE(edits.count(), 0);
        if (entry.startsWith(QLatin1String("paste:"))) {
            box.selectAll();
            box.insert(entry.mid(6));
        } else {
            box.selectAll();
            QTest::keyClicks(&box, entry);
        }
        QCOMPARE(box.text(), inside);
        const qsizetype typed = edits.count();

        QFocusEvent out(QEvent::FocusOut, leave);
        QApplication::sendEvent(&box, &out);
        QCOMPARE(box.text(), left);
        QCOMPARE(edits.count(), typed);
    }
};

QTEST_MAIN(TestMoneyBox)
#include "tst_moneybox.moc"
