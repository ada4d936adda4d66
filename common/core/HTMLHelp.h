#pragma once

#include <QString>

// The help file opens in the desktop's viewer for its type, which offers its own contents
// and index; a missing file is not reported.
namespace HTMLHelp {

void ShowHelpContents(const QString& HelpFile);
void ShowHelpIndex(const QString& HelpFile);

} // namespace HTMLHelp
