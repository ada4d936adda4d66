#include "db/TextStart.h"

#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/SqlText.h"
#include "db/Statement.h"

#include <sqlite3.h>

#include <memory>

namespace TextStart {

using SqlText::quotedName;

namespace {

// The first bytes of the text, through the blob handle, which reads only the pages that hold them.
QByteArray firstBytes(sqlite3* db, const QString& table, const QString& column, qint64 rowid, qsizetype bytes)
{
    sqlite3_blob* handle = nullptr;
    if (sqlite3_blob_open(db, "main", table.toUtf8().constData(), column.toUtf8().constData(), rowid, 0, &handle)
        != SQLITE_OK) {
        sqlite3_blob_close(handle);
        throwSqliteError(db);
    }
    const std::unique_ptr<sqlite3_blob, int (*)(sqlite3_blob*)> closing(handle, sqlite3_blob_close);
    QByteArray start(qsizetype(std::min<qint64>(bytes, sqlite3_blob_bytes(handle))), Qt::Uninitialized);
    if (sqlite3_blob_read(handle, start.data(), int(start.size()), 0) != SQLITE_OK)
        throwSqliteError(db);
    return start;
}

} // namespace

QVariant read(Connection& connection, const QString& table, const QString& column, qint64 rowid,
              qsizetype characters)
{
    sqlite3* db = connection.handle();
    // typeof() looks at the value's header only.
    Statement kind(db, QStringLiteral("SELECT typeof(%1) FROM %2 WHERE rowid = ?").arg(quotedName(column), quotedName(table)));
    kind.bind({rowid});
    if (!kind.step())
        throw TovaroError(TovaroErrorNumber::Database, QStringLiteral("The row no longer exists."));
    const QByteArray type(reinterpret_cast<const char*>(sqlite3_column_text(kind.get(), 0)));
    if (type == "null")
        return {};
    if (type != "text" || !connection.textIsUtf8()) {
        Statement value(db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(quotedName(column), quotedName(table)));
        value.bind({rowid});
        value.step();
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(value.get(), 0)),
                                 sqlite3_column_bytes(value.get(), 0));
    }
    // A character takes at most three bytes of UTF-8 (four for a pair of UTF-16 ones).
    QByteArray bytes = firstBytes(db, table, column, rowid, 3 * (characters + 1));
    // A character cut at the end of the bytes read is left out.
    qsizetype end = bytes.size();
    qsizetype lead = end;
    while (lead > 0 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > 0) {
        const auto first = static_cast<unsigned char>(bytes[lead - 1]);
        const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (end - (lead - 1) < length)
            end = lead - 1;
    }
    QString text = QString::fromUtf8(bytes.constData(), end);
    if (text.size() > characters + 1)
        text.truncate(text.at(characters).isHighSurrogate() ? characters + 2 : characters + 1);
    return text;
}

} // namespace TextStart
