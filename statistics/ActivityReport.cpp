/*
 * Runs an activity report from the chosen dates and services to a bound report or an export file.
 * ExecuteReport drives it: parse the dates, read the service rows, find their categories, count
 * family members, then tally. For the report it sets headings and grand totals and binds the rows;
 * for an export it hands the same tally, unfolded, to ExportData. The dates, report type and
 * export choice are kept by the setters and read during the run, so they must be set before
 * ExecuteReport is called.
 */
#include "ActivityReport.h"

#include "ActivityEngine.h"
#include "ActivityExport.h"
#include "ActivityLayout.h"
#include "ActivityRows.h"
#include "ReportDates.h"
#include "basDatabase.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/Prompter.h"
#include "core/Money.h"
#include "core/basCommonFunctions.h"
#include "ui/dialogs/frmDialog.h"
#include "ui/windows/Forms.h"

#include <QCoreApplication>
#include <QDir>

using namespace Activity;

// The base is initialised first, so the layout is built from the parameter and not from m_style.
// m_style is a reference: the style must outlive the report.
ActivityReport::ActivityReport(const ReportStyle& style, QWidget* parent)
    : ReportOf(reportDefinition(style), parent)
    , m_style(style)
{
}

// Replaces the landscape setting of the layout; a value other than Landscape gives portrait.
void ActivityReport::setOrientation(ReportContract::Orientation vintNewValue)
{
    Definition().orientation = vintNewValue == ReportContract::Orientation::Landscape ? report::Orientation::Landscape
                                                                                      : report::Orientation::Portrait;
}

bool ActivityReport::ExecuteReport()
{
    // Declared outside the reading because the export needs them after it has ended.
    QDate start;
    QDate end;
    ActivityData data;
    bool built = false;
    // Its steps are one reading, from one state of the file (Run).
    Run(QStringLiteral("ExecuteReport"), [&] {
        // Should this block run more than once, each pass starts without the success, rows or
        // categories of the one before.
        built = false;
        ServiceRows rows;
        std::vector<Category> categories;
        // A step that fails returns from the block with built still false, so the later steps
        // never see half-read data.
        if (!Run(QStringLiteral("GetCLientData"), [&] {
                start = ReportDates::Parse(m_startDate, QStringLiteral("start date"));
                end = ReportDates::Parse(m_endDate, QStringLiteral("end date"));
                ReadAside([&] { rows = readServiceRows(*Reading(), start, end, m_reportType); });
            }))
            return;
        // Added before the test for categories, so unread rows are noted even when they leave
        // nothing to report.
        Definition().unread->add(rows.unread);
        if (!Run(QStringLiteral("GetServiceTypes"), [&] { ReadAside([&] { categories = serviceTypes(*Reading(), rows); }); }))
            return;
        if (categories.empty()) {
            prompter().message(QStringLiteral("No records were found matching the specified criteria."),
                               m_style.word + QStringLiteral(" Activity Report"), Prompter::NoIcon, Prompter::OkOnly);
            return;
        }
        // Concerns the report alone: an export is tallied without folding and loses no column.
        if (int(categories.size()) > reportColumns && !m_exportToFile)
            ShowTooManyCategoriesMessage();

        FamilyCounts family;
        // The && keeps the order: without the family counts nothing is tallied, as the families'
        // sizes come from them.
        built = Run(QStringLiteral("GetFamilyMembersCount"), [&] { ReadAside([&] { family = familyMemberCounts(*Reading()); }); })
            && Run(QStringLiteral("PopulateRecordset"), [&] {
                   // Folding is the opposite of exporting. With 15 categories the report adds the
                   // 13th, 14th and 15th into column 13, while the export keeps 15 columns.
                   data = tally(rows, categories, family, m_style.period, !m_exportToFile);
                   if (m_exportToFile)
                       return;
                   SetReportHeadings(data, start, end);
                   SetGrandTotalLabels(data);
                   Bind(reportRows(data, m_style, m_reportType));
               });
    });
    // The file is written after the reading is over. ExportData returns nothing, so built tells of
    // the figures and not of the file.
    if (built && m_exportToFile)
        ExportData(data, start, end);
    return built;
}

void ActivityReport::ShowTooManyCategoriesMessage()
{
    const QString lineBreak = QStringLiteral("\r\n");
    const QStringList lines{
        QStringLiteral("The selected date range contains more categories than can fit on the report."),
        QString(),
        QStringLiteral("Values for categories that exceed the maximum number available will be combined"),
        QStringLiteral("into the 'Other' category. Alternatively, you can select to export the report data"),
        QStringLiteral("to a comma-separated text file which can then be imported into a spreadsheet"),
        QStringLiteral("application such as Microsoft Excel. This will show all categories found in"),
        QStringLiteral("the date range selected. To do this, check the 'Export report data to Excel'"),
        QStringLiteral("box on the 'Select Report Criteria' dialog."),
    };
    ignoreErrors([&] {
        frmDialog notice(prompter().parentWindow());
        notice.setDialogCaption(title(m_style, 3));
        notice.setDialogName(QStringLiteral("ActivityReport"));
        notice.setDialogText(lines.join(lineBreak));
        if (notice.ShowDialog())
            Forms::showModal(&notice);
    });
    // Lets pending events, such as repaints of the area the closed notice covered, be handled
    // before the counting goes on.
    QCoreApplication::processEvents();
}

