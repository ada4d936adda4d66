/*
 * Opens a help file through the desktop; contents and index take the same path, and a folder or
 * absent file does nothing.
 */
#include "HTMLHelp.h"

#include "basCommonFunctions.h"

#include <QFileInfo>

namespace HTMLHelp {

namespace {

void openIfPresent(const QString& helpFile)
{
    if (QFileInfo(helpFile).isFile())
        basCommonFunctions::ShellOpen(helpFile);
}

} // namespace

void ShowHelpContents(const QString& HelpFile)
{
    openIfPresent(HelpFile);
}

void ShowHelpIndex(const QString& HelpFile)
{
    openIfPresent(HelpFile);
}

} // namespace HTMLHelp
