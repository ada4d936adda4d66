#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

// A file the program writes for the user or for another program (a PDF, labels, an export). It
// is written under a temporary name beside the path, every write checked (one that a signal
// interrupts is tried again), and put in place by commit() only once every byte is written, its
// size is right and it is on the disk; its folder is synced then, so that the new name is too.
// A failure, or a file never committed, leaves whatever stood at the path as it was and nothing
// beside it.
//
// It is a QIODevice, so that a writer taking one (QPdfWriter) writes through it. Such a writer
// does not look at what its writes return: the first failure is kept, every later write fails
// at once, and commit() throws it.
class CheckedFile final : public QIODevice {
public:
    // The system calls the file's bytes go through; tests put in a disk that fills or fails.
    class Disk {
    public:
        virtual ~Disk() = default;
        // As POSIX write() and fsync(): the bytes written, or -1 with errno set. sync() is given
        // the file, then its folder.
        virtual qint64 write(int descriptor, const char* data, qint64 size);
        virtual int sync(int descriptor);
    };
    // Installs `disk` (not owned); null restores the system's.
    static void setDisk(Disk* disk);

    // Throws TovaroError naming the path and the reason when the file cannot be made.
    explicit CheckedFile(const QString& path);
    // Without commit() the temporary file goes and nothing is written to the path.
    ~CheckedFile() override;
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    // Writes all of `bytes`, or throws TovaroError naming the path and the cause ("The disk is
    // full."); the temporary file then goes.
    void writeAll(QByteArrayView bytes);
    // True once a write failed: nothing more is written, and commit() throws.
    bool failed() const { return !m_failure.isEmpty(); }
    // Puts the file in place; throws TovaroError naming the path and the cause, and then
    // whatever stood at the path stays.
    void commit();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Writes the gathered bytes when they make a block (`whole`: whatever there is); false
    // once a write has failed.
    bool flush(bool whole);
    // Puts the rename on the disk.
    void syncFolder() const;
    void failWithErrno();
    void fail(const QString& cause);
    [[noreturn]] void throwFailure() const;

    QSaveFile m_file;
    QByteArray m_buffer;
    qint64 m_written = 0;
    QString m_failure;
};
