/*
 * Builds and edits the in-memory model of a report. Free functions make controls and static
 * functions make sections, each fixing the kind and leaving other fields at their defaults;
 * chained setters then adjust the result. Lookups by name give back references into the
 * definition, so a report can be altered after it is built. Nothing here checks the order of
 * sections or whether a field exists: the Layouter's constructor does that.
 */
#include "engine/ReportDefinition.h"

#include "engine/ItemNotFound.h"

namespace report {

namespace {

Control control(const QString& name, ControlKind kind, const QRect& rect)
{
    Control c;
    c.name = name;
    c.kind = kind;
    c.rect = rect;
    return c;
}

Section section(const QString& name, SectionKind kind, int height, std::vector<Control> controls)
{
    Section s;
    s.name = name;
    s.kind = kind;
    s.height = height;
    // The list was taken by value, so moving it here hands over the controls without copying them,
    // images and captions included.
    s.controls = std::move(controls);
    return s;
}

} // namespace

Font Font::sized(double points) const
{
    // Works on a copy, so one base font can be varied many times: base.sized(12).asBold() leaves
    // base as it was.
    Font f = *this;
    f.pointSize = points;
    return f;
}

Font Font::asBold() const
{
    Font f = *this;
    f.bold = true;
    return f;
}

Font Font::asItalic() const
{
    Font f = *this;
    f.italic = true;
    return f;
}

Control& Control::withFont(const Font& f)
{
    // Once set, this font replaces the report's font for the control as a whole; the two are not
    // merged.
    font = f;
    // Returns the same object, not a copy. When chained on a temporary, the result must be copied
    // before the full expression ends.
    return *this;
}

Control& Control::withColor(const QColor& c)
{
    foreColor = c;
    return *this;
}

Control& Control::onBackground(const QColor& c)
{
    backColor = c;
    // The back colour is painted only when this is set, so setting backColor alone would show
    // nothing.
    opaque = true;
    return *this;
}

Control& Control::aligned(Alignment a)
{
    alignment = a;
    return *this;
}

Control& Control::withFormat(const QString& format)
{
    dataFormat = format;
    return *this;
}

Control& Control::inMember(const QString& member)
{
    // Names the level this control reads from, whereas Section::over names the rows that a whole
    // section runs over.
    dataMember = member;
    return *this;
}

Control& Control::growing()
{
    canGrow = true;
    return *this;
}

Control& Control::asFigure()
{
    figure = true;
    return *this;
}

Control& Control::hidden()
{
    visible = false;
    return *this;
}

Control label(const QString& name, const QString& caption, const QRect& rect)
{
    Control c = control(name, ControlKind::Label, rect);
    c.caption = caption;
    return c;
}

Control textBox(const QString& name, const QString& dataField, const QRect& rect)
{
    Control c = control(name, ControlKind::TextBox, rect);
    c.dataField = dataField;
    return c;
}

Control function(const QString& name, Function function, const QString& dataField, const QRect& rect)
{
    Control c = control(name, ControlKind::Function, rect);
    c.function = function;
    c.dataField = dataField;
    return c;
}

Control image(const QString& name, const QRect& rect)
{
    return control(name, ControlKind::Image, rect);
}

Control shape(const QString& name, const QRect& rect, const QColor& color)
{
    // A shape's fill is its back colour, so it needs onBackground to become opaque. The return by
    // value copies the control before the temporary goes away.
    return control(name, ControlKind::Shape, rect).onBackground(color);
}

Control line(const QString& name, const QRect& rect, const QColor& color)
{
    // A line is drawn in the fore colour, not the back colour that shapes use.
    return control(name, ControlKind::Line, rect).withColor(color);
}

Section Section::reportHeader(const QString& name, int height, std::vector<Control> controls)
{
    return section(name, SectionKind::ReportHeader, height, std::move(controls));
}

Section Section::pageHeader(const QString& name, int height, std::vector<Control> controls)
{
    return section(name, SectionKind::PageHeader, height, std::move(controls));
}

Section Section::groupHeader(const QString& name, int height, std::vector<Control> controls)
{
    return section(name, SectionKind::GroupHeader, height, std::move(controls));
}

Section Section::detail(const QString& name, int height, std::vector<Control> controls)
{
    return section(name, SectionKind::Detail, height, std::move(controls));
}

Section Section::groupFooter(const QString& name, int height, std::vector<Control> controls)
{
    return section(name, SectionKind::GroupFooter, height, std::move(controls));
}

Section Section::pageFooter(const QString& name, int height, std::vector<Control> controls)
{
    return section(name, SectionKind::PageFooter, height, std::move(controls));
}

Section Section::reportFooter(const QString& name, int height, std::vector<Control> controls)
{
    return section(name, SectionKind::ReportFooter, height, std::move(controls));
}

Section& Section::withBreakBefore()
{
    pageBreakBefore = true;
    return *this;
}

Section& Section::withBreakAfter()
{
    pageBreakAfter = true;
    return *this;
}

Section& Section::keptTogether()
{
    keepTogether = true;
    return *this;
}

Section& Section::over(const QString& chapter)
{
    dataMember = chapter;
    return *this;
}

Control& Section::control(const QString& controlName)
{
    // Shares the const search; the cast only takes off the const added by as_const, as this
    // section is itself not const. The reference points into `controls`, so adding or removing
    // controls can invalidate it.
    return const_cast<Control&>(std::as_const(*this).control(controlName));
}

const Control& Section::control(const QString& controlName) const
{
    // Case is ignored and the first match wins, so a later control with the same name cannot be
    // reached here.
    for (const Control& c : controls)
        if (c.name.compare(controlName, Qt::CaseInsensitive) == 0)
            return c;
    // The section's name goes in front, as in "Section1.txtSSN", to tell which band was searched.
    throwItemNotFound(name + QLatin1Char('.') + controlName);
}

Section& ReportDefinition::section(const QString& sectionName)
{
    return const_cast<Section&>(std::as_const(*this).section(sectionName));
}

const Section& ReportDefinition::section(const QString& sectionName) const
{
    for (const Section& s : sections)
        if (s.name.compare(sectionName, Qt::CaseInsensitive) == 0)
            return s;
    throwItemNotFound(sectionName);
}

Control& ReportDefinition::control(const QString& sectionName, const QString& controlName)
{
    // An unknown section throws first, under its own name, before any control is looked for.
    return section(sectionName).control(controlName);
}

QSize paperSize(Orientation orientation)
{
    // 8.5 by 11 inches at 1440 twips to the inch; landscape swaps them to 15840 by 12240.
    const QSize letter(12240, 15840);
    return orientation == Orientation::Portrait ? letter : letter.transposed();
}

} // namespace report
