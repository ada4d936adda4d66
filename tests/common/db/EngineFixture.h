#pragma once

#include "db/Connection.h"

#include <QString>
#include <memory>

class TestEnvironment;

// A fresh database `name` in the environment's folder with small Client and Family tables in the
// declared types of the schema, filled by `rowsSql` (SQLite text).
std::unique_ptr<Connection> makeEngineDatabase(const TestEnvironment& env, const QString& rowsSql = {},
                                               const QString& name = QStringLiteral("engine.mdb"));
