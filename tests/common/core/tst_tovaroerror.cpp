/*
 * Checks that a thrown TovaroError keeps its number and description, the latter also as UTF-8 from
 * what(), and knows the line of the throw.
 */
#include "core/TovaroError.h"

#include <QTest>

class TestTovaroError : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void carriesNumberDescriptionAndThrowingLine()
    {
        // The throw stands two lines down; a line added between them changes the count.
        const int expectedLine = __LINE__ + 2;
        try {
            throw TovaroError(-2147217865, QStringLiteral("no such table: Clients"));
        } catch (const TovaroError& e) {
            QCOMPARE(e.number(), -2147217865L);
            QCOMPARE(e.description(), QStringLiteral("no such table: Clients"));
            QCOMPARE(e.line(), expectedLine);
            QCOMPARE(QString::fromUtf8(e.what()), e.description());
        }
    }
};

QTEST_GUILESS_MAIN(TestTovaroError)
#include "tst_tovaroerror.moc"
