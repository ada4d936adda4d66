#pragma once

#include <QString>
#include <exception>
#include <source_location>

// The error every layer throws. It carries what the error logger reports: the number
// (database errors are large negative numbers), the description and the source line
// where it was raised.
class TovaroError : public std::exception {
public:
    TovaroError(long number, QString description,
                std::source_location where = std::source_location::current());

    long number() const { return m_number; }
    const QString& description() const { return m_description; }
    int line() const { return m_line; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    long m_number;
    QString m_description;
    int m_line;
    QByteArray m_what;
};

// The text of any error: our own description, else the library's message.
QString describe(const std::exception& e);
// The error is a TovaroError of that number.
bool hasNumber(const std::exception& e, long number);

// Error numbers of our own, in the ranges the logger shows.
namespace TovaroErrorNumber {
constexpr long General = 5;        // invalid procedure call or argument
constexpr long Overflow = 6;
constexpr long TypeMismatch = 13;
constexpr long Cancelled = 18;     // the user stopped the work
constexpr long ObjectNotSet = 91;  // no object where one is needed
constexpr long NoSuchMember = 438; // the object lacks the member called
constexpr long DeletedElsewhere = 3167; // another program deleted the record since it was read
constexpr long ChangedElsewhere = 3197; // another program changed the record since it was read
constexpr long RelatedRecordMissing = 3201; // a row refers to a record that is not on file
constexpr long ChangedWhileRead = 3198; // another program saved to the file while a report read it
constexpr long FileReplaced = 3199; // another file stands at the open file's path
constexpr long NotADatabase = 3343; // the file is no database, or a damaged one
constexpr long Database = -2147467259; // the provider's generic failure
} // namespace TovaroErrorNumber
