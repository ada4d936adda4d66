/*
 * Keeps registry-style settings in the user's INI file: a key path and value name become an INI
 * group and key. Reading and writing build that key through the same function, so a value is found
 * where it was stored, and each call opens its own settings object, which writes its changes out
 * when destroyed.
 */
#include "basRegistry.h"

#include "Prompter.h"

#include <QSettings>

namespace basRegistry {

namespace {

QString productKey()
{
    return QStringLiteral("Software\\") + programTitle();
}

// "Software\Tovaro\A\B" -> INI group "A/B"; a key outside the product keeps its whole path.
QString iniKey(const QString& subKey, const QString& valueName)
{
    QString group = subKey;
    const QString base = productKey();
    // The product key itself has no group, so its values sit at the top level.
    if (group.compare(base, Qt::CaseInsensitive) == 0)
        group.clear();
    else if (group.startsWith(base + QLatin1Char('\\'), Qt::CaseInsensitive))
        group = group.mid(base.size() + 1);
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group.isEmpty() ? valueName : group + QLatin1Char('/') + valueName;
}

QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tovaro"),
                     QStringLiteral("Tovaro"));
}

} // namespace

QString SettingsKey()
{
    return productKey() + QStringLiteral("\\Settings");
}

QString GetRegistryValue(Hive hKey, const QString& SubKey, const QString& ValueName,
                         const QString& Default)
{
    if (hKey != HKEY_CURRENT_USER || ValueName.isEmpty())
        return Default;
    const QVariant value = userSettings().value(iniKey(SubKey, ValueName));
    // A missing value fails this test, and so does a list, which is how QSettings reads unquoted
    // text with commas.
    if (value.typeId() != QMetaType::QString)
        return Default;
    QString text = value.toString();
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    return text.isEmpty() ? Default : text;
}

void SetRegistryValue(Hive hKey, const QString& SubKey, const QString& ValueName,
                      const QString& Data)
{
    if (hKey != HKEY_CURRENT_USER || ValueName.isEmpty())
        return;
    userSettings().setValue(iniKey(SubKey, ValueName), Data);
}

} // namespace basRegistry
