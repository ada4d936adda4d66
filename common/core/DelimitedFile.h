#pragma once

#include "CheckedFile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// A text file for other programs, such as a spreadsheet: UTF-8 with a byte-order mark, every
// line ended by CR LF, written as a CheckedFile: a failure, or a file never committed, leaves
// whatever stood at the path as it was.
class DelimitedFile {
public:
    // Throws TovaroError naming the path and the reason when the file cannot be made.
    explicit DelimitedFile(const QString& path);

    // Throw TovaroError naming the path and the cause ("The disk is full.") when the lines
    // cannot be written; the temporary file goes.
    void writeLine(QStringView line);
    // A line given as its UTF-8 bytes.
    void writeLine(QByteArrayView utf8);
    // Puts the file in place; throws TovaroError naming the path and the cause, and then
    // whatever stood at the path stays.
    void commit();

private:
    CheckedFile m_file;
};
