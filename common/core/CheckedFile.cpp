#include "CheckedFile.h"

#include "TovaroError.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Bytes are gathered and written in blocks of about this size.
constexpr qsizetype blockBytes = 1 << 16;

CheckedFile::Disk systemDisk;
CheckedFile::Disk* installedDisk = &systemDisk;

} // namespace

qint64 CheckedFile::Disk::write(int descriptor, const char* data, qint64 size)
{
    return ::write(descriptor, data, size_t(size));
}

int CheckedFile::Disk::sync(int descriptor)
{
    return ::fsync(descriptor);
}

void CheckedFile::setDisk(Disk* disk)
{
    installedDisk = disk ? disk : &systemDisk;
}

CheckedFile::CheckedFile(const QString& path)
    : m_file(path)
{
    // Written through the descriptor, not QSaveFile's buffer, whose last write fails unseen
    // when the disk is full (see tst_delimitedfile::aFileThatCannotBeWrittenWhole...).
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(m_file.errorString());
        throwFailure();
    }
    m_buffer.reserve(blockBytes + 4096);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

CheckedFile::~CheckedFile() = default;

void CheckedFile::writeAll(QByteArrayView bytes)
{
    if (write(bytes.data(), bytes.size()) < 0)
        throwFailure();
}

qint64 CheckedFile::readData(char*, qint64)
{
    return -1;
}

qint64 CheckedFile::writeData(const char* data, qint64 size)
{
    if (failed())
        return -1;
    m_buffer.append(data, size);
    return flush(false) ? size : -1;
}

void CheckedFile::commit()
{
    if (!flush(true))
        throwFailure();
    if (m_file.size() != m_written)
        fail(QStringLiteral("Only %1 of its %2 bytes reached the disk.").arg(m_file.size()).arg(m_written));
    else if (installedDisk->sync(m_file.handle()) != 0)
        failWithErrno();
    else if (!m_file.commit())
        fail(m_file.errorString());
    if (failed())
        throwFailure();
    syncFolder();
    QIODevice::close();
}

void CheckedFile::syncFolder() const
{
    // The new name is on the disk only once its folder is: without this a crash soon after
    // could leave the old file, or none (see tst_delimitedfile::theFolderIsSynced...). A folder
    // that cannot be synced (some file systems refuse) changes nothing of the file in place.
    const QByteArray folder = QFile::encodeName(QFileInfo(m_file.fileName()).absolutePath());
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    installedDisk->sync(descriptor);
    ::close(descriptor);
}

bool CheckedFile::flush(bool whole)
{
    if (failed())
        return false;
    if (!whole && m_buffer.size() < blockBytes)
        return true;
    for (qsizetype from = 0; from < m_buffer.size();) {
        const qint64 written = installedDisk->write(m_file.handle(), m_buffer.constData() + from, m_buffer.size() - from);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failWithErrno();
            return false;
        }
        from += written;
        m_written += written;
    }
    // Not clear(), which would give the block's memory back, to grow it again write by write.
    m_buffer.truncate(0);
    return true;
}

void CheckedFile::failWithErrno()
{
    const int error = errno;
    if (error == ENOSPC || error == EDQUOT)
        fail(QStringLiteral("The disk is full."));
    else
        fail(error != 0 ? qt_error_string(error) : QStringLiteral("The disk took no more of it."));
}

void CheckedFile::fail(const QString& cause)
{
    if (failed())
        return;
    m_failure = cause.isEmpty() ? QStringLiteral("The system gave no reason.") : cause;
    setErrorString(m_failure);
    m_buffer.clear();
    m_file.cancelWriting();
}

void CheckedFile::throwFailure() const
{
    throw TovaroError(TovaroErrorNumber::General, QStringLiteral("The file %1 could not be written: %2")
                                                      .arg(QDir::toNativeSeparators(m_file.fileName()), m_failure));
}
