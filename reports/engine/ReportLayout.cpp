/*
 * Lays a whole report out in one go and finds placed items on a page by section or control. layOut
 * follows the Layouter from one page start to the next, letting it fill a Page at a time, and
 * resolves the page count only after the last page exists, since the total is unknown until then.
 */
#include "engine/ReportLayout.h"

#include "engine/Layouter.h"

namespace report {

QStringList Page::texts(const QString& section) const
{
    QStringList result;
    for (const PlacedItem& item : items)
        if (item.section == section)
            result << item.text;
    return result;
}

QStringList Page::textsOf(const QString& control) const
{
    QStringList result;
    for (const PlacedItem& item : items)
        if (item.control == control)
            result << item.text;
    return result;
}

const PlacedItem* Page::find(const QString& control) const
{
    for (const PlacedItem& item : items)
        if (item.control == control)
            return &item;
    return nullptr;
}

void resolvePageCount(Page& page, const QString& count)
{
    // Only labels are touched, so a "%P" that comes in with the data of a text box stays as it is.
    for (PlacedItem& item : page.items)
        if (item.kind == ControlKind::Label && item.text.contains(QLatin1String("%P")))
            item.text.replace(QLatin1String("%P"), count);
}

LaidOutReport layOut(const ReportDefinition& definition, const RowSet* data, const TextMeasurer& measurer,
                     const QDate& today)
{
    Layouter layouter(definition, data, measurer, today);
    LaidOutReport laidOut;
    laidOut.paper = layouter.paper();
    laidOut.orientation = layouter.orientation();
    for (std::optional<Layouter::PageStart> start = layouter.firstPage(); start;) {
        laidOut.pages.emplace_back();
        start = layouter.layOutPage(*start, &laidOut.pages.back());
    }
    for (Page& page : laidOut.pages)
        resolvePageCount(page, QString::number(laidOut.pages.size()));
    return laidOut;
}

} // namespace report
