#pragma once

#include "db/ProgramSql.h"

#include <QDate>
#include <QString>

// Values written into Jet SQL text. Outside text reaches a statement of the program only through
// these routines, which quote it, or parse it by the field's dictionary type code and refuse what
// does not parse; so they are the one place where run-time text becomes ProgramSql.
class JetLiteral {
public:
    JetLiteral() = delete;

    // Between single quotes, every single quote inside doubled: O'Brien -> 'O''Brien'.
    static ProgramSql text(const QString& value);

    // "#mm/dd/yyyy#", whatever the user's locale.
    static ProgramSql date(const QDate& value);

    // The value in its plain form for the type: a whole number ("Integer", "List") or a decimal
    // number ("Currency") as digits, a date ("Date", "Date/Time", typed m/d/yyyy) as "mm/dd/yyyy",
    // "True" or "False" ("Boolean"), text ("Text", "Memo", "File") unchanged. Throws TovaroError
    // naming `column` when the value does not parse or the type is unknown.
    static QString canonical(const QString& typeCode, const QString& value, const QString& column);

    // canonical() written as a literal: text quoted, dates between "#", the others bare.
    static ProgramSql forField(const QString& typeCode, const QString& value, const QString& column);

    // The dictionary's type codes whose values are text.
    static bool isTextType(const QString& typeCode);
    // The dictionary's type codes whose values are dates.
    static bool isDateType(const QString& typeCode);
};
