/*
 * Turns the answer of a save dialog into the path of a PDF file.
 */
#include "PdfFile.h"

#include "core/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace PdfFile {

QString askPath(const QString& dialogTitle, const QString& documentTitle)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    QString path = prompter().saveFileName(dialogTitle, QStringLiteral("PDF Files (*.pdf)|*.pdf"),
                                           QDir(folder).filePath(documentTitle + QStringLiteral(".pdf")));
    // "Clients" becomes "Clients.pdf", while "List.2012" counts as having a suffix and stays; a
    // cancelled dialog's empty path must not become ".pdf".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

} // namespace PdfFile
