#pragma once

#include <QString>

// Text with its line breaks as line feeds: addresses typed here hold line feeds, older files
// carriage return and line feed, and some a carriage return alone.
inline QString WithLineFeeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
