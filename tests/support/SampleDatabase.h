#pragma once

#include <QString>

// Realistic sample databases for tests and benchmarks: households with family members, food
// service, payments, income and expenses; volunteers with their service; lookup lists, zip
// codes, the organisation, a few alerts and an alert rule. The same options give the same rows.
namespace SampleDatabase {

struct Options {
    int clients = 25;
    int volunteers = 8;
    unsigned seed = 1;
    // Averages: each client has from none to twice as many.
    int familyPerClient = 2;
    int foodServicePerClient = 6;
};

// The households of an agency at scale, as the benches and the sample command make them:
// on average 3 family members and 10 food services per client, 50 volunteers.
Options atScale(int clients);

// Makes a new 1.6 database at `path` (which must not exist) and fills it. Dates fall in the
// year before Clock::today().
void generate(const QString& path, const Options& options = {});

} // namespace SampleDatabase
