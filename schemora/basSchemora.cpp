#include "basSchemora.h"

#include "basDatabase.h"
#include "basUpdates.h"
#include "core/Clock.h"
#include "core/TovaroError.h"
#include "core/ErrorTraps.h"
#include "core/basErrorHandler.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/SqliteError.h"
#include "schema/DatabaseSchema.h"
#include "schema/KeptValues.h"
#include "schema/RowToCorrect.h"

#include <QMap>
#include <QRegularExpression>
#include <optional>

namespace basSchemora {

std::unique_ptr<Connection> gadoConnection;
std::unique_ptr<SchemaEditor> gadoCatalog;
QString gstrVersionNumber;

namespace {

// Why an update failed, for staff: what happened and what they can do.
struct Failure {
    QString happened;
    QString remedy;
    bool tryingAgainCanHelp = false;
};

// The failure of the update under way: the first error it met.
std::optional<Failure> g_failure;
// What the program could not work with in the updated file, when that failed the update.
QStringList g_differences;
// The file's rows as they stood before the update, which the update must keep: the file itself,
// also while the update is tried on its copy without rows.
Connection* g_rows = nullptr;
// What the update changed to declare the file as the current version does, for error.log once
// the file has taken it.
QStringList g_changes;

// The failure behind `e` as staff can act on it; empty when it is none they can: a fault of the
// program, which its error report says.
std::optional<Failure> staffFailure(const std::exception& e)
{
    if (const auto* row = dynamic_cast<const RowToCorrect*>(&e))
        return Failure{row->shown(), row->remedy(), true};
    switch (fileFault(e)) {
    case FileFault::InUse:
        return Failure{QStringLiteral("Another program has the file open."),
                       QStringLiteral("Close the other program that has the file open, then click OK again."), true};
    case FileFault::ReadOnly:
        return Failure{{}, QStringLiteral("The file is read-only: copy it to a folder you can write to."), false};
    case FileFault::DiskFull:
        return Failure{QStringLiteral("The disk that holds the file is full."),
                       QStringLiteral("Make room on it, then click OK again."), true};
    case FileFault::DiskError:
        return Failure{QStringLiteral("The disk that holds the file failed to read or write it (disk I/O error)."),
                       QStringLiteral("Check that the disk or network drive is there and working, then click OK "
                                      "again."),
                       true};
    case FileFault::None:
        break;
    }
    return std::nullopt;
}

void keepFailure(const std::exception& e)
{
    if (!g_failure)
        g_failure = staffFailure(e).value_or(Failure{describe(e), {}, false});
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

// An entry of error.log that shows no message.
void logAlone(const QString& text)
{
    basErrorHandler::SetError(long(TovaroErrorNumber::General), text, 0);
    basErrorHandler::HandleError(QStringLiteral("basSchemora.UpdateDatabase"), true, QString(), true);
}

void logBrokenBefore()
{
    for (const BrokenObject& broken : gadoCatalog->brokenBefore())
        logAlone(QStringLiteral("The %1 %2 did not work before the update (%3). It was left as it was, and not run.")
                     .arg(broken.object.type, broken.object.name, broken.reason));
}

// The steps, the mends, the version row and the comparison on gadoConnection, all in the schema
// editor's one transaction, which is committed when every one of them passed.
bool updateSchema(bool logChanges)
{
    try {
        gadoCatalog = std::make_unique<SchemaEditor>(*gadoConnection);
    } catch (const std::exception& e) {
        ReportFailure(QStringLiteral("basSchemora.UpdateDatabase"), e);
        return false;
    }
    if (logChanges)
        logBrokenBefore();
    g_changes.clear();
    if (!(MendStrictTables() && PerformUpdates() && MendSchema() && UpdateVersionNumber() && CheckSchema()
          && commitUpdate()))
        return false;
    if (logChanges)
        std::for_each(g_changes.cbegin(), g_changes.cend(), logAlone);
    return true;
}

// The update tried first on a copy of the file's schema without its rows, which takes a moment
// whatever the file's size: a file that would be refused is refused before any of its rows is
// touched. A file that cannot be copied so goes straight to its update.
bool rehearse()
{
    std::unique_ptr<Connection> other;
    try {
        other = DatabaseSchema::copyWithoutRows(*gadoConnection);
    } catch (const std::exception& e) {
        ReportFailure(QStringLiteral("basSchemora.UpdateDatabase"), e);
        return false;
    }
    if (!other)
        return true;
    std::swap(gadoConnection, other);
    struct Restore {
        std::unique_ptr<Connection>& file;
        ~Restore()
        {
            gadoCatalog.reset();
            std::swap(gadoConnection, file);
        }
    } restore{other};
    return updateSchema(false);
}

// Declares each table of `mends` anew once, with all of its mends; error.log lists each change
// once the file has taken them. A table that cannot be declared so is one for staff to correct.
void redeclare(const QList<ColumnMend>& mends)
{
    QMap<QString, QList<ColumnMend>> tables;
    for (const ColumnMend& mend : mends)
        tables[mend.table] << mend;
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        QList<ColumnChange> changes;
        for (const ColumnMend& mend : table.value())
            changes << mend.change;
        try {
            Catalog().redeclare(table.key(), changes);
        } catch (const std::exception& e) {
            if (staffFailure(e))
                throw;
            throw RowToCorrect(QStringLiteral("Table %1 could not be declared as Tovaro %2 declares it (%3).")
                                   .arg(table.key(), TargetVersion(), describe(e)),
                               QStringLiteral("Declare table %1 in the file as Tovaro %2 declares it, keeping its rows, "
                                              "then click OK again.")
                                   .arg(table.key(), TargetVersion()));
        }
        for (const ColumnMend& mend : table.value())
            g_changes << mend.said;
    }
}

// The first line, that nothing was kept, why and what to do: at most ten differences, one a line.
QString abortedMessage()
{
    // Enough to tell a changed table from a foreign file without filling the screen.
    constexpr qsizetype MostNamed = 10;
    QStringList lines{QStringLiteral("The database updated was aborted."), QStringLiteral("The file was not changed.")};
    if (!g_differences.isEmpty()) {
        lines << g_differences.mid(0, MostNamed);
        if (g_differences.size() > MostNamed)
            lines << QStringLiteral("And %1 more, listed in error.log.").arg(g_differences.size() - MostNamed);
        lines << QStringLiteral("Correct these in the file, then click OK again.");
    } else if (g_failure) {
        lines << g_failure->happened << g_failure->remedy;
    }
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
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
    g_failure.reset();
    g_differences.clear();
    try {
        if (!OpenConnection(fileName)) {
            message = g_failure ? abortedMessage()
                                : QStringLiteral("A connection to the database file ") + fileName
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
        g_rows = gadoConnection.get();
        const bool updated = rehearse() && updateSchema(true);
        g_rows = nullptr;
        if (!updated) {
            message = abortedMessage();
            CloseConnection();
            return false;
        }
        CloseConnection();
        return true;
    } catch (const std::exception& e) {
        g_rows = nullptr;
        basErrorHandler::ReportError(QStringLiteral("basSchemora.UpdateDatabase"), e);
        CloseConnection();
        return false;
    }
}

bool TryingAgainCanHelp()
{
    return !g_differences.isEmpty() || (g_failure && g_failure->tryingAgainCanHelp);
}

bool OpenConnection(const QString& fileName)
{
    CloseConnection();
    try {
        std::unique_ptr<Connection> opened = Connection::openKeepingJournal(fileName);
        if (!basDatabase::IsTovaroDatabase(*opened))
            throw TovaroError(TovaroErrorNumber::Database,
                              QStringLiteral("'%1' is not a Tovaro database.").arg(fileName));
        gadoConnection = std::move(opened);
        return true;
    } catch (const std::exception& e) {
        // What staff can act on (another program holding the file) goes into the update's
        // message; a file that is no Tovaro database is reported as the open's error.
        if (staffFailure(e))
            ReportFailure(QStringLiteral("basSchemora.OpenConnection"), e);
        else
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
        auto rs = Recordset::open(*gadoConnection, "SELECT * FROM Tovaro");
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
        auto rs = Recordset::open(*gadoConnection, "SELECT * FROM Tovaro", {},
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
    // What staff can act on is said in the update's message, with what to do.
    if (staffFailure(e)) {
        basErrorHandler::SetError(e);
        basErrorHandler::HandleError(label, true, QString(), true);
    } else {
        basErrorHandler::ReportError(label, e);
    }
}

bool MendStrictTables()
{
    return LogErrors(QStringLiteral("basSchemora.MendSchema"), [] {
        QList<ColumnMend> strict;
        for (const SchemaDifference& difference : DatabaseSchema::differencesFromNewFile(*gadoConnection))
            if (difference.mend && difference.mend->change.notStrict)
                strict << *difference.mend;
        redeclare(strict);
    });
}

bool MendSchema()
{
    return LogErrors(QStringLiteral("basSchemora.MendSchema"), [] {
        Connection& rows = g_rows ? *g_rows : *gadoConnection;
        QList<ColumnMend> mends;
        for (const SchemaDifference& difference : DatabaseSchema::differencesFromNewFile(*gadoConnection)) {
            if (!difference.mend)
                continue;
            requireKeptValues(rows, *difference.mend);
            mends << *difference.mend;
        }
        // Written while the columns are declared as they were: once declared as dates, a text
        // such as "03071961" would be taken for a number.
        keepStoredValues(rows, DatabaseSchema::storedColumnsOf(rows), &rows == gadoConnection.get() ? &Catalog() : nullptr);
        redeclare(mends);
    });
}

bool CheckSchema()
{
    return LogErrors(QStringLiteral("basSchemora.CheckSchema"), [] {
        QStringList differences;
        for (const SchemaDifference& difference : DatabaseSchema::differencesFromNewFile(*gadoConnection))
            differences << difference.said;
        if (differences.isEmpty())
            return;
        g_differences = differences;
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("Tovaro could not work on the updated file:\n") + differences.join(QLatin1Char('\n')));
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
