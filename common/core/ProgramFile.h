#pragma once

#include <QString>

// The running program's file name without folder and extension ("tovaro", "schemora").
QString programFileName();
