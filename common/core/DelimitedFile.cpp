/*
 * Writes text lines through a CheckedFile, which commit() puts in place.
 */
#include "DelimitedFile.h"

DelimitedFile::DelimitedFile(const QString& path)
    : m_file(path)
{
    m_file.writeAll("\xEF\xBB\xBF");
}

void DelimitedFile::writeLine(QStringView line)
{
    // The temporary bytes live until this call returns, so the view stays valid.
    writeLine(QByteArrayView(line.toUtf8()));
}

void DelimitedFile::writeLine(QByteArrayView utf8)
{
    m_file.writeAll(utf8);
    m_file.writeAll("\r\n");
}

void DelimitedFile::commit()
{
    m_file.commit();
}
