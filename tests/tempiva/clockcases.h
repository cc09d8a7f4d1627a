#pragma once

#include <QTest>

// Readings where tenths are cut down at both ends of a run, shared by the clock model's tests
// and the widget's: a start at startMillis into its second, read runMillis later, has moved
// on by `moved` seconds.
inline void addTenthsCutRows()
{
    QTest::addColumn<int>("startMillis");
    QTest::addColumn<int>("runMillis");
    QTest::addColumn<double>("moved");
    QTest::newRow("tenths 7 then 2, 3.5 s") << 700 << 3500 << 3.5;
    QTest::newRow("3.5 s from .75 to .25") << 750 << 3500 << 3.5;
    QTest::newRow("start cut down, end cut down") << 790 << 3500 << 3.5;
    QTest::newRow("crossing into the next tenth") << 790 << 20 << 0.1;
    QTest::newRow("within one tenth") << 710 << 80 << 0.0;
    QTest::newRow("last ms to the next second") << 999 << 1 << 0.1;
    QTest::newRow("first ms of a second") << 0 << 99 << 0.0;
    QTest::newRow("whole second, same tenth") << 300 << 1000 << 1.0;
    QTest::newRow("just short of a second") << 300 << 999 << 0.9;
    QTest::newRow("end tenth below the start's, many seconds") << 900 << 61150 << 61.1;
}
