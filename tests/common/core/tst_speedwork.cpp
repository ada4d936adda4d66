#include "core/SpeedWork.h"

#include "SpeedWorkForm.h"
#include "TestEnvironment.h"

#include <QTest>

// The plain form of the speed work is asked for by the environment variable, or where it says
// nothing, by the setting; a value that is no truth value says nothing.
class TestSpeedWork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainAsTheEnvironmentOrTheSettingSays_data()
    {
        QTest::addColumn<QByteArray>("variable"); // null: unset
        QTest::addColumn<QString>("setting");     // null: none stored
        QTest::addColumn<bool>("plain");
        const auto row = [](const char* tag, const QByteArray& variable, const QString& setting, bool plain) {
            QTest::newRow(tag) << variable << setting << plain;
        };
        row("neither", QByteArray(), QString(), false);
        row("variable 1", "1", QString(), true);
        row("variable True", "True", QString(), true);
        row("variable 0 over setting 1", "0", QStringLiteral("1"), false);
        row("variable false over setting True", "false", QStringLiteral("True"), false);
        row("setting 1", QByteArray(), QStringLiteral("1"), true);
        row("setting True", QByteArray(), QStringLiteral("True"), true);
        row("setting -1", QByteArray(), QStringLiteral("-1"), true);
        row("setting False", QByteArray(), QStringLiteral("False"), false);
        row("setting 0", QByteArray(), QStringLiteral("0"), false);
        row("empty variable leaves the setting", "", QStringLiteral("1"), true);
        row("variable yes leaves the setting", "yes", QStringLiteral("1"), true);
        row("setting yes", QByteArray(), QStringLiteral("yes"), false);
    }
    void plainAsTheEnvironmentOrTheSettingSays()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QString, setting);
        QFETCH(bool, plain);
        TestEnvironment env;
        // Gives the variable back as it was once the row is done.
        const SpeedWorkForm asBefore(false);
        if (variable.isNull())
            qunsetenv("TOVARO_PLAIN");
        else
            qputenv("TOVARO_PLAIN", variable);
        if (!setting.isNull())
            storeSetting(QStringLiteral("Plain"), setting);
        QCOMPARE(SpeedWork::plain(), plain);
    }
};

QTEST_GUILESS_MAIN(TestSpeedWork)
#include "tst_speedwork.moc"
