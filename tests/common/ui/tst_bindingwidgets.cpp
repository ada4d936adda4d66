/*
 * Checks which widgets count as data controls and how a navigation bar is laid out again when its
 * width changes. Each test builds its widgets under a window on the stack, which deletes them
 * through Qt parentage. The window is not shown, so geometry is set by hand and read back
 * directly.
 */
#include "ui/FlexGrid.h"
#include "ui/basTovaroBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

using namespace basTovaro;

class TestBindingWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dataControls()
    {
        QWidget window;
        auto* editableCombo = new QComboBox(&window);
        // lineEdit() returns null unless the combo box is editable, so this has to come before the
        // table of cases.
        editableCombo->setEditable(true);
        auto* date = new QDateEdit(&window);
        // A standalone QLineEdit counts, but the ones inside the editable combo box and the date
        // edit do not, so each composite widget counts once.
        const QList<std::pair<QWidget*, bool>> cases = {
            {new QComboBox(&window), true},
            {editableCombo, true},
            {new QCheckBox(&window), true},
            {date, true},
            {new QLineEdit(&window), true},
            {new QPlainTextEdit(&window), true},
            {new FlexGrid(&window), true},
            {editableCombo->lineEdit(), false},
            {date->findChild<QLineEdit*>(), false},
            {new QLabel(&window), false},
            {new QPushButton(&window), false},
            {new QSpinBox(&window), false},
            {new QTextEdit(&window), false},
        };
        for (const auto& [control, expected] : cases)
            QVERIFY2(IsDataControl(control) == expected, control->metaObject()->className());
    }

    void navigationBarLinesUpAtTheRight()
    {
        QWidget window;
        window.resize(600, 400);
        auto* bar = new QWidget(&window);
        bar->setGeometry(0, 380, 600, 20);
        auto button = [bar](const char* name, int x) {
            auto* b = new QPushButton(bar);
            b->setObjectName(QLatin1String(name));
            b->setGeometry(x, 0, 25, 20);
            return b;
        };
        QWidget* first = button("cmdFirst", 0);
        QWidget* previous = button("cmdPrevious", 25);
        auto* status = new QLabel(bar);
        status->setObjectName(QStringLiteral("lblStatus"));
        status->setGeometry(50, 0, 100, 20);
        QWidget* next = button("cmdNext", 150);
        QWidget* last = button("cmdLast", 175);
        QWidget* add = button("cmdAdd", 200);
        add->resize(40, 20);

        ArrangeNavigationButtons(&window);

        // Positions are worked out from the right edge: 600 - 40 = 560, 560 - 25 = 535, 535 - 25 =
        // 510. The label keeps its left edge at 50 and stretches to 510, hence the width of 460.
        QCOMPARE(add->x(), 560);
        QCOMPARE(last->x(), 535);
        QCOMPARE(next->x(), 510);
        QCOMPARE(status->geometry(), QRect(50, 0, 460, 20));
        QCOMPARE(first->x(), 0);
        QCOMPARE(previous->x(), 25);

        delete last; // a missing control stops the steps that need it, silently
        bar->resize(700, 20);
        ArrangeNavigationButtons(&window);
        QCOMPARE(add->x(), 660);
        // The place of next depends on last, so it stays at 510, while add still moves to 700 - 40
        // = 660.
        QCOMPARE(next->x(), 510);
    }
};

QTEST_MAIN(TestBindingWidgets)
#include "tst_bindingwidgets.moc"
