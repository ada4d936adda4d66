/*
 * Builds SQL text from pieces and refuses a name that could carry anything else into a statement.
 * The header's arg() has checkMarkers compare the places with the pieces given, then turns each
 * piece into text; a name passes through piece(), which throws unless isNameList accepts it. join,
 * names and name end in fromBuilder as arg does, which wraps the finished text and checks nothing
 * itself.
 */
#include "db/ProgramSql.h"

#include "core/TovaroError.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// A name, plain or in brackets, with the names it is qualified by; a list of them by commas.
bool isNameList(QStringView text)
{
    // Brackets allow any character but "]", so "[Order Details]" passes; outside them a space may
    // stand only around a comma or at the ends, so "LastName DESC" is refused.
    static const QRegularExpression names(QStringLiteral(
        R"(^\s*(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\]]+\])(?:\.(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\]]+\]))*)"
        R"((?:\s*,\s*(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\]]+\])(?:\.(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\]]+\]))*)*\s*$)"));
    return names.match(text).hasMatch();
}

} // namespace

ProgramSql& ProgramSql::operator+=(const ProgramSql& more)
{
    m_text = text() + more.text();
    // text() prefers the literal while it is set, so without this the appended text would never
    // show.
    m_literal = {};
    return *this;
}

ProgramSql ProgramSql::join(const QList<ProgramSql>& pieces, const ProgramSql& separator)
{
    QStringList texts;
    for (const ProgramSql& sql : pieces)
        texts << sql.text();
    return fromBuilder(texts.join(separator.text()));
}

ProgramSql ProgramSql::name(const QString& name)
{
    return fromBuilder(piece(QStringView(name)));
}

ProgramSql ProgramSql::names(const QStringList& names, const ProgramSql& separator)
{
    QStringList texts;
    for (const QString& name : names)
        texts << piece(QStringView(name));
    return fromBuilder(texts.join(separator.text()));
}

void ProgramSql::checkNames(const QStringList& names)
{
    for (const QString& name : names)
        piece(QStringView(name));
}

void ProgramSql::checkMarkers(qsizetype pieces) const
{
    // The highest of the markers %1 to %99, as QString::arg reads them.
    const QString template_ = text();
    int highest = 0;
    for (qsizetype i = 0; i + 1 < template_.size(); ++i) {
        if (template_[i] != QLatin1Char('%') || !template_[i + 1].isDigit())
            continue;
        // Two digits at most belong to a marker: "%12" is 12, "%123" is 12 followed by a 3.
        int number = template_[i + 1].digitValue();
        if (i + 2 < template_.size() && template_[i + 2].isDigit())
            number = number * 10 + template_[i + 2].digitValue();
        highest = std::max(highest, number);
    }
    // "%1 = %2" with one piece throws here, where QString::arg would leave "%2" standing in the
    // statement.
    if (highest != pieces)
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("The statement \"%1\" has %2 places to fill, not %3.")
                              .arg(template_).arg(highest).arg(pieces));
}

ProgramSql ProgramSql::fromBuilder(QString text)
{
    ProgramSql sql;
    sql.m_text = std::move(text);
    return sql;
}

QString ProgramSql::piece(QStringView name)
{
    if (!isNameList(name))
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("\"%1\" is not the name of a table or column.").arg(name));
    return name.toString();
}
