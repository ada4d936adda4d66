#pragma once

#include <QString>

// Fields of a delimited text. The delimiter is matched whole and case-sensitively and may be
// several characters long (CR LF, "WHERE "); an empty delimiter is never found.
namespace basStringFunctions {

// The number of non-overlapping delimiters, searched left to right, plus one.
int CountFields(const QString& Text, const QString& Delimiter);

// Field N counting from 1 (N of 1 or less means 1); empty when the text has fewer fields.
QString GetNthField(const QString& Text, const QString& Delimiter, int N);

// Field First when Last is 0 or First; otherwise fields First to Last joined by the delimiter.
QString GetDelimitedField(const QString& Text, const QString& Delimiter, int First, int Last = 0);

} // namespace basStringFunctions
