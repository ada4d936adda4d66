#pragma once

#include <QString>

// Writes a database of `clients` clients, three family members and ten food service rows
// each, from a fixed seed, so every run measures the same data.
void generateSampleDatabase(const QString& path, int clients);
