#pragma once

#include "core/UnreadValues.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The model every report is written in: a definition of bands (sections), top to bottom,
// holding controls at positions in twips (1440 to the inch) relative to their section.
//
//     ReportDefinition report;
//     report.name = "rptClientList";
//     report.sections = {
//         Section::pageHeader("Section2", 1815, {
//             label("lblTitle1", "Client List", {120, 1152, 1608, 285}).withFont(titleFont),
//         }),
//         Section::detail("Section1", 210, {
//             textBox("txtSSN", "SocialSecurityNumber", {3456, 0, 1155, 210}).withFormat("###-##-####"),
//         }),
//     };
//     report.control("Section2", "lblTitle1").caption = "Volunteer List";   // at run time
//
// Sections stand in this order: report header, page header, group headers (outer first),
// detail, group footers (inner first), page footer, report footer; group headers and footers
// come in pairs. Each group level runs over one level of the bound row set: the first over its
// rows, the next over a chapter of those rows (the one its section names in dataMember, or the
// only one), and the detail over the chapter below the last group.
namespace report {

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
enum class ControlKind { Label, TextBox, Function, Image, Shape, Line };
enum class Alignment { Left, Right, Center };
// A function control's aggregate: Sum (0 over no rows; Null, so nothing printed, over rows
// without values) or the number of rows.
enum class Function { Sum, RowCount };
enum class Orientation { Portrait, Landscape };

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    Font sized(double points) const;
    Font asBold() const;
    Font asItalic() const;
    bool operator==(const Font&) const = default;
};

struct Control {
    QString name;
    ControlKind kind = ControlKind::Label;
    QRect rect;            // left, top, width, height in twips within the section
    bool visible = true;
    // Label: the fixed text, in which "%p" is the page number, "%P" the number of pages and
    // "%D" today's date in the long form ("Friday, June 3, 2005").
    QString caption;
    // Label: a caption known only once the rows before it are laid out, such as a summary that
    // the report counts as it reads its rows a batch at a time: asked when the band is laid out,
    // in place of `caption`. An empty text leaves the label out.
    std::function<QString()> captionWhenLaidOut;
    // Text box and function: the field, the row set level that holds it (a chapter's name;
    // empty for the top rows) and the display format (empty: the value as text).
    QString dataField;
    QString dataMember;
    QString dataFormat;
    Function function = Function::Sum;
    std::optional<Font> font;            // none: the report's font
    QColor foreColor = Qt::black;        // text, and the colour of a line
    QColor backColor = Qt::white;
    bool opaque = false;                 // the back colour is painted (labels, text boxes, shapes)
    Alignment alignment = Alignment::Left;
    bool canGrow = false;                // grows downwards to show all its text
    // Its text is a figure (a number, a date, money) that is never wrapped or cut: so is every
    // function's, and every text box's with a display format or bound to a number, money, a
    // date or Yes/No; this marks the others, such as a label the report fills with a total.
    bool figure = false;
    QImage picture;

    Control& withFont(const Font& f);
    Control& withColor(const QColor& c);
    Control& onBackground(const QColor& c);
    Control& aligned(Alignment a);
    Control& withFormat(const QString& format);
    Control& inMember(const QString& member);
    Control& growing();
    Control& asFigure();
    Control& hidden();
};

Control label(const QString& name, const QString& caption, const QRect& rect);
Control textBox(const QString& name, const QString& dataField, const QRect& rect);
Control function(const QString& name, Function function, const QString& dataField, const QRect& rect);
Control image(const QString& name, const QRect& rect);
// A filled rectangle without border, in `color`.
Control shape(const QString& name, const QRect& rect, const QColor& color);
// From the rectangle's top left to its bottom right.
Control line(const QString& name, const QRect& rect, const QColor& color);

struct Section {
    QString name;
    SectionKind kind = SectionKind::Detail;
    int height = 0;                 // twips, before controls grow
    bool visible = true;
    bool keepTogether = false;      // moves whole to the next page rather than split
    bool pageBreakBefore = false;   // starts a page, unless the page has nothing but its header
    bool pageBreakAfter = false;    // the next band starts a page (the report footer excepted)
    // Group headers below the first, and the detail of a grouped report: the chapter whose
    // rows they run over; empty for the only chapter.
    QString dataMember;
    std::vector<Control> controls;

    static Section reportHeader(const QString& name, int height, std::vector<Control> controls = {});
    static Section pageHeader(const QString& name, int height, std::vector<Control> controls = {});
    static Section groupHeader(const QString& name, int height, std::vector<Control> controls = {});
    static Section detail(const QString& name, int height, std::vector<Control> controls = {});
    static Section groupFooter(const QString& name, int height, std::vector<Control> controls = {});
    static Section pageFooter(const QString& name, int height, std::vector<Control> controls = {});
    static Section reportFooter(const QString& name, int height, std::vector<Control> controls = {});

    Section& withBreakBefore();
    Section& withBreakAfter();
    Section& keptTogether();
    Section& over(const QString& chapter);

    // Throws TovaroError when the section has no control of that name.
    Control& control(const QString& controlName);
    const Control& control(const QString& controlName) const;
};

struct ReportDefinition {
    QString name;          // also the settings value of the preview window's placement
    QString caption;       // the preview window's title
    QString title;
    int reportWidth = 9360;
    int leftMargin = 1440;
    int rightMargin = 1440;
    int topMargin = 1440;
    int bottomMargin = 1440;
    Orientation orientation = Orientation::Portrait;
    Font font;             // of every control without its own
    std::vector<Section> sections;
    // The stored values the report could not read, noted as its rows are read and laid out
    // (shared by the copies of the definition): the layout leaves them out of its sums and
    // names them on a line of their own after the report footer.
    std::shared_ptr<UnreadValues> unread = std::make_shared<UnreadValues>();

    // Throw TovaroError when there is no such section or control.
    Section& section(const QString& sectionName);
    const Section& section(const QString& sectionName) const;
    Control& control(const QString& sectionName, const QString& controlName);
};

// Letter paper, in twips, as the orientation turns it.
QSize paperSize(Orientation orientation);

} // namespace report
