#include "db/JetSql.h"

namespace JetSql {

QString translate(const QString& jetSql)
{
    return jetSql;
}

} // namespace JetSql
