#pragma once

#include <QString>

// One string value of the user's settings. The settings live in an INI file of the user
// (QSettings, organisation and application "Tovaro"), standing in for the registry.
namespace basRegistry {

// The hives callers name. Only the current user's settings exist; the machine hive reads as
// empty and refuses writes.
enum Hive { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// "Software\Tovaro\Settings": the key under which every setting of the program lives.
QString SettingsKey();

// The stored text up to its first NUL; Default when the key or value is missing, empty,
// or not a plain text. Never throws.
QString GetRegistryValue(Hive hKey, const QString& SubKey, const QString& ValueName,
                         const QString& Default);

// Stores Data as text, creating the key as needed. Failures are silent.
void SetRegistryValue(Hive hKey, const QString& SubKey, const QString& ValueName,
                      const QString& Data);

} // namespace basRegistry
