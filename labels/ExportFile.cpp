#include "ExportFile.h"

#include "core/DelimitedFile.h"
#include "core/basTovaroFormat.h"
#include "db/Recordset.h"
#include "query/clsTableMaster.h"
#include "ui/basTovaroBinding.h"

namespace ExportFile {

QString quoted(const QString& text)
{
    QString value = text;
    value.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

bool write(Connection& connection, const QString& sql, const QVariantList& params, const QString& path,
           QChar delimiter, const clsTableMaster& dictionary, const QString& mainTable)
{
    const std::unique_ptr<Recordset> rs = Recordset::openUntrusted(connection, sql, params);
    if (rs->eof())
        return false;

    const int columns = rs->fieldCount();
    QString line;
    QStringList shownAs; // the main table's field that each column shows
    for (int col = 0; col < columns; ++col) {
        const QString heading = rs->field(col).name();
        shownAs << dictionary.GetFieldName(mainTable, heading);
        if (col > 0)
            line += delimiter;
        line += heading;
    }
    DelimitedFile file(path);
    file.writeLine(line);
    for (; !rs->eof(); rs->moveNext()) {
        line.clear();
        for (int col = 0; col < columns; ++col) {
            if (col > 0)
                line += delimiter;
            const QString text = basTovaro::GetFieldValue(rs->field(col));
            line += text.isEmpty() ? QStringLiteral("\"\"")
                                   : quoted(basTovaro::FormatValue(shownAs[col], text));
        }
        file.writeLine(line);
    }
    file.commit();
    return true;
}

} // namespace ExportFile
