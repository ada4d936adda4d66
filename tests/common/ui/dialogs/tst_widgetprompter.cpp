#include "ui/dialogs/WidgetPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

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

private Q_SLOTS:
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
