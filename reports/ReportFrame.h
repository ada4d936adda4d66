#pragma once

#include "engine/ReportDefinition.h"
#include "engine/ReportLayout.h"
#include "engine/RowSet.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class Recordset;
class ReportPreview;

namespace report {
class ReportPages;
class TextMeasurer;
}

// The report window every report derives from. A report is a definition (its bands and
// controls, see engine/ReportDefinition.h) plus a data builder, its ExecuteReport; it has the
// members of its kind of ReportContracts.h, through which the main window drives it:
//
//     class rptExample final : public ReportOf<ReportContract::ClientRecords> {
//     public:
//         rptExample() : ReportOf(definition()) {}   // the frame start runs here
//         void setHideSSN(bool value) override { m_hideSSN = value; }
//         ...
//         void ExecuteReport() override
//         {
//             Run(QStringLiteral("ExecuteReport"), [this] {
//                 Bind(basDatabase::GetRecordset(QStringLiteral("SELECT ... FROM Client")));
//                 Sections(QStringLiteral("Section2")).control(QStringLiteral("lblSSN")).visible = !m_hideSSN;
//             });
//         }
//     };
//
//     rptExample report;         // the caller: properties, ExecuteReport, the modal preview
//     report.ExecuteReport();
//     report.ShowModal();        // the frame end runs when the report is destroyed
//
// rptClientList is the worked example.
class ReportFrame : public QDialog {
    Q_OBJECT
public:
    // The frame end: saves the window's placement (in the normal window state only) and
    // releases the report's data; errors are ignored.
    ~ReportFrame() override;

    // The definition's name: the report's name in error reports and settings.
    QString Name() const;
    report::ReportDefinition& Definition() { return m_definition; }
    const report::ReportDefinition& Definition() const { return m_definition; }
    // The section of that name; throws TovaroError when there is none.
    report::Section& Sections(const QString& name);

    // The data the report renders; null while nothing is bound.
    const report::RowSet* DataSource() const;

    // Lays the report out over its data, measuring text with the fonts' own metrics or with
    // `measurer`. Throws TovaroError for a control bound to a field the data does not have.
    report::LaidOutReport LayOut() const;
    report::LaidOutReport LayOut(const report::TextMeasurer& measurer) const;

    // The preview of the pages as laid out now; made at the first call, which lays out the
    // first page (the others follow from the event loop).
    ReportPreview& Preview();
    // Shows the report modally in its preview; returns when the user closes it. A report whose
    // run the user cancelled is not shown, nor one that found another file at the database's path.
    void ShowModal();

    // The organisation's address block from the seven texts of its record: the address, a
    // line break, the city, ", " when both city and state are there, the state, a blank, the
    // zip code, a line break and the phone, as the program shows telephone numbers.
    static QString OrganizationAddressBlock(const QStringList& organization);

protected:
    // The frame start: restores the window's placement, fills the organisation's name and
    // address in the page header (Section2) and loads the logo; a missing or unreadable logo
    // is left out without a message. Failures are reported under "<name>.DataReport_Initialize"
    // and the report goes on as designed.
    explicit ReportFrame(report::ReportDefinition definition, QWidget* parent = nullptr);

    // Makes the rows the report's data and lets the event loop run once. Throws TovaroError
    // (91) when there are none: the opening service has reported why.
    void Bind(std::optional<report::RowSet> rows);
    void Bind(std::unique_ptr<Recordset> recordset);

    // Runs `body` as the report's procedure `procedure` under the hourglass. An error is
    // reported under "<name>.<procedure>" and releases the report's data; false then. The user's
    // Cancel of a read (LongRead) releases the data too, reported to nobody.
    //
    // The outermost Run is a reading of the report, on a connection of its own (Reading), from one
    // state of the file: where another program saved while it read, or a read held the file
    // longer than other programs' saves wait for it (LongRead::run), it runs again from the start
    // and the preview says so. It reads again a private copy of the file (Connection::openCopy),
    // taken once the other programs have been quiet for a moment, or after QuietLongest whatever
    // they do; where no copy can be taken, the file itself. Once the file has kept changing for
    // LongestChanging (on Clock's steady clock) since a reading of the report first met a change,
    // it reports so, with nothing bound. A Run inside it that meets such a save ends, reporting
    // nothing.
    bool Run(const QString& procedure, const std::function<void()>& body);
    static constexpr int QuietMilliseconds = 400;
    static constexpr int QuietLongestMilliseconds = 4000;
    static constexpr int LongestChangingMilliseconds = 30000;

    // The connection of the report's reading (the outermost Run) to the file the windows show,
    // or to a private copy of it, opened at the first call: the report reads its data there,
    // read-only, its long reads on a thread of their own (LongRead), and the rows it reads on
    // demand keep it open while they live; its reads come from one state of the file
    // (Connection::readAsNoted). Throws TovaroError 91 when no database is open, FileReplaced
    // when another file stands at its path (Connection::openReader).
    const std::shared_ptr<Connection>& Reading();
    // Runs `read`, which reads on Reading() alone, as a LongRead: the windows go on painting
    // meanwhile and the user may cancel it. Throws what it throws.
    void ReadAside(const std::function<void()>& read);
    // The user cancelled a read of the last run.
    bool Cancelled() const;

    // How the report reads again from the start: its ExecuteReport.
    void SetExecute(std::function<void()> execute) { m_execute = std::move(execute); }

private:
    void DataReport_Initialize();
    void DataReport_Terminate();
    bool RunStep(const QString& procedure, const std::function<void()>& body);
    bool ChangedWhileRead() const;
    // Makes the next reading after one that met another program's save (Run): a private copy of
    // the file, once it has been quiet for a moment. False when the user cancelled, or the file
    // has kept changing too long, which is reported.
    bool ReadyToReadAgain(const QString& procedure);
    void ReportKeepsChanging(const QString& procedure);
    // The pages of the report's data as it stands; given up (ReportPages::giveUp) when its last
    // reading could not be made.
    std::unique_ptr<report::ReportPages> Pages();
    // The preview's pages broke as another program saved: the report read again from the start
    // (ExecuteReport). `afterAWholeLayout`: every page had been laid out, so the time the file
    // has kept changing starts anew. None after the user's Cancel, which closes the report.
    std::unique_ptr<report::ReportPages> ReadAgain(bool afterAWholeLayout);

    report::ReportDefinition m_definition;
    std::shared_ptr<Connection> m_reading;
    std::optional<report::RowSet> m_data;
    ReportPreview* m_preview = nullptr;
    std::function<void()> m_execute;
    int m_runDepth = 0;
    // When a reading first met a change (Clock::steadyMilliseconds), until every page is laid out.
    std::optional<qint64> m_changingSince;
    bool m_readingAgain = false; // the preview asked for it: the time goes on
    QString m_readAgain;         // how the report was read again, as the preview says it
    bool m_fileReplaced = false; // another file stood at the database's path
    QString m_unread;            // why the last reading bound nothing, to say on its pages
};

// A report of the kind `Kind` (ReportContracts.h): the frame shows the kind's preview; the
// report supplies the kind's properties and ExecuteReport.
template <typename Kind>
class ReportOf : public ReportFrame, public Kind {
public:
    void ShowModal() override { ReportFrame::ShowModal(); }

protected:
    explicit ReportOf(report::ReportDefinition definition, QWidget* parent = nullptr)
        : ReportFrame(std::move(definition), parent)
    {
        SetExecute([this] { this->ExecuteReport(); });
    }
};
