#include "TovaroError.h"

TovaroError::TovaroError(long number, QString description, std::source_location where)
    : m_number(number), m_description(std::move(description)), m_line(int(where.line())),
      m_what(m_description.toUtf8())
{
}
