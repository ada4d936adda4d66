#pragma once

#include <QString>

namespace PdfFile {

// Asks through the prompter's save dialog, titled `dialogTitle`, for a PDF file to write,
// proposing `documentTitle` with ".pdf" in the user's documents folder (else the home folder);
// ".pdf" is added to a name given without a suffix. Empty when the user cancels.
QString askPath(const QString& dialogTitle, const QString& documentTitle);

} // namespace PdfFile
