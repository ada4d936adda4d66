#include "DelimitedFile.h"

#include "TovaroError.h"

#include <QDir>
#include <cerrno>
#include <unistd.h>

namespace {

// Lines are gathered and written in blocks of about this size.
constexpr qsizetype blockBytes = 1 << 16;

DelimitedFile::Disk systemDisk;
DelimitedFile::Disk* installedDisk = &systemDisk;

} // namespace

qint64 DelimitedFile::Disk::write(int descriptor, const char* data, qint64 size)
{
    return ::write(descriptor, data, size_t(size));
}

int DelimitedFile::Disk::sync(int descriptor)
{
    return ::fsync(descriptor);
}

void DelimitedFile::setDisk(Disk* disk)
{
    installedDisk = disk ? disk : &systemDisk;
}

DelimitedFile::DelimitedFile(const QString& path)
    : m_file(path)
{
    // Written through the descriptor, not QSaveFile's buffer, whose last write fails unseen
    // when the disk is full (see tst_delimitedfile::aFileThatCannotBeWrittenWhole...).
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(m_file.errorString());
    m_buffer.reserve(blockBytes + 4096);
    m_buffer.append("\xEF\xBB\xBF");
}

DelimitedFile::~DelimitedFile() = default;

void DelimitedFile::writeLine(QStringView line)
{
    writeLine(QByteArrayView(line.toUtf8()));
}

void DelimitedFile::writeLine(QByteArrayView utf8)
{
    m_buffer.append(utf8);
    m_buffer.append("\r\n");
    if (m_buffer.size() >= blockBytes)
        flush();
}

void DelimitedFile::commit()
{
    flush();
    if (m_file.size() != m_written)
        fail(QStringLiteral("Only %1 of its %2 bytes reached the disk.").arg(m_file.size()).arg(m_written));
    if (installedDisk->sync(m_file.handle()) != 0)
        failWithErrno();
    if (!m_file.commit())
        fail(m_file.errorString());
}

void DelimitedFile::flush()
{
    for (qsizetype from = 0; from < m_buffer.size();) {
        const qint64 written = installedDisk->write(m_file.handle(), m_buffer.constData() + from, m_buffer.size() - from);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            failWithErrno();
        from += written;
        m_written += written;
    }
    // Not clear(), which would give the block's memory back, to grow it again line by line.
    m_buffer.truncate(0);
}

void DelimitedFile::failWithErrno()
{
    const int error = errno;
    if (error == ENOSPC || error == EDQUOT)
        fail(QStringLiteral("The disk is full."));
    fail(error != 0 ? qt_error_string(error) : QStringLiteral("The disk took no more of it."));
}

void DelimitedFile::fail(const QString& cause)
{
    m_file.cancelWriting();
    throw TovaroError(TovaroErrorNumber::General,
                      QStringLiteral("The file %1 could not be written: %2")
                          .arg(QDir::toNativeSeparators(m_file.fileName()), cause));
}
