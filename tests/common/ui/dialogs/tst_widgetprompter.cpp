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
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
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
    // A save dialog that lists the folder of a database in WAL mode, its name completed there as
    // the clerk types it, leaves the lock by which the open database tells other programs that it
    // uses the file's shared memory (its byte 128): reading a file to learn its kind would drop it.
    void aFileDialogLeavesTheLocksOfTheFilesItLists()
    {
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
        bool listed = false;
        bool lockHeld = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const auto closed = qScopeGuard([dialog] { dialog->reject(); });
            auto* model = dialog->findChild<QFileSystemModel*>();
            if (!model)
                return;
            // What the name's completer and the list ask of each file.
            listed = true;
            for (const QString& name : {QStringLiteral("pantry.mdb"), QStringLiteral("pantry.mdb-shm"),
                                        QStringLiteral("pantry.mdb-wal")}) {
                const QModelIndex file = model->index(env.path(name));
                listed = listed && file.isValid();
                model->data(file, Qt::DecorationRole);
                model->data(file.siblingAtColumn(2));
            }
            lockHeld = holdsLockOn(sharedMemory, 128);
        });

        const QString chosen = static_cast<Prompter&>(prompter).saveFileName(
            QStringLiteral("Save as PDF"), QStringLiteral("PDF Files (*.pdf)|*.pdf"), env.path(QStringLiteral("a.pdf")));

        QVERIFY(listed);
        QVERIFY(lockHeld);
        QCOMPARE(chosen, QString());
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
