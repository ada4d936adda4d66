#pragma once

#include "engine/ReportDefinition.h"

// The house layout every report definition shares: Arial throughout, navy for the organisation
// and the column captions, maroon for titles, counts, totals and rules, light yellow behind
// group captions; and the frame controls of the page header and footer.
namespace HouseStyle {

inline const QColor navy{0, 0, 128};
inline const QColor maroon{128, 0, 0};
inline const QColor lightYellow{255, 255, 192};

// Arial 8.25 pt: every control's font unless it has its own.
report::Font reportFont();
// Arial 8.25 pt bold: captions, counts and totals.
report::Font boldFont();
// Arial 12 pt bold: titles.
report::Font titleFont();

// The page header's frame controls, filled by the frame when the report is created: the logo
// (imgLogo) and, in navy, the organisation's name (lblOrganizationName, 12 pt bold italic,
// 5040 x 285) and address block (lblOrganizationAddress, 8.25 pt bold, three lines high). Both
// grow to show every line, pushing the rest of the page header down.
std::vector<report::Control> organizationHeader(const QRect& logo, const QPoint& name, const QPoint& address,
                                                int addressWidth);
// A title label: 12 pt bold maroon.
report::Control title(const QString& name, const QString& caption, const QRect& rect);
// A maroon rule 30 twips high.
report::Control rule(const QString& name, const QPoint& at, int width);
// The count that ends a report, bold maroon: a row count over `key` of the rows of `member`
// (empty: the top rows) right-aligned at (120, top, 600, 210), and its caption (" records
// listed.") at `captionRect`.
std::vector<report::Control> recordCount(const QString& key, const QString& member, int top, const QString& caption,
                                         const QRect& captionRect);
// The page footer's "Page %p of %P" (lblPageNumber) at the left and "%D" right-aligned at the
// right, both navy, above which stands the rule (Shape2).
std::vector<report::Control> pageFooter(int pageNumberLeft, const QString& dateName, const QRect& date,
                                        const QPoint& ruleAt, int ruleWidth);

} // namespace HouseStyle
