/*
 * Reads a report's rows from the database, lays them out and shows them in a modal preview,
 * starting again when another program saved meanwhile. A report's procedure goes through Run,
 * whose body reads on the connection from Reading and hands its rows to Bind; ShowModal then
 * builds the preview over them. When the preview's pages break later, it calls back into
 * ReadAgain, which runs the same procedure through m_execute. The steps share m_reading (the
 * connection), m_data (the rows) and m_unread (why there are none), and Pages turns the last two
 * into pages or into an explanation.
 */
#include "ReportFrame.h"

#include "ReportPreview.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/WaitCursor.h"
#include "core/basTovaroFormat.h"
#include "core/basRegistry.h"
#include "db/Connection.h"
#include "db/LongRead.h"
#include "db/Recordset.h"
#include "engine/ReportPages.h"
#include "engine/TextMeasurer.h"
#include "ui/windows/Forms.h"
#include "ui/windows/basFormControl.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

using namespace report;

// The definition is moved in before the frame start runs, which needs its name and sections. The
// derived report's own members do not exist yet at that point.
ReportFrame::ReportFrame(ReportDefinition definition, QWidget* parent)
    : QDialog(parent), m_definition(std::move(definition))
{
    setObjectName(m_definition.name);
    setWindowTitle(m_definition.caption);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    DataReport_Initialize();
}

ReportFrame::~ReportFrame()
{
    DataReport_Terminate();
}

void ReportFrame::DataReport_Initialize()
{
    reportErrors(Name() + QStringLiteral(".DataReport_Initialize"), [this] {
        basFormControl::RestoreFormPosition(this, basRegistry::SettingsKey(),
                                            basFormControl::DefaultFormPosition(Name()));
        QStringList organization;
        // Without an organization record the header keeps the captions of its definition.
        if (!basDatabase::GetOrganizationNameAddress(organization))
            return;
        Section& header = Sections(QStringLiteral("Section2"));
        header.control(QStringLiteral("lblOrganizationName")).caption = organization[0];
        header.control(QStringLiteral("lblOrganizationAddress")).caption = OrganizationAddressBlock(organization);
        // The list is indexed directly here, so it must hold seven texts: the name at 0, the
        // address parts at 1 to 5 and the logo's path at 6.
        const QString logo = organization[6];
        if (!logo.isEmpty())
            ignoreErrors([&] { header.control(QStringLiteral("imgLogo")).picture = QImage(logo); });
    });
}

void ReportFrame::DataReport_Terminate()
{
    // A report that was never shown has no placement of its own to keep.
    if (m_preview)
        ignoreErrors([this] { basFormControl::SaveFormPosition(this, basRegistry::SettingsKey()); });
    // One entry a run for each column whose values could not be read, not one a row.
    if (m_definition.unread)
        ignoreErrors([this] { m_definition.unread->log(Name() + QStringLiteral(".ExecuteReport")); });
    // The rows go before the connection they may still read from. The reset of m_reading gives up
    // only the frame's share of it.
    m_data.reset();
    m_reading.reset();
}

QString ReportFrame::OrganizationAddressBlock(const QStringList& organization)
{
    const QString& address = organization.value(1);
    const QString& city = organization.value(2);
    const QString& state = organization.value(3);
    const QString lineBreak = QStringLiteral("\r\n");
    // "Salem" and "OR" with zip code 97301 give "Salem, OR 97301"; without a city the line is "OR
    // 97301". A text the list lacks counts as empty, since value() does not fail on a short list.
    const QString comma = !city.isEmpty() && !state.isEmpty() ? QStringLiteral(", ") : QString();
    return address + lineBreak + city + comma + state + QLatin1Char(' ') + organization.value(4) + lineBreak
        + basTovaro::FormatValue(basTovaro::ValueFormat::PhoneNumber, organization.value(5));
}

QString ReportFrame::Name() const
{
    return m_definition.name;
}

Section& ReportFrame::Sections(const QString& name)
{
    return m_definition.section(name);
}

const RowSet* ReportFrame::DataSource() const
{
    // Points into m_data, so it must not be used once the rows are released or replaced, as a
    // failed run or a new reading does.
    return m_data ? &*m_data : nullptr;
}

LaidOutReport ReportFrame::LayOut() const
{
    return LayOut(FontMetricsMeasurer());
}

LaidOutReport ReportFrame::LayOut(const TextMeasurer& measurer) const
{
    return layOut(m_definition, DataSource(), measurer, Clock::today());
}

