#include "ui/dialogs/WidgetPrompter.h"

#include "db/Connection.h"

#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <sys/stat.h>

// The boxes of the running program stand in front of the window that raised them.
class TestWidgetPrompter : public QObject {
    Q_OBJECT

    // Shows a box through the prompter and answers it; the window the box belonged to.
    static QWidget* ownerOfABox(Prompter& prompter)
    {
        QWidget* owner = nullptr;
        bool answered = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    owner = box->parentWidget();
                    answered = true;
                    box->done(QMessageBox::Ok);
                }
            }
        });
        prompter.message(QStringLiteral("City: cannot exceed 30 characters."),
                         QStringLiteral("Data Entry Error"), Prompter::Warning);
        if (!answered)
            qFatal("no box was shown");
        return owner;
    }

    // Whether this process holds a lock on byte `offset` of the file at `path`: other programs see
    // the locks of every process in /proc/locks, one process's own never conflict with each other.
    static bool holdsLockOn(const QString& path, int offset)
    {
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return false;
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly))
            return false;
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const QString place = QStringLiteral(":%1 %2 %2").arg(status.st_ino).arg(offset);
        for (const QString& line : QString::fromLatin1(locks.readAll()).split(QLatin1Char('\n')))
            if (line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(4) == pid && line.contains(place))
                return true;
        return false;
    }

private Q_SLOTS:
    // A file dialog that lists the folder of a database in WAL mode, its names completed there as
    // the clerk types them, leaves the lock by which the open database tells other programs that
    // it uses the file's shared memory (its byte 128): reading a file to learn its kind would drop
    // it. So do the print dialog's output file and the file dialog its "..." button opens.
    void aFileDialogLeavesTheLocksOfTheFilesItLists_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("save") << "save";
        QTest::newRow("open") << "open";
        QTest::newRow("the print dialog's output file") << "print";
        QTest::newRow("the print dialog's file dialog") << "print, ...";
    }
    void aFileDialogLeavesTheLocksOfTheFilesItLists()
    {
        QFETCH(QString, dialog);
        TestEnvironment env;
        auto db = Connection::create(env.path(QStringLiteral("pantry.mdb")));
        db->executeScript("PRAGMA journal_mode=WAL; CREATE TABLE Client (ClientID INTEGER PRIMARY KEY);"
                          "INSERT INTO Client VALUES (1);");
        QCOMPARE(firstColumn(*db, QStringLiteral("SELECT ClientID FROM Client")), QStringList{"1"});
        const QString sharedMemory = db->path() + QStringLiteral("-shm");
        QVERIFY(holdsLockOn(sharedMemory, 128));
        QMainWindow main;
        main.show();
        WidgetPrompter prompter;
        prompter.setParentWindow(&main);
        // What the names' completer and the list ask of each file, in the dialog in front.
        bool listed = false;
        bool lockHeld = false;
        const auto listInFront = [&] {
            QWidget* front = QApplication::activeModalWidget();
            if (!front)
                return;
            const auto closed = qScopeGuard([front] { QMetaObject::invokeMethod(front, "reject"); });
            for (QFileSystemModel* model : front->findChildren<QFileSystemModel*>()) {
                listed = true;
                for (const QString& name : {QStringLiteral("pantry.mdb"), QStringLiteral("pantry.mdb-shm"),
                                            QStringLiteral("pantry.mdb-wal")}) {
                    const QModelIndex file = model->index(env.path(name));
                    listed = listed && file.isValid();
                    model->data(file, Qt::DecorationRole);
                    model->data(file.siblingAtColumn(2));
                }
            }
            lockHeld = holdsLockOn(sharedMemory, 128);
        };
        QTimer::singleShot(0, [&] {
            auto* printDialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (dialog != "print, ..." || !printDialog) {
                listInFront();
                return;
            }
            const auto closed = qScopeGuard([printDialog] { printDialog->reject(); });
            for (QToolButton* button : printDialog->findChildren<QToolButton*>()) {
                if (button->text() == QStringLiteral("...") && button->isVisible()) {
                    QTimer::singleShot(0, listInFront);
                    button->click();
                    return;
                }
            }
        });

        Prompter& asked = prompter;
        if (dialog == "save")
            asked.saveFileName(QStringLiteral("Save as PDF"), QStringLiteral("PDF Files (*.pdf)|*.pdf"),
                               env.path(QStringLiteral("a.pdf")));
        else if (dialog == "open")
            asked.openFileName(QStringLiteral("Open Database"), QStringLiteral("Databases (*.mdb)|*.mdb"), env.folder());
        else {
            QPrinter printer;
            printer.setOutputFileName(env.path(QStringLiteral("a.pdf")));
            asked.choosePrinter(printer, 1);
        }

        QVERIFY(listed);
        QVERIFY(lockHeld);
    }

    void aBoxBelongsToTheDialogInFrontElseTheMainWindow()
    {
        QMainWindow main;
        main.show();
        WidgetPrompter prompter;
        prompter.setParentWindow(&main);
        // A dialog without a parent, as Options and About are, shown modally.
        QDialog options;
        options.setWindowModality(Qt::ApplicationModal);
        options.show();

        QCOMPARE(ownerOfABox(prompter), &options);

        options.hide();
        QCOMPARE(ownerOfABox(prompter), &main);
    }

    // A short message under a longer title: the box is wide enough for its title to show whole.
    void aShortMessageKeepsItsTitleWhole()
    {
        QMainWindow main;
        main.show();
        WidgetPrompter prompter;
        prompter.setParentWindow(&main);
        int width = 0;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                width = box->width();
                box->done(QMessageBox::Ok);
            }
        });
        static_cast<Prompter&>(prompter).message(QStringLiteral("MI is required."), QStringLiteral("Required Field Empty"),
                                                 Prompter::Warning);
        QVERIFY(width >= WidgetPrompter::TitleWidth(QStringLiteral("Required Field Empty")));
    }
};

QTEST_MAIN(TestWidgetPrompter)
#include "tst_widgetprompter.moc"
