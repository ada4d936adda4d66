#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringView>

// A text file for other programs, such as a spreadsheet: UTF-8 with a byte-order mark, every
// line ended by CR LF. It is written under a temporary name and put in place by commit(), so
// that a failure, or a file never committed, leaves whatever stood at the path as it was.
class DelimitedFile {
public:
    // Throws TovaroError naming the path and the reason when the file cannot be made.
    explicit DelimitedFile(const QString& path);
    // Without commit() the temporary file goes and nothing is written to the path.
    ~DelimitedFile();
    DelimitedFile(const DelimitedFile&) = delete;
    DelimitedFile& operator=(const DelimitedFile&) = delete;

    void writeLine(QStringView line);
    // Puts the file in place; throws TovaroError naming the path and the reason.
    void commit();

private:
    [[noreturn]] void fail();
    void flush();

    QSaveFile m_file;
    QByteArray m_buffer;
};
