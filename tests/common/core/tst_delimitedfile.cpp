#include "core/DelimitedFile.h"
#include "core/TovaroError.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

void writeOld(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
}

} // namespace

class TestDelimitedFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // UTF-8 with a byte-order mark, every line (the last too) ended by CR LF; an old file is
    // replaced.
    void committedLinesReplaceTheOldFile()
    {
        TestEnvironment env;
        const QString path = env.path("out.csv");
        writeOld(path);
        DelimitedFile file(path);
        file.writeLine(u"Last Name,City");
        file.writeLine(u"\"Núñez\",\"Zürich\"");
        QCOMPARE(contents(path), "old");
        file.commit();
        QCOMPARE(contents(path), QByteArray("\xEF\xBB\xBF" "Last Name,City\r\n"
                                           "\"N\xC3\xBA\xC3\xB1" "ez\",\"Z\xC3\xBCrich\"\r\n"));
    }

    // Lines are written in blocks; a long file comes out whole.
    void aLongFileIsWhole()
    {
        TestEnvironment env;
        const QString path = env.path("long.csv");
        const QString line(1000, QLatin1Char('x'));
        {
            DelimitedFile file(path);
            for (int i = 0; i < 500; ++i)
                file.writeLine(line);
            file.commit();
        }
        QCOMPARE(contents(path).size(), 3 + 500 * 1002);
    }

    // A file never committed (an error on the way) leaves the old one, and no temporary file.
    void uncommittedLeavesTheOldFile()
    {
        TestEnvironment env;
        const QString path = env.path("out.csv");
        writeOld(path);
        {
            DelimitedFile file(path);
            file.writeLine(u"half");
        }
        QCOMPARE(contents(path), "old");
        QCOMPARE(QDir(env.folder()).entryList({"out*"}, QDir::Files | QDir::Hidden), QStringList{"out.csv"});
    }

    void aFileThatCannotBeMadeIsAnErrorNamingIt()
    {
        TestEnvironment env;
        const QString path = env.path("missing folder/out.csv");
        try {
            DelimitedFile file(path);
            QFAIL("no error");
        } catch (const TovaroError& error) {
            QVERIFY2(error.description().contains("out.csv"), qPrintable(error.description()));
        }
    }
};

QTEST_MAIN(TestDelimitedFile)
#include "tst_delimitedfile.moc"
