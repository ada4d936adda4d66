// The order in which Tab visits a window's controls, taken from its layouts.
#include "ui/controls/CheckedDatePicker.h"
#include "ui/windows/LayoutTabOrder.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

QLineEdit* box(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

// The names Tab visits from the focused control until it comes back to it.
QStringList tabChain(QWidget* window)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("the window did not become active");
    QWidget* first = QApplication::focusWidget();
    QStringList visited{first->objectName()};
    for (int press = 0; press < 50; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

} // namespace

class TestLayoutTabOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A grid of label and box, label and box: down the left half, then the right; a row that
    // spans both halves stands between the blocks above and below it; a splitter's panes and a
    // tab control's page and tabs (below it) follow in order. Controls made in another order.
    void tabFollowsTheLayout()
    {
        QWidget window;
        auto* outer = new QVBoxLayout(&window);
        auto* splitter = new QSplitter(Qt::Vertical);
        auto* pane = new QWidget;
        auto* grid = new QGridLayout(pane);
        // Made row by row, as a designer lays them out.
        grid->addWidget(box("rightTop"), 0, 3);
        grid->addWidget(box("leftTop"), 0, 1);
        auto* pair = new QHBoxLayout;
        pair->addWidget(box("rightPairA"));
        pair->addWidget(box("rightPairB"));
        grid->addLayout(pair, 1, 3);
        grid->addWidget(box("leftTall"), 1, 1, 2, 1);
        grid->addWidget(box("wide"), 3, 1, 1, 3);
        grid->addWidget(box("rightLow"), 4, 3);
        grid->addWidget(box("leftLow"), 4, 1);
        splitter->addWidget(pane);
        auto* tabs = new QTabWidget;
        tabs->setTabPosition(QTabWidget::South);
        tabs->tabBar()->setObjectName("tabs");
        auto* page = new QWidget;
        (new QVBoxLayout(page))->addWidget(box("onPage"));
        tabs->addTab(page, "Page");
        splitter->addWidget(tabs);
        outer->addWidget(splitter);
        outer->addWidget(box("bottom"));

        LayoutTabOrder::Apply(&window);
        window.findChild<QLineEdit*>("leftTop")->setFocus();

        QCOMPARE(tabChain(&window), (QStringList{"leftTop", "leftTall", "rightTop", "rightPairA", "rightPairB", "wide",
                                                 "leftLow", "rightLow", "onPage", "tabs", "bottom"}));
    }

    // A date picker that may be empty hands Tab on, with a date or without one.
    void emptyDatePickerHandsTabOn()
    {
        for (const QDate& date : {QDate(), QDate(2011, 3, 5)}) {
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            auto* picker = new CheckedDatePicker;
            picker->setObjectName("picker");
            picker->setCheckedDate(date);
            layout->addWidget(picker);
            layout->addWidget(box("after"));
            picker->setFocus();

            QCOMPARE(tabChain(&window), (QStringList{"picker", "after"}));
        }
    }
};

QTEST_MAIN(TestLayoutTabOrder)
#include "tst_layouttaborder.moc"
