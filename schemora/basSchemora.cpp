#include "basSchemora.h"

#include "basDatabase.h"
#include "basUpdates.h"
#include "core/Clock.h"
#include "core/TovaroError.h"
#include "core/ErrorTraps.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "schema/DatabaseSchema.h"

#include <QRegularExpression>
#include <optional>

namespace basSchemora {

std::unique_ptr<Connection> gadoConnection;
std::unique_ptr<SchemaEditor> gadoCatalog;
QString gstrVersionNumber;

namespace {

// Why the update under way failed: the first error it met.
QString g_failure;

void keepFailure(const std::exception& e)
{
    if (g_failure.isEmpty())
        g_failure = describe(e);
}

const QString NoUpdate = QStringLiteral("No update is necessary.");

// The version against the target, part by part as numbers ("1.10" is newer than "1.6", a
// missing part counts 0): negative when older, 0 when the same, positive when newer; empty
// when a part is no whole number.
std::optional<int> compareWithTarget(const QString& version)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QStringList parts = version.split(QLatin1Char('.'));
    const QStringList target = TargetVersion().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(parts.size(), target.size()); ++i) {
        const QString part = i < parts.size() ? parts[i] : QStringLiteral("0");
        if (!digits.match(part).hasMatch())
            return std::nullopt;
        const int ours = part.toInt();
        const int theirs = i < target.size() ? target[i].toInt() : 0;
        if (ours != theirs)
            return ours < theirs ? -1 : 1;
    }
    return 0;
}

// The file takes every change of the update at once, or none.
bool commitUpdate()
{
    try {
        gadoCatalog->commit();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(QStringLiteral("basSchemora.UpdateDatabase"), e);
        return false;
    }
}

} // namespace

SchemaEditor& Catalog()
{
    if (!gadoCatalog)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("No database is being updated."));
    return *gadoCatalog;
}

QString TargetVersion()
{
    return QStringLiteral("1.6");
}

bool UpdateDatabase(const QString& fileName, QString& message)
{
    message.clear();
    try {
        if (!OpenConnection(fileName)) {
            message = QStringLiteral("A connection to the database file ") + fileName
                      + QStringLiteral(" could not be opened.");
            return false;
        }
        gstrVersionNumber = GetVersionNumber();
        if (gstrVersionNumber.isEmpty())
            gstrVersionNumber = DatabaseSchema::earlierVersions().first();
        if (!VersionsOk(message)) {
            CloseConnection();
            return false;
        }
        g_failure.clear();
        gadoCatalog = std::make_unique<SchemaEditor>(*gadoConnection);
        if (!PerformUpdates() || !UpdateVersionNumber() || !CheckSchema() || !commitUpdate()) {
            message = QStringLiteral("The database updated was aborted.");
            if (!g_failure.isEmpty())
                message += QLatin1Char('\n') + g_failure;
            CloseConnection();
            return false;
        }
        CloseConnection();
        return true;
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(QStringLiteral("basSchemora.UpdateDatabase"), e);
        CloseConnection();
        return false;
    }
}

bool OpenConnection(const QString& fileName)
{
    CloseConnection();
    try {
        std::unique_ptr<Connection> opened = Connection::open(fileName);
        if (!basDatabase::IsTovaroDatabase(*opened))
            throw TovaroError(TovaroErrorNumber::Database,
                              QStringLiteral("'%1' is not a Tovaro database.").arg(fileName));
        gadoConnection = std::move(opened);
        return true;
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(QStringLiteral("basSchemora.OpenConnection"), e);
        return false;
    }
}

void CloseConnection()
{
    gadoCatalog.reset();
    gadoConnection.reset();
}

QString GetVersionNumber()
{
    try {
        auto rs = Recordset::open(*gadoConnection, QStringLiteral("SELECT * FROM Tovaro"));
        return rs->eof() ? QString() : rs->value(QStringLiteral("VersionNumber")).toString();
    } catch (const std::exception&) {
        // No table Tovaro: a file of version 1.0.
        return QString();
    }
}

bool VersionsOk(QString& message)
{
    const std::optional<int> order = compareWithTarget(gstrVersionNumber);
    if (order && *order == 0) {
        message = QStringLiteral("The version number in the current database has already been updated to version ")
                  + TargetVersion() + QStringLiteral(".\n") + NoUpdate;
        return false;
    }
    if (order && *order > 0) {
        message = QStringLiteral("The version number in the current database is ") + gstrVersionNumber
                  + QStringLiteral(".\n") + NoUpdate;
        return false;
    }
    // The steps know only these; any other older text would get some of them and not others.
    if (!DatabaseSchema::earlierVersions().contains(gstrVersionNumber)) {
        message = QStringLiteral("The version number in the current database is ") + gstrVersionNumber
                  + QStringLiteral(".\nThis program cannot update a database of that version.");
        return false;
    }
    return true;
}

bool PerformUpdates()
{
    try {
        return basUpdates1_1::PerformUpdates1_1() && basUpdates1_2::PerformUpdates1_2()
               && basUpdates1_3::PerformUpdates1_3() && basUpdates1_5::PerformUpdates1_5()
               && basUpdates1_5_2::PerformUpdates1_5_2() && basUpdates1_6::PerformUpdates1_6();
    } catch (const std::exception& e) {
        ReportFailure(QStringLiteral("basSchemora.PerformUpdates"), e);
        return false;
    }
}

bool UpdateVersionNumber()
{
    try {
        auto rs = Recordset::open(*gadoConnection, QStringLiteral("SELECT * FROM Tovaro"), {},
                                  Recordset::Lock::Optimistic);
        if (rs->eof())
            rs->addNew();
        rs->field(QStringLiteral("VersionNumber")).setValue(TargetVersion());
        rs->field(QStringLiteral("DateLastUpdated")).setValue(Clock::today());
        rs->update();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(QStringLiteral("basSchemora.UpdateVersionNumber"), e);
        return false;
    }
}

bool LogErrors(const QString& label, const std::function<void()>& body)
{
    return logErrors(label, [&] {
        try {
            body();
        } catch (const std::exception& e) {
            keepFailure(e);
            throw;
        }
    });
}

void ReportFailure(const QString& label, const std::exception& e)
{
    keepFailure(e);
    basErrorHandler::ReportError(label, e);
}

bool CheckSchema()
{
    // Enough to tell a changed table from a foreign file without filling the screen.
    constexpr qsizetype MostNamed = 10;
    return LogErrors(QStringLiteral("basSchemora.CheckSchema"), [] {
        QStringList differences = DatabaseSchema::differencesFromNewFile(*gadoConnection);
        if (differences.isEmpty())
            return;
        if (differences.size() > MostNamed) {
            const qsizetype more = differences.size() - MostNamed;
            differences = differences.mid(0, MostNamed) << QStringLiteral("And %1 more.").arg(more);
        }
        throw TovaroError(TovaroErrorNumber::General, QStringLiteral("The updated file would differ from a new one: ")
                                                           + differences.join(QLatin1Char(' ')));
    });
}

bool RunStep(const QString& label, const QStringList& versions, const std::function<bool()>& operations)
{
    if (!versions.contains(gstrVersionNumber))
        return true;
    try {
        Connection::Transaction transaction(*gadoConnection);
        if (!operations())
            return false;
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(label, e);
        return false;
    }
}

} // namespace basSchemora
