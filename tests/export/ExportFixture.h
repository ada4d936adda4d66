#pragma once

#include "ExportFile.h"
#include "ExportStatement.h"
#include "basDatabase.h"

#include "CriteriaFixture.h"

#include <QFile>

// The criteria fixture's clients, and what an export of them writes.
struct ExportFixture : CriteriaFixture {
    QString file = env.path("export.csv");

    // The lines of the file, without their CR LF ends; checks the byte-order mark, and that
    // every line (the last too) ends with CR LF. Empty when there is no file.
    QStringList lines() const
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        QByteArray bytes = in.readAll();
        if (!bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith("\r\n"))
            return {QStringLiteral("(no byte-order mark or no CR LF at the end)")};
        bytes.chop(2);
        return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    }

    // Builds the statement of these columns in the shared builder, adds the restriction and
    // writes the file; returns what ExportFile::write returned.
    bool write(const QList<ExportStatement::Column>& columns, const QString& where = {},
               const QVariantList& params = {}, QChar delimiter = QLatin1Char(','),
               const QString& mainTable = QStringLiteral("Client"))
    {
        clsSQLConstructor& builder = basTovaro::SQLConstructor();
        ExportStatement::build(basTovaro::TableMaster(), builder, mainTable, columns);
        if (!where.isEmpty())
            builder.setWhere(where);
        return ExportFile::write(db.connection(), builder.SQL(), params, file, delimiter,
                                 basTovaro::TableMaster(), mainTable);
    }
};