// Overwrites the placeholder captions of the layout. It needs the categories of the finished
// tally, to know which columns are in use.
void ActivityReport::SetReportHeadings(const ActivityData& data, const QDate& start, const QDate& end)
{
    report::Section& header = Sections(QStringLiteral("Section2"));
    header.control(QStringLiteral("lblTitle")).caption = title(m_style, m_reportType);
    header.control(QStringLiteral("lblDates")).caption = ReportDates::ForDates(start, end);
    const int categories = int(data.categories.size());
    // "Other" appears only when categories were folded: with 13 categories column 13 shows its own
    // caption, with 14 it reads "Other". With 5, columns 6 to 13 are blanked.
    for (int column = 1; column <= reportColumns; ++column)
        header.control(QStringLiteral("lblCategory%1").arg(column)).caption =
            column == reportColumns && categories > reportColumns ? QStringLiteral("Other")
            : column <= categories                                ? caption(data.categories[size_t(column - 1)])
                                                                  : QString();

    // Report type 1 leaves out payments and type 2 food service; other values show both. The
    // captions are cleared here, and reportRows leaves the matching figures null, so the two tests
    // must agree.
    const bool food = m_reportType != 2;
    const bool payments = m_reportType != 1;
    report::Section& detail = Sections(QStringLiteral("Section1"));
    report::Section& footer = Sections(QStringLiteral("Section5"));
    detail.control(QStringLiteral("lblTotalFoodServceLabel")).caption = food ? QStringLiteral("Total Food Service:") : QString();
    footer.control(QStringLiteral("lblGrandTotalFoodServiceLabel")).caption = food ? QStringLiteral("Total Food Service:") : QString();
    detail.control(QStringLiteral("lblTotalPaymentsLabel")).caption = payments ? QStringLiteral("Total Payments:") : QString();
    footer.control(QStringLiteral("lblGrandTotalPaymentsLabel")).caption = payments ? QStringLiteral("Total Payments:") : QString();
}

void ActivityReport::SetGrandTotalLabels(const ActivityData& data)
{
    report::Section& footer = Sections(QStringLiteral("Section5"));
    const int categories = int(data.categories.size());
    for (int column = 1; column <= reportColumns; ++column) {
        // Read before the column is known to be shown, so columnTotals must hold at least
        // reportColumns cells, even with fewer categories.
        const Cell& total = data.columnTotals[size_t(column - 1)];
        // With more than 13 categories this is true for all columns, and column 13 shows the
        // folded sum.
        const bool shown = column <= categories;
        footer.control(QStringLiteral("lblGrandTotal%1").arg(column)).caption = shown ? amountText(total) : QString();
        footer.control(QStringLiteral("lblGrandTotalClients%1").arg(column)).caption =
            shown ? QString::number(total.families) : QString();
        footer.control(QStringLiteral("lblGrandTotalPeople%1").arg(column)).caption =
            shown ? QString::number(total.people) : QString();
    }
    // Food service and payments follow the report type as in the headings; families and people are
    // shown for each type.
    footer.control(QStringLiteral("lblGrandTotalFoodService")).caption =
        m_reportType != 2 ? QString::number(data.total.bags) : QString();
    footer.control(QStringLiteral("lblGrandTotalPayments")).caption =
        m_reportType != 1 ? Money::shown(data.total.money) : QString();
    footer.control(QStringLiteral("lblGrandTotalClientsAll")).caption = QString::number(data.total.families);
    footer.control(QStringLiteral("lblGrandTotalPeopleAll")).caption = QString::number(data.total.people);
}

void ActivityReport::ExportData(const ActivityData& data, const QDate& start, const QDate& end)
{
    // Without periods no file is made and no program is started.
    if (data.periods.empty())
        return;
    reportErrors(Name() + QStringLiteral(".ExportData"), [&] {
        const QString path = writeExportFile(exportLines(data, m_style, m_reportType, start, end));
        // Without a program for the file the desktop shows nothing: the user is told where it is.
        if (!basCommonFunctions::ShellOpen(path))
            prompter().message(
                QStringLiteral("The report data was written to %1; open it with your spreadsheet program.")
                    .arg(QDir::toNativeSeparators(path)),
                QStringLiteral("Export Report Data"), Prompter::Information);
    });
}
