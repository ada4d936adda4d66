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
        if (!basDatabase::GetOrganizationNameAddress(organization))
            return;
        Section& header = Sections(QStringLiteral("Section2"));
        header.control(QStringLiteral("lblOrganizationName")).caption = organization[0];
        header.control(QStringLiteral("lblOrganizationAddress")).caption = OrganizationAddressBlock(organization);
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
    m_data.reset();
    m_reading.reset();
}

QString ReportFrame::OrganizationAddressBlock(const QStringList& organization)
{
    const QString& address = organization.value(1);
    const QString& city = organization.value(2);
    const QString& state = organization.value(3);
    const QString lineBreak = QStringLiteral("\r\n");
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
        title.remove(QRegularExpression(QStringLiteral("^Tovaro - ")));
        m_preview = new ReportPreview(Pages(), title, this,
                                      [this](bool afterAWholeLayout) { return ReadAgain(afterAWholeLayout); });
        if (m_readsAgain > 0)
            m_preview->noteReadAgain();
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
    if (!m_unread.isEmpty())
        pages->giveUp(m_unread);
    return pages;
}

std::unique_ptr<ReportPages> ReportFrame::ReadAgain(bool afterAWholeLayout)
{
    if (afterAWholeLayout)
        m_readsAgain = 0;
    {
        const QScopedValueRollback again(m_readingAgain, true);
        if (m_readsAgain < MaxReadsAgain) {
            ++m_readsAgain;
            if (m_execute)
                m_execute();
        } else {
            m_data.reset();
            ReportKeepsChanging(QStringLiteral("Preview"));
        }
    }
    if (Cancelled()) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return nullptr;
    }
    // Its failure is reported; its pages say that they are not the report.
    if (!m_data && m_unread.isEmpty())
        m_unread = ReportPages::incomplete(
            QStringLiteral("another program changed the database, and reading it again failed"));
    try {
        return Pages();
    } catch (const std::exception& e) {
        // The data read again lays out as the first did; should it not, its pages say why.
        m_data.reset();
        m_unread = ReportPages::incomplete(describe(e));
        return Pages();
    }
}

void ReportFrame::ShowModal()
{
    if (Cancelled() || m_fileReplaced)
        return;
    Preview();
    Forms::showModal(this);
}

void ReportFrame::Bind(std::optional<RowSet> rows)
{
    if (!rows)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    m_data = std::move(rows);
    QCoreApplication::processEvents();
}

void ReportFrame::Bind(std::unique_ptr<Recordset> recordset)
{
    Bind(recordset ? std::optional<RowSet>(RowSet::fromRecordset(*recordset)) : std::nullopt);
}

bool ReportFrame::Run(const QString& procedure, const std::function<void()>& body)
{
    if (m_runDepth > 0)
        return RunStep(procedure, body);
    if (!m_readingAgain)
        m_readsAgain = 0;
    m_unread.clear();
    for (;;) {
        // Each reading on a connection of its own, which notes the state of the file it reads.
        m_reading.reset();
        const bool done = RunStep(procedure, body);
        if (!ChangedWhileRead())
            return done;
        m_data.reset();
        if (m_readsAgain == MaxReadsAgain) {
            ReportKeepsChanging(procedure);
            return false;
        }
        ++m_readsAgain;
    }
}

bool ReportFrame::RunStep(const QString& procedure, const std::function<void()>& body)
{
    std::optional<WaitCursor> wait(std::in_place);
    const QScopedValueRollback depth(m_runDepth, m_runDepth + 1);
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
    return m_reading && m_reading->changedWhileRead();
}

void ReportFrame::ReportKeepsChanging(const QString& procedure)
{
    m_unread = QStringLiteral("The database kept changing while this report was read: another program is saving to "
                              "it. Nothing of the report is shown; run it again once the other program is done.");
    basErrorHandler::ReportError(Name() + QLatin1Char('.') + procedure,
                                 TovaroError(TovaroErrorNumber::ChangedWhileRead, m_unread));
}

const std::shared_ptr<Connection>& ReportFrame::Reading()
{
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
    return m_reading && m_reading->cancelled();
}
