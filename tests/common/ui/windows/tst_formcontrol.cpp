/*
 * Tests how windows are placed, registered, closed and locked. Positions go through the stored
 * settings as "left,top,width,height" text with 15 units to a pixel. Windows made by Forms::get()
 * stay listed in Forms::loaded() until they close, and the test forms write each close question
 * and each close to the shared closeLog(), from which the closing tests read the order of events.
 * Child windows are placed in whichever area ChildWindows::SetArea() was last given, so the tests
 * that set one also take it away again.
 */
#include "core/basRegistry.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"
#include "ui/windows/basFormControl.h"

#include "TestEnvironment.h"
#include "TestForms.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace basFormControl;

// A window that takes its size as it loads, on its first showing, as the data windows do.
class SizedAtLoad : public QWidget {
public:
    explicit SizedAtLoad(QSize size) : m_size(size) {}
    // show() ends up here. The frame is resized before the base class shows the window, and
    // m_loaded limits that to the first showing, so a later hide and show keeps whatever size the
    // window has by then.
    void setVisible(bool visible) override
    {
        if (visible && !m_loaded) {
            m_loaded = true;
            ChildWindows::Frame(this)->resize(m_size);
        }
        QWidget::setVisible(visible);
    }

private:
    QSize m_size;
    bool m_loaded = false;
};

class TestFormControl : public QObject {
    Q_OBJECT

    // A window designed at (100, 50), 400 x 300 pixels.
    static void design(QWidget& form)
    {
        // The object name is the key the position is stored under, so it has to match the name
        // given to storeSetting().
        form.setObjectName(QStringLiteral("frmSample"));
        form.move(100, 50);
        form.resize(400, 300);
    }

private Q_SLOTS:
    void cleanup()
    {
        // A failed check returns from its test early and may leave windows loaded. Deleting them
        // sends no close event, so a form set to refuse closing cannot survive into the next test.
        for (QWidget* form : Forms::loaded())
            delete form;
        closeLog().clear();
    }

    void restore_data()
    {
        QTest::addColumn<QString>("storedValue");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QRect>("geometry");

        QTest::newRow("nothing stored, no default") << "" << "" << QRect(100, 50, 400, 300);
        // 8400 / 15 = 560 and 5700 / 15 = 380. The two empty parts leave the designed position
        // alone.
        QTest::newRow("default sets the size") << "" << ",,8400,5700" << QRect(100, 50, 560, 380);
        QTest::newRow("stored beats default")
            << "1500,750,6000,4500" << ",,8400,5700" << QRect(100, 50, 400, 300);
        QTest::newRow("only the width") << ",,9000," << "" << QRect(100, 50, 600, 300);
        // 300 / 15 = 20 replaces the left edge; the three parts that are not there keep their
        // designed values.
        QTest::newRow("missing parts") << "300" << "" << QRect(20, 50, 400, 300);
        // Each part is judged by itself: "abc" and "6000.5" are no whole numbers and are skipped,
        // while 750 and 4500 give 50 and 300, the same as the design.
        QTest::newRow("malformed parts ignored")
            << "abc,750,6000.5,4500" << "" << QRect(100, 50, 400, 300);
        // -150000 / 15 is -10000 and 150000 / 15 is 10000, far off any screen. The width in the
        // same text still applies: 9000 / 15 = 600.
        QTest::newRow("off-screen position ignored")
            << "-150000,150000,9000," << "" << QRect(100, 50, 600, 300);
        QTest::newRow("empty size ignored") << ",,0,-15" << "" << QRect(100, 50, 400, 300);
    }

    void restore()
    {
        QFETCH(QString, storedValue);
        QFETCH(QString, defaultValue);
        QFETCH(QRect, geometry);
        TestEnvironment env;
        // An empty value in the table means that no setting is written at all, not that an empty
        // one is stored.
        if (!storedValue.isEmpty())
            storeSetting(QStringLiteral("frmSample"), storedValue);
        QWidget form;
        design(form);
        RestoreFormPosition(&form, basRegistry::SettingsKey(), defaultValue);
        // pos() rather than geometry(), because move() also places a top-level window by its outer
        // frame.
        QCOMPARE(QRect(form.pos(), form.size()), geometry);
    }

