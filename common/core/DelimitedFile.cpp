#include "DelimitedFile.h"

#include "TovaroError.h"

#include <QDir>

namespace {

// Lines are gathered and written in blocks of about this size.
constexpr qsizetype blockBytes = 1 << 16;

} // namespace

DelimitedFile::DelimitedFile(const QString& path)
    : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail();
    m_buffer.reserve(blockBytes + 4096);
    m_buffer.append("\xEF\xBB\xBF");
}

DelimitedFile::~DelimitedFile() = default;

void DelimitedFile::writeLine(QStringView line)
{
    m_buffer.append(line.toUtf8());
    m_buffer.append("\r\n");
    if (m_buffer.size() >= blockBytes)
        flush();
}

void DelimitedFile::commit()
{
    flush();
    if (!m_file.commit())
        fail();
}

void DelimitedFile::flush()
{
    if (m_file.write(m_buffer) != m_buffer.size())
        fail();
    m_buffer.clear();
}

void DelimitedFile::fail()
{
    const QString reason = m_file.errorString();
    m_file.cancelWriting();
    throw TovaroError(TovaroErrorNumber::General,
                      QStringLiteral("The file %1 could not be written: %2")
                          .arg(QDir::toNativeSeparators(m_file.fileName()), reason));
}
