/*
 * Builds the program's own error and tells it apart from other exceptions by dynamic_cast.
 */
#include "TovaroError.h"

// m_what is converted from m_description, so it must stay declared after it in the class.
TovaroError::TovaroError(long number, QString description, std::source_location where)
    : m_number(number), m_description(std::move(description)), m_line(int(where.line())),
      m_what(m_description.toUtf8())
{
}

QString describe(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const TovaroError*>(&e))
        return own->description();
    return QString::fromLocal8Bit(e.what());
}

bool hasNumber(const std::exception& e, long number)
{
    const auto* own = dynamic_cast<const TovaroError*>(&e);
    return own && own->number() == number;
}