ReportPreview& ReportFrame::Preview()
{
    if (!m_preview) {
        QString title = m_definition.caption;
        // Only a leading prefix goes: "Tovaro - Client List" becomes "Client List".
        title.remove(QRegularExpression(QStringLiteral("^Tovaro - ")));
        m_preview = new ReportPreview(Pages(), title, this,
                                      [this](bool afterAWholeLayout) { return ReadAgain(afterAWholeLayout); });
        // A run before the preview existed could only store its notice, so it is handed over here.
        // Later readings pass theirs on in ReadAgain.
        if (!m_readAgain.isEmpty())
            m_preview->noteReadAgain(m_readAgain);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_preview);
    }
    return *m_preview;
}

std::unique_ptr<ReportPages> ReportFrame::Pages()
{
    auto pages = std::make_unique<ReportPages>(m_definition, DataSource(), std::make_unique<FontMetricsMeasurer>(),
                                               Clock::today());
    // A failed reading still yields pages, marked with the reason, so the preview has something to
    // show in place of the report.
    if (!m_unread.isEmpty())
        pages->giveUp(m_unread);
    return pages;
}

std::unique_ptr<ReportPages> ReportFrame::ReadAgain(bool afterAWholeLayout)
{
    if (afterAWholeLayout)
        m_changingSince.reset();
    {
        // Tells the Run inside m_execute to keep the copy, the notice and the start time set by
        // ReadyToReadAgain. Otherwise it would drop the copy just taken and begin the time limit
        // anew.
        const QScopedValueRollback again(m_readingAgain, true);
        m_unread.clear();
        m_data.reset();
        if (ReadyToReadAgain(QStringLiteral("Preview")) && m_execute)
            m_execute();
    }
    if (Cancelled()) {
        // The preview is still in the middle of its call to this method, so the window closes only
        // once the event loop is back.
        QTimer::singleShot(0, this, &QDialog::reject);
        return nullptr;
    }
    // Its failure is reported; its pages say that they are not the report.
    if (!m_data && m_unread.isEmpty())
        m_unread = ReportPages::incomplete(
            QStringLiteral("another program changed the database, and reading it again failed"));
    if (m_data && m_preview)
        m_preview->noteReadAgain(m_readAgain);
    try {
        return Pages();
    } catch (const std::exception& e) {
        // The data read again lays out as the first did; should it not, its pages say why.
        m_data.reset();
        // The rows are already released, so the second call of Pages builds without them and gives
        // the pages up with this reason.
        m_unread = ReportPages::incomplete(describe(e));
        return Pages();
    }
}

void ReportFrame::ShowModal()
{
    // Any other failure still opens the preview, though no rows are bound.
    if (Cancelled() || m_fileReplaced)
        return;
    Preview();
    Forms::showModal(this);
}

void ReportFrame::Bind(std::optional<RowSet> rows)
{
    // Inside Run this throw ends the body, and RunStep releases the data and does the reporting.
    if (!rows)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    m_data = std::move(rows);
    QCoreApplication::processEvents();
}

void ReportFrame::Bind(std::unique_ptr<Recordset> recordset)
{
    // A null recordset goes on as no rows, so both overloads fail with the same error.
    Bind(recordset ? std::optional<RowSet>(RowSet::fromRecordset(*recordset)) : std::nullopt);
}

bool ReportFrame::Run(const QString& procedure, const std::function<void()>& body)
{
    // A nested Run is a mere step on the same connection. Whether to read again is left to the
    // outermost one, which runs the whole body anew, so a body must be able to start over.
    if (m_runDepth > 0)
        return RunStep(procedure, body);
    if (!m_readingAgain) {
        m_changingSince.reset();
        m_readAgain.clear();
        m_reading.reset();
    }
    m_unread.clear();
    for (;;) {
        // Each reading of the file on a connection of its own, which notes the state of the file
        // it reads (a private copy keeps its one state), and finds anew what it cannot read.
        if (m_reading && m_reading->sharesTheFile())
            m_reading.reset();
        m_definition.unread->clear();
        const bool done = RunStep(procedure, body);
        // Asked before `done` counts: even a body that ended well is discarded when the file
        // changed under it, as its rows may mix two states.
        if (!ChangedWhileRead())
            return done;
        m_data.reset();
        if (!ReadyToReadAgain(procedure))
            return false;
    }
}

