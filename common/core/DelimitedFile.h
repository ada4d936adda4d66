#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringView>

// A text file for other programs, such as a spreadsheet: UTF-8 with a byte-order mark, every
// line ended by CR LF. It is written under a temporary name and put in place by commit() only
// once every write has been checked, its size is right and it is on the disk, so that a
// failure, or a file never committed, leaves whatever stood at the path as it was.
class DelimitedFile {
public:
    // The system calls the file's bytes go through; tests put in a disk that fills or fails.
    class Disk {
    public:
        virtual ~Disk() = default;
        // As POSIX write() and fsync(): the bytes written, or -1 with errno set.
        virtual qint64 write(int descriptor, const char* data, qint64 size);
        virtual int sync(int descriptor);
    };
    // Installs `disk` (not owned); null restores the system's.
    static void setDisk(Disk* disk);

    // Throws TovaroError naming the path and the reason when the file cannot be made.
    explicit DelimitedFile(const QString& path);
    // Without commit() the temporary file goes and nothing is written to the path.
    ~DelimitedFile();
    DelimitedFile(const DelimitedFile&) = delete;
    DelimitedFile& operator=(const DelimitedFile&) = delete;

    // Throws TovaroError naming the path and the cause ("The disk is full.") when a block of
    // lines cannot be written; the temporary file goes.
    void writeLine(QStringView line);
    // A line given as its UTF-8 bytes.
    void writeLine(QByteArrayView utf8);
    // Puts the file in place; throws TovaroError naming the path and the cause, and then
    // whatever stood at the path stays.
    void commit();

private:
    [[noreturn]] void fail(const QString& cause);
    [[noreturn]] void failWithErrno();
    void flush();

    QSaveFile m_file;
    QByteArray m_buffer;
    qint64 m_written = 0;
};
