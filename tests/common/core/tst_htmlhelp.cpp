/*
 * Checks that both help calls hand the help file's local URL to the desktop when the file exists
 * and open nothing while it is missing; an empty file is enough, so its existence is what counts,
 * not its contents.
 */
#include "core/HTMLHelp.h"

#include "OpenedUrls.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QTest>

class TestHtmlHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensAnExistingHelpFileAndIgnoresAMissingOne()
    {
        TestEnvironment env;
        OpenedUrls desktop;
        const QString help = env.path(QStringLiteral("tovaro.chm"));

        HTMLHelp::ShowHelpContents(help);
        HTMLHelp::ShowHelpIndex(help);
        QVERIFY(desktop.urls.isEmpty());

        QFile file(help);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        HTMLHelp::ShowHelpContents(help);
        HTMLHelp::ShowHelpIndex(help);
        QCOMPARE(desktop.urls, (QList<QUrl>{QUrl::fromLocalFile(help), QUrl::fromLocalFile(help)}));
    }
};

QTEST_GUILESS_MAIN(TestHtmlHelp)
#include "tst_htmlhelp.moc"
