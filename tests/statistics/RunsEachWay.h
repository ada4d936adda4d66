#pragma once

#include "db/TableRuns.h"

#include <QTest>

// The tables a statistical report reads in runs (TableRuns) are read in one run and in four,
// whatever the machine: every test of a file runs once each way when its initTestCase_data()
// calls addRows(), its init() takeRuns() and its cleanup() leaveRuns().
namespace RunsEachWay {

inline void addRows()
{
    QTest::addColumn<unsigned>("runs");
    QTest::newRow("one run") << 1u;
    QTest::newRow("four runs") << 4u;
}

// The runs of the row under way.
inline unsigned runs()
{
    QFETCH_GLOBAL(unsigned, runs);
    return runs;
}

inline void takeRuns()
{
    TableRuns::setRuns(runs());
}

inline void leaveRuns()
{
    TableRuns::setRuns(0);
}

} // namespace RunsEachWay
