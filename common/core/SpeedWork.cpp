/*
 * Answers one yes-or-no question from two places: the environment variable first, the stored
 * setting only when the variable gives no truth value, and false when neither does.
 */
#include "core/SpeedWork.h"

#include "core/Convert.h"
#include "core/ErrorTraps.h"
#include "core/basRegistry.h"

#include <optional>

namespace SpeedWork {

namespace {

std::optional<bool> truthOf(const QString& value)
{
    // Stays empty when toBoolean throws, as ignoreErrors swallows the error.
    std::optional<bool> truth;
    if (!value.trimmed().isEmpty())
        ignoreErrors([&] { truth = Convert::toBoolean(value); });
    return truth;
}

} // namespace

bool plain()
{
    if (const std::optional<bool> asked = truthOf(qEnvironmentVariable("TOVARO_PLAIN")))
        return *asked;
    const QString setting = basRegistry::GetRegistryValue(basRegistry::HKEY_CURRENT_USER, basRegistry::SettingsKey(),
                                                          QStringLiteral("Plain"), QString());
    return truthOf(setting).value_or(false);
}

} // namespace SpeedWork
