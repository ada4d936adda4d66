#include "core/HTMLHelp.h"

#include "TestEnvironment.h"

#include <QDesktopServices>
#include <QFile>
#include <QTest>
#include <QUrl>

// Stands in for the desktop: records what it was asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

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
