// Attached documents: moved between files and their column in chunks of 8192 bytes.
#include "basDatabase.h"

#include "core/ErrorTraps.h"
#include "core/OwnFolders.h"
#include "core/TovaroError.h"
#include "core/WaitCursor.h"
#include "core/basCommonFunctions.h"
#include "db/Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace basDatabase {

namespace {

constexpr qint64 ChunkSize = 8192;

const QString FolderPrefix = QStringLiteral("tovaro-documents-");

// Extracted documents go into a folder only this user can read, removed when the program ends;
// each extraction gets a subfolder of its own, so two documents of one name are both kept.
QString extractionFolder()
{
    static const std::unique_ptr<QTemporaryDir> folder = OwnFolders::make(FolderPrefix);
    static int extractions = 0;
    const QString path = folder->path() + QLatin1Char('/') + QString::number(++extractions);
    if (!folder->isValid() || !QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("The temporary folder for documents cannot be made."));
    return path;
}

// The document's file name without any folder, so that a stored name never leads elsewhere.
QString baseName(const QString& fileName)
{
    const QString name = basCommonFunctions::GetFileName(fileName);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("\"%1\" is not a document file name.").arg(fileName));
    return name;
}

void writeDocument(Field& blob, QFile& file)
{
    const qint64 size = blob.isNull() ? 0 : blob.actualSize();
    QCoreApplication::processEvents();
    for (qint64 i = 0; i < size / ChunkSize; ++i)
        file.write(blob.getChunk(ChunkSize));
    QCoreApplication::processEvents();
    if (size % ChunkSize > 0)
        file.write(blob.getChunk(size % ChunkSize));
}

QByteArray readChunk(QFile& file, qint64 bytes)
{
    const QByteArray chunk = file.read(bytes);
    if (chunk.size() != bytes)
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("The file \"%1\" cannot be read: %2").arg(file.fileName(), file.errorString()));
    return chunk;
}

} // namespace

bool GetBinaryFile(const QString& TableName, const QString& KeyField, const QString& KeyValue,
                   const QString& BlobField, QString& FilePath)
{
    WaitCursor wait;
    return reportErrors(QStringLiteral("basDatabase.GetBinaryFile"), false, [&] {
        const QString name = baseName(FilePath);
        auto rs = Recordset::open(connection(),
                                  ProgramSql("SELECT %1 FROM %2 WHERE %3 = ?").arg(BlobField, TableName, KeyField),
                                  {wholeNumberKey(KeyValue)});
        if (rs->recordCount() == 0)
            return false;
        const QString target = extractionFolder() + QLatin1Char('/') + name;
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw TovaroError(TovaroErrorNumber::General,
                              QStringLiteral("The file \"%1\" cannot be written: %2").arg(target, file.errorString()));
        writeDocument(rs->field(BlobField), file);
        if (!file.flush() || file.error() != QFileDevice::NoError)
            throw TovaroError(TovaroErrorNumber::General,
                              QStringLiteral("The file \"%1\" cannot be written: %2").arg(target, file.errorString()));
        file.close();
        QCoreApplication::processEvents();
        FilePath = target;
        return true;
    });
}

bool UpdateBinaryFile(const QString& FilePath, const QString& BlobField, Recordset& rs)
{
    WaitCursor wait;
    if (FilePath.isEmpty())
        return true;
    return reportErrors(QStringLiteral("basDatabase.UpdateBinaryFile"), false, [&] {
        Field& blob = rs.field(BlobField);
        if (blob.type() != int(AdoType::LongVarBinary))
            throw TovaroError(TovaroErrorNumber::TypeMismatch,
                              QStringLiteral("The field %1 cannot hold a document.").arg(BlobField));
        QFile file(FilePath);
        if (!file.open(QIODevice::ReadOnly))
            throw TovaroError(TovaroErrorNumber::General,
                              QStringLiteral("The file \"%1\" cannot be read: %2").arg(FilePath, file.errorString()));
        const qint64 length = file.size();
        // The file replaces what the column held, also when it was appended to earlier without a
        // save in between; an empty file is stored as zero bytes, not left as the previous one.
        blob.setValue(QByteArray(""));
        for (qint64 i = 0; i < length / ChunkSize; ++i)
            blob.appendChunk(readChunk(file, ChunkSize));
        if (length % ChunkSize > 0)
            blob.appendChunk(readChunk(file, length % ChunkSize));
        return true;
    });
}

void removeAbandonedDocumentFolders()
{
    OwnFolders::removeAbandoned(FolderPrefix);
}

} // namespace basDatabase