bool ReportFrame::ReadyToReadAgain(const QString& procedure)
{
    // Set at the first change only, so that repeated attempts share one limit.
    if (!m_changingSince)
        m_changingSince = Clock::steadyMilliseconds();
    const auto keepTrying = [this] {
        // With a first change at 10000 ms, attempts go on up to 39999 ms and end at 40000.
        return Clock::steadyMilliseconds() - *m_changingSince < LongestChangingMilliseconds;
    };
    if (!keepTrying()) {
        ReportKeepsChanging(procedure);
        return false;
    }
    // A share of its own keeps the old connection alive while m_reading is replaced below.
    const std::shared_ptr<Connection> file = m_reading;
    // With no connection there is nothing to copy, and a private copy is simply read once more.
    if (!file || !file->sharesTheFile())
        return true;
    // Decides both whether to wait for quiet first and which of the two notices the preview gets.
    const bool heldTooLong = file->heldTooLong();
    try {
        // A burst of saves is let through before the copy, which then holds its end.
        if (!heldTooLong)
            LongRead::runApart(*file, [&] { file->waitForQuiet(QuietMilliseconds, QuietLongestMilliseconds); });
        std::shared_ptr<Connection> copy;
        LongRead::runApart(*file, [&] { copy = Connection::openCopy(*file, keepTrying); });
        copy->setOutsideSqlLimits(file->outsideSqlLimits());
        m_reading = std::move(copy);
    } catch (const std::exception& e) {
        // The user's Cancel leaves the connection that says so.
        if (LongRead::isCancel(e))
            return false;
        // Past the limit, a failed copy counts as a file that keeps changing; before it, the
        // report falls back to the database itself.
        if (!keepTrying()) {
            ReportKeepsChanging(procedure);
            return false;
        }
        // No copy (no room for one): the file is read again as it stands.
        basErrorHandler::LogNotice(Name() + QLatin1Char('.') + procedure, TovaroErrorNumber::ChangedWhileRead,
                                   QStringLiteral("The report is read again from the database itself: no copy of it "
                                                  "could be taken (%1).")
                                       .arg(describe(e)));
        m_reading.reset();
        m_readAgain = QStringLiteral("Another program saved to the database while this report was read, so it was read "
                                     "again from the start.");
        return true;
    }
    // A copy taken at 14:05:09 is shown as "2:05:09 PM".
    const QString taken = m_reading->copyTaken().time().toString(QStringLiteral("h:mm:ss AP"));
    m_readAgain = heldTooLong
        ? QStringLiteral("This report takes a while to read, so it was read again from the start, from a copy of the "
                         "database as it stood at %1: other programs go on saving to the database meanwhile.")
              .arg(taken)
        : QStringLiteral("Another program saved to the database while this report was read, so it was read again "
                         "from the start, from a copy of the database as it stood at %1.")
              .arg(taken);
    return true;
}

bool ReportFrame::RunStep(const QString& procedure, const std::function<void()>& body)
{
    // Held in an optional so that the hourglass can end early, before an error message opens.
    std::optional<WaitCursor> wait(std::in_place);
    // Nested calls of Run see a depth above zero; the old depth comes back however the step ends.
    const QScopedValueRollback depth(m_runDepth, m_runDepth + 1);
    // A Cancel left from an earlier step must not silence an error of this one.
    if (m_reading)
        m_reading->clearCancelled();
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        m_data.reset();
        wait.reset();
        // The opening services report what fails and give nothing; a Cancel is no failure, nor
        // is another program's save, after which the report is read again.
        m_fileReplaced = m_fileReplaced || hasNumber(e, TovaroErrorNumber::FileReplaced);
        if (!Cancelled() && !ChangedWhileRead())
            basErrorHandler::ReportError(Name() + QLatin1Char('.') + procedure, e);
        return false;
    }
}

bool ReportFrame::ChangedWhileRead() const
{
    // A body that never calls Reading leaves no connection to ask, so its first pass is final.
    return m_reading && m_reading->changedWhileRead();
}

void ReportFrame::ReportKeepsChanging(const QString& procedure)
{
    // The same text serves the message now and the given-up pages later.
    m_unread = QStringLiteral("The database kept changing while this report was read: another program is saving to "
                              "it. Nothing of the report is shown; wait until the other program is done, then try "
                              "again.");
    basErrorHandler::ReportError(Name() + QLatin1Char('.') + procedure,
                                 TovaroError(TovaroErrorNumber::ChangedWhileRead, m_unread));
}

const std::shared_ptr<Connection>& ReportFrame::Reading()
{
    // Opened on demand, so all reads of one pass share it. Between passes it may be replaced by a
    // new reader or a copy, so a body should ask for it anew each time.
    if (!m_reading) {
        if (!basDatabase::gadoConnection)
            throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
        m_reading = basDatabase::gadoConnection->openReader();
        m_reading->setOutsideSqlLimits(basDatabase::gadoConnection->outsideSqlLimits());
    }
    return m_reading;
}

void ReportFrame::ReadAside(const std::function<void()>& read)
{
    LongRead::run(*Reading(), read);
}

bool ReportFrame::Cancelled() const
{
    // The Cancel is remembered by the connection alone: resetting m_reading forgets it.
    return m_reading && m_reading->cancelled();
}
