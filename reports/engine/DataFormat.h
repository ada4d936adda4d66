#pragma once

#include "engine/RowSet.h"

namespace report {

// A stored value as a report prints it. Money as it shows everywhere (Money::shown), with or
// without a format; Yes/No (or any value with the format "Yes/No") "Yes" or "No" as the windows
// read it (StoredYesNo); whole numbers as they are counted (StoredCount: a real 2.5 prints 2).
// A value that none of these reads prints as it stands. Other values without a format: the
// value as text (dates "M/d/yyyy", numbers without trailing zeros). With one, the Format$ patterns the grids use:
// "###-##-####" and "(###) ###-####" by digit position, "0" for numbers, "dd MMM yy",
// "mmmm-yy" and the other date patterns. Null prints nothing.
QString formatText(const QVariant& stored, FieldKind kind, const QString& format);

} // namespace report
