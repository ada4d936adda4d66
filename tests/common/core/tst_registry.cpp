/*
 * Checks reading and writing of registry-style values that are kept in an INI settings file.
 * Values go in through SetRegistryValue and come back through GetRegistryValue, while settings()
 * reaches the same store directly, to see what was written or to plant values of other types.
 * Every test creates its TestEnvironment before it touches the store.
 */
#include "core/basRegistry.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QSettings>
#include <QTest>

using namespace basRegistry;

class TestRegistry : public QObject {
    Q_OBJECT

    static QSettings settings()
    {
        // A QSettings cannot be copied; the returned temporary is built directly in the caller's
        // object.
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tovaro"),
                         QStringLiteral("Tovaro"));
    }

    // Asks with a default that no test stores, so "dflt" coming back means that nothing usable was
    // found.
    static QString get(const QString& name, const QString& subKey = SettingsKey())
    {
        return GetRegistryValue(HKEY_CURRENT_USER, subKey, name, QStringLiteral("dflt"));
    }

private Q_SLOTS:
    // The last part of the key becomes the group: LastOpened under Software\Tovaro\Settings is
    // stored as Settings/LastOpened.
    void roundTripLandsInTheSettingsGroup()
    {
        TestEnvironment env;
        QCOMPARE(SettingsKey(), QStringLiteral("Software\\Tovaro\\Settings"));
        SetRegistryValue(HKEY_CURRENT_USER, SettingsKey(), QStringLiteral("LastOpened"),
                         QStringLiteral("/home/ann/food bank.mdb"));
        QCOMPARE(get(QStringLiteral("LastOpened")), QStringLiteral("/home/ann/food bank.mdb"));
        QCOMPARE(settings().value(QStringLiteral("Settings/LastOpened")).toString(),
                 QStringLiteral("/home/ann/food bank.mdb"));
        QVERIFY(QFile::exists(settings().fileName()));
    }

    void defaults()
    {
        TestEnvironment env;
        QCOMPARE(get(QStringLiteral("LastOpened")), QStringLiteral("dflt")); // nothing stored

        // An empty text counts as nothing stored, so the default replaces it.
        SetRegistryValue(HKEY_CURRENT_USER, SettingsKey(), QStringLiteral("Empty"), QString());
        QCOMPARE(get(QStringLiteral("Empty")), QStringLiteral("dflt"));

        {
            // The inner block ends the QSettings object, which writes its values out before they
            // are read below. A list and bytes are not single texts, and both give the default.
            QSettings s = settings();
            s.setValue(QStringLiteral("Settings/List"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
            s.setValue(QStringLiteral("Settings/Bytes"), QByteArray("\x01\x02", 2));
        }
        QCOMPARE(get(QStringLiteral("List")), QStringLiteral("dflt"));
        QCOMPARE(get(QStringLiteral("Bytes")), QStringLiteral("dflt"));

        SetRegistryValue(HKEY_CURRENT_USER, SettingsKey(), QStringLiteral("Here"), QStringLiteral("x"));
        QCOMPARE(get(QStringLiteral("Here"), QStringLiteral("Software\\Tovaro\\Other")),
                 QStringLiteral("dflt"));
    }

    void textEndsAtItsFirstNul()
    {
        TestEnvironment env;
        SetRegistryValue(HKEY_CURRENT_USER, SettingsKey(), QStringLiteral("Cut"),
                         QStringLiteral("abc") + QChar(0) + QStringLiteral("def"));
        QCOMPARE(get(QStringLiteral("Cut")), QStringLiteral("abc"));
    }

    // A write to the machine hive is dropped. The last check makes sure that it was not sent to
    // the user's hive instead.
    void machineHiveReadsNothingAndRefusesWrites()
    {
        TestEnvironment env;
        SetRegistryValue(HKEY_LOCAL_MACHINE, SettingsKey(), QStringLiteral("V"), QStringLiteral("x"));
        QCOMPARE(GetRegistryValue(HKEY_LOCAL_MACHINE, SettingsKey(), QStringLiteral("V"),
                                  QStringLiteral("dflt")),
                 QStringLiteral("dflt"));
        QCOMPARE(get(QStringLiteral("V")), QStringLiteral("dflt"));
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
