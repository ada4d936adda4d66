#pragma once

#include "core/TovaroError.h"

#include <QVariant>

class Connection;

// A stored value that stands in the way of a change to the file, said for staff with what they
// can do: the row to correct. The change is refused until it is corrected.
class RowToCorrect : public TovaroError {
public:
    RowToCorrect(QString happened, QString remedy, std::source_location where = std::source_location::current());
    // `happened` whole, as error.log keeps it, and `shown` for staff, which shows only its start.
    RowToCorrect(QString happened, QString shown, QString remedy,
                 std::source_location where = std::source_location::current());

    // What happened, as staff are shown it.
    const QString& shown() const { return m_shown; }
    // "Correct the row with PaymentID 7 of table Payments, then click OK again."
    const QString& remedy() const { return m_remedy; }

private:
    QString m_shown;
    QString m_remedy;
};

// How staff find a row of `table`: "the row with PaymentID 7 of table Payments" by the table's
// key `keyColumn`, or by its place in the file ("row 5 of table Payments") where it has none;
// without " of table ..." when `table` is empty.
QString rowName(const QString& table, const QString& keyColumn, const QVariant& key, const QVariant& rowId);

// A stored value as a message quotes it: text in quotes, shortened when long; bytes said as such.
QString quotedValue(const QVariant& value);

// The remedy of a row to correct: "Correct <row>, then click OK again."
QString correctRow(const QString& row);
