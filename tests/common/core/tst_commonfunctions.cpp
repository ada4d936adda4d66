/*
 * Checks the common helpers for file names, arrays, shortened paths and temporary files. The
 * temporary file tests point the temp folder at a test environment first, so that what the helpers
 * create can be compared with a known folder. The path test measures in the default font rather
 * than against fixed texts, so it does not depend on the fonts installed.
 */
#include "core/ProgramFile.h"
#include "core/basCommonFunctions.h"

#include "TempDirOverride.h"
#include "TestEnvironment.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QTest>

using namespace basCommonFunctions;

class TestCommonFunctions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("backslashes") << "C:\\Data\\food.mdb" << "food.mdb";
        QTest::newRow("slashes") << "/home/ann/food.mdb" << "food.mdb";
        QTest::newRow("mixed, last wins") << "C:\\Data/sub\\food.mdb" << "food.mdb";
        QTest::newRow("no folder") << "food.mdb" << "food.mdb";
        // Nothing follows the last separator, so the name is empty rather than "Data".
        QTest::newRow("ends in a separator") << "C:\\Data\\" << "";
        QTest::newRow("empty") << "" << "";
    }

    void fileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(GetFileName(path), name);
    }

    void arrays()
    {
        const QStringList names = {QStringLiteral("Client"), QString(), QStringLiteral("Family")};
        QVERIFY(IsInArray(QStringLiteral("Family"), names));
        // The comparison respects case.
        QVERIFY(!IsInArray(QStringLiteral("family"), names));
        QVERIFY(!IsInArray(QString(), names)); // empty elements never match
        QVERIFY(!IsInArray(QStringLiteral("Client"), QStringList()));
        QCOMPARE(ArrayCount(names), 3);
        QCOMPARE(ArrayCount(QList<int>()), 0);
    }

    void compactPathShortensOnlyWhatDoesNotFit()
    {
        const QFontMetrics metrics{QFont()};
        const QString shortPath = QStringLiteral("/data/food.mdb");
        // The width is passed in twips, 15 to a pixel here. Ten pixels more than the text needs
        // must leave it untouched.
        QCOMPARE(CompactPath(shortPath, 15 * (metrics.horizontalAdvance(shortPath) + 10), metrics),
                 shortPath);

        const QString longPath =
            QStringLiteral("/home/ann/Documents/Charity/Archives/2011/Databases/food bank.mdb");
        const long widthTwips = 15 * 150;
        const QString compact = CompactPath(longPath, widthTwips, metrics);
        // Either form of the ellipsis is accepted.
        QVERIFY(compact.contains(QChar(0x2026)) || compact.contains(QStringLiteral("...")));
        QVERIFY(metrics.horizontalAdvance(compact) <= 150);
        QVERIFY(compact.startsWith(QLatin1Char('/')));
        QVERIFY(compact.endsWith(QStringLiteral("mdb")));
    }

    void tempFilesAreNewEmptyAndNamedAfterTheProgram()
    {
        TestEnvironment env;
        TempDirOverride tmp(env.folder());
        const QString folder = GetTempFolder();
        // The expected folder is in canonical form, with links resolved, and ends in a slash.
        QCOMPARE(folder, QFileInfo(env.folder()).canonicalFilePath() + QLatin1Char('/'));

        const QString first = CreateTempFileName();
        const QString second = CreateTempFileName();
        // The first file still exists when the second name is made, because the call creates the
        // file and does not just propose a name.
        QVERIFY(first != second);
        for (const QString& path : {first, second}) {
            const QFileInfo info(path);
            QVERIFY(info.isFile());
            QCOMPARE(info.size(), 0);
            QCOMPARE(info.absolutePath() + QLatin1Char('/'), folder);
            // The name begins with the first three characters of the program's file name.
            QVERIFY(info.fileName().startsWith(programFileName().left(3)));
            QVERIFY(info.fileName().endsWith(QStringLiteral(".tmp")));
        }
    }

    void tempFileNameIsEmptyWhenTheFolderIsMissing()
    {
        TestEnvironment env;
        // This folder is never created, so no file can be made; the result is an empty name, not
        // an error.
        TempDirOverride tmp(env.path(QStringLiteral("gone")));
        QCOMPARE(CreateTempFileName(), QString());
    }
};

QTEST_MAIN(TestCommonFunctions)
#include "tst_commonfunctions.moc"
