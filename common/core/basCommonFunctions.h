#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QFontMetrics;

// Small shared routines: path shortening, array tests, file names, temporary files, and
// opening a file with the desktop's program for it.
namespace basCommonFunctions {

// Path shortened in the middle with an ellipsis so that it fits WidthTwips (15 twips to the
// pixel) in the font of `metrics`; a path that fits is returned unchanged.
QString CompactPath(const QString& Path, long WidthTwips, const QFontMetrics& metrics);

// True when a non-empty element equals Value exactly.
bool IsInArray(const QString& Value, const QStringList& Arr);

// The part after the last "\" or "/"; the whole text when it has neither.
QString GetFileName(const QString& Path);

template <typename T>
int ArrayCount(const QList<T>& Arr)
{
    return int(Arr.size());
}

// Opens the file with the program the desktop associates with it. False when the desktop
// cannot: no desktop services, or no program to open files with; the caller decides whether to
// say so.
bool ShellOpen(const QString& FileName);

// The user's temporary folder, ending with "/"; empty when the system gives none.
QString GetTempFolder();

// Creates a new empty file in the temporary folder, named from the first three characters
// of the program's file name and ending in `extension`, and returns its path; empty on failure.
QString CreateTempFileName(const QString& extension = QStringLiteral(".tmp"));

} // namespace basCommonFunctions