    void storedPositionIsUsedWhole()
    {
        TestEnvironment env;
        storeSetting(QStringLiteral("frmSample"), QStringLiteral("1500,750,6000,4500"));
        QWidget form;
        design(form);
        // Moved away from the designed position, which equals the stored one; otherwise a restore
        // that ignored the stored left and top would pass as well.
        form.move(0, 0);
        RestoreFormPosition(&form, basRegistry::SettingsKey(), QStringLiteral(",,8400,5700"));
        QCOMPARE(QRect(form.pos(), form.size()), QRect(100, 50, 400, 300));
    }

    void savesOnlyInTheNormalState()
    {
        TestEnvironment env;
        QWidget form;
        design(form);
        // 100, 50, 400 and 300 pixels times 15 give the stored text. The loop below expects this
        // same text to survive both other states.
        SaveFormPosition(&form, basRegistry::SettingsKey());
        QCOMPARE(storedSetting(QStringLiteral("frmSample")), QStringLiteral("1500,750,6000,4500"));

        form.show();
        for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
            form.setWindowState(state);
            // A state change can take effect later. Saving while the form still measured 400 x 300
            // could write the old size again and prove nothing.
            QTRY_VERIFY(form.geometry().size() != QSize(400, 300)); // the platform has resized it
            SaveFormPosition(&form, basRegistry::SettingsKey());
            QCOMPARE(storedSetting(QStringLiteral("frmSample")), QStringLiteral("1500,750,6000,4500"));
        }
    }

    void mdiChildIsPlacedByItsSubwindow()
    {
        TestEnvironment env;
        QMdiArea area;
        area.resize(800, 600);
        auto* form = new QWidget;
        form->setObjectName(QStringLiteral("frmSample"));
        // The area owns the subwindow and the subwindow owns the form, hence the form on the heap.
        // From here on the subwindow's position and size are the ones restored and saved.
        QMdiSubWindow* sub = area.addSubWindow(form);
        storeSetting(QStringLiteral("frmSample"), QStringLiteral("300,450,6000,4500"));
        RestoreFormPosition(form, basRegistry::SettingsKey(), QString());
        QCOMPARE(QRect(sub->pos(), sub->size()), QRect(20, 30, 400, 300));

        // 40 * 15 = 600 and 60 * 15 = 900; the size, not touched since the restore, goes back as
        // it was read.
        sub->move(40, 60);
        SaveFormPosition(form, basRegistry::SettingsKey());
        QCOMPARE(storedSetting(QStringLiteral("frmSample")), QStringLiteral("600,900,6000,4500"));
    }

    // A window opened beside another is placed where the area shows it whole, not partly
    // beyond the area's edges.
    void aChildWindowOpensWithinTheArea()
    {
        TestEnvironment env;
        QMdiArea area;
        area.resize(826, 565);
        area.show();
        ChildWindows::SetArea(&area);
        auto* first = new SizedAtLoad(QSize(560, 413));
        ChildWindows::Show(first);
        // Two windows 560 wide need 1120 pixels side by side and the area has 826, so the second
        // has to overlap the first to be shown whole.
        auto* second = new SizedAtLoad(QSize(560, 380));
        ChildWindows::Show(second);
        const QRect placed = ChildWindows::Frame(second)->geometry();
        const QRect shown = area.viewport()->rect();
        // The area is a local object, so the pointer to it is dropped before the comparison, which
        // returns from the test when it fails.
        ChildWindows::SetArea(nullptr);
        // The intersection equals the window's own rectangle only when no part of it lies outside
        // the viewport.
        QCOMPARE(placed.intersected(shown), placed);
    }

    // Alt and a letter that the active child window underlines works there, also when the main
    // window's menu bar has a menu of that letter.
    void childMnemonicsComeBeforeTheMenus()
    {
        QMainWindow main;
        // The letters clash on purpose: D belongs to this menu and to the Delete button, T to the
        // Tools menu and to the Service Type label.
        QMenu* dataMenu = main.menuBar()->addMenu(QStringLiteral("&Data"));
        dataMenu->addAction(QStringLiteral("Filter"));
        main.menuBar()->addMenu(QStringLiteral("&Tools"))->addAction(QStringLiteral("Options"));
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        ChildWindows::SetArea(area);
        auto* child = new QWidget;
        auto* layout = new QVBoxLayout(child);
        auto* label = new QLabel(QStringLiteral("Service &Type"));
        auto* type = new QLineEdit;
        // A label cannot take the focus itself; its mnemonic passes it to the buddy.
        label->setBuddy(type);
        auto* notes = new QLineEdit;
        auto* deleteButton = new QPushButton(QStringLiteral("&Delete"));
        // The list type is spelled out because a braced list of different pointer types has no
        // common type to deduce.
        for (QWidget* control : std::initializer_list<QWidget*>{label, type, notes, deleteButton})
            layout->addWidget(control);
        int deletes = 0;
        connect(deleteButton, &QPushButton::clicked, [&deletes] { ++deletes; });
        main.show();
        ChildWindows::Show(child);
        QVERIFY(QTest::qWaitForWindowActive(&main));

        notes->setFocus();
        QTest::keyClick(notes, Qt::Key_D, Qt::AltModifier);
        // A button pressed through its mnemonic emits clicked() after a short animation, so the
        // count is waited for.
        QTRY_COMPARE(deletes, 1);
        QTest::keyClick(deleteButton, Qt::Key_T, Qt::AltModifier);
        QVERIFY(type->hasFocus());
        QVERIFY(!dataMenu->isVisible());
        // The Alt combination must not arrive in the focused edit as typed text either.
        QVERIFY(notes->text().isEmpty());
        ChildWindows::SetArea(nullptr);
    }

    void oneInstancePerTypeNamedAfterItsClass()
    {
        frmSample* sample = Forms::get<frmSample>();
        // Neither the form nor its base class sets an object name, so it comes from Forms::get().
        QCOMPARE(sample->objectName(), QStringLiteral("frmSample"));
        QCOMPARE(Forms::get<frmSample>(), sample);
        frmOther* other = Forms::get<frmOther>();
        QCOMPARE(Forms::loaded(), (QList<QWidget*>{sample, other}));

        QVERIFY(IsFormLoaded(QStringLiteral("frmSample")));
        // Names are matched with their case.
        QVERIFY(!IsFormLoaded(QStringLiteral("frmsample")));
        QVERIFY(!IsFormLoaded(QStringLiteral("frmMissing")));
    }

    void aClosedWindowIsGoneAtOnce()
    {
        // A QPointer turns null when the window is destroyed, which separates leaving the
        // registry, at once on close, from the deletion that follows later.
        QPointer<frmSample> sample = Forms::get<frmSample>();
        sample->show();
        QVERIFY(sample->close());
        QVERIFY(!IsFormLoaded(QStringLiteral("frmSample")));
        QVERIFY(Forms::get<frmSample>() != sample);
        // Deferred deletions normally wait for the event loop, which does not run here, so they
        // are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(sample.isNull());

        frmOther* refusing = Forms::get<frmOther>();
        refusing->refuseClose = true;
        // TestForm's closeEvent() accepts every close, so the refusal can only come from
        // QueryUnload().
        QVERIFY(!refusing->close());
        QVERIFY(IsFormLoaded(QStringLiteral("frmOther")));
    }

    void aModalDialogIsLoadedWhileShownAndReadableAfter()
    {
        QPointer<frmSampleDialog> dialog = Forms::get<frmSampleDialog>();
        bool loadedWhileShown = false;
        // Queued beforehand because showModal() does not return until the dialog is finished; the
        // timer fires inside its event loop, while the dialog is up.
        QTimer::singleShot(0, dialog, [&] {
            loadedWhileShown = IsFormLoaded(QStringLiteral("frmSampleDialog"));
            dialog->answer = QStringLiteral("chosen");
            dialog->accept();
        });
        QCOMPARE(Forms::showModal(dialog), int(QDialog::Accepted));
        QVERIFY(loadedWhileShown);
        // The dialog has left the registry but still exists, so the caller can read its result
        // until deferred deletions are processed.
        QVERIFY(!dialog.isNull());
        QCOMPARE(dialog->answer, QStringLiteral("chosen"));
        QVERIFY(!IsFormLoaded(QStringLiteral("frmSampleDialog")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }

    // A dialog shown modally has the close button alone in its title bar, and opens wide enough
    // for the caption its loading sets, a fixed dialog too.
    void aModalDialogHasRoomForItsCaptionAndNoMinimiseOrMaximise_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::newRow("resizable") << false;
        QTest::newRow("fixed") << true;
    }
    void aModalDialogHasRoomForItsCaptionAndNoMinimiseOrMaximise()
    {
        QFETCH(bool, fixed);
        QDialog dialog;
        dialog.setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        dialog.resize(120, 80);
        // Minimum and maximum width are both 120 now, so the dialog can only grow if showing it
        // gets past that limit.
        if (fixed)
            dialog.setFixedSize(dialog.size());
        const QString caption = QStringLiteral("Select Volunteers and Dates To Report");
        QTimer::singleShot(0, &dialog, [&] { dialog.setWindowTitle(caption); });
        int width = 0;
        // Reads the width after the caption has been set at 0 ms, and while the dialog is still
        // open.
        QTimer::singleShot(10, &dialog, [&] {
            width = dialog.width();
            dialog.reject();
        });

        Forms::showModal(&dialog);

        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        // The caption is measured in the bold title font, and the dialog must be wider than that
        // text alone.
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        QVERIFY(width > QFontMetrics(font).horizontalAdvance(caption));
    }

    void unloadAllHidesThenClosesInLoadOrder()
    {
        // The windows are loaded in the opposite order to the other tests, so the log shows load
        // order and not an order by name.
        Forms::get<frmOther>()->show();
        Forms::get<frmSample>()->show();
        UnloadAllForms();
        // No "asked" entry means QueryUnload() was not called, and no "(visible)" means each
        // window was already hidden when its close event came.
        QCOMPARE(closeLog(), (QStringList{QStringLiteral("frmOther"), QStringLiteral("frmSample")}));
        QVERIFY(Forms::loaded().isEmpty());
    }

    // One refusal keeps every window open, the ones asked before it included; once all agree,
    // none is asked a second time as it closes.
    void closingAllAsksEveryWindowBeforeClosingAny()
    {
        frmSample* first = Forms::get<frmSample>();
        frmOther* second = Forms::get<frmOther>();
        first->show();
        second->show();
        second->refuseClose = true;

        QVERIFY(!CloseAllForms());
        // The first form agreed and was still not closed: the log holds two questions and no
        // close.
        QCOMPARE(closeLog(), (QStringList{"frmSample asked", "frmOther asked"}));
        QCOMPARE(Forms::loaded(), (QList<QWidget*>{first, second}));

        closeLog().clear();
        second->refuseClose = false;
        QVERIFY(CloseAllForms());
        // Both questions come before the first close. Unlike UnloadAllForms(), this closes the
        // windows while they are still visible.
        QCOMPARE(closeLog(), (QStringList{"frmSample asked", "frmOther asked",
                                          "frmSample (visible)", "frmOther (visible)"}));
        QVERIFY(Forms::loaded().isEmpty());
    }

    void lockingIsOneWindowAtATime()
    {
        QWidget first;
        QWidget second;
        LockWindow(&first);
        QVERIFY(!first.updatesEnabled());
        // Locking a second window releases the first, which is why UnlockWindow() needs no
        // argument: at most one window is locked.
        LockWindow(&second);
        QVERIFY(first.updatesEnabled());
        QVERIFY(!second.updatesEnabled());
        UnlockWindow();
        QVERIFY(second.updatesEnabled());
    }
};

QTEST_MAIN(TestFormControl)
#include "tst_formcontrol.moc"
