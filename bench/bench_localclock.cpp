// The clock model reads the local time at every reading, twenty times a second and more;
// the system clock must cost a small part of a reading's 2 µs budget.
#include "platform/localclock.h"
#include "support/fakelocalclock.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

static void BM_SystemLocalClockNow(benchmark::State &state)
{
    const LocalClock &clock = LocalClock::system();
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.now());
}
BENCHMARK(BM_SystemLocalClockNow);

// What the clock would cost through Qt, for comparison.
static void BM_QDateTimeCurrentToSystemTime(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::toSystemTime(QDateTime::currentDateTime()));
}
BENCHMARK(BM_QDateTimeCurrentToSystemTime);

// A test's fake: read while standing, and read after each step.
static void BM_FakeLocalClockNow(benchmark::State &state)
{
    FakeLocalClock clock;
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.now());
}
BENCHMARK(BM_FakeLocalClockNow);

static void BM_FakeLocalClockAdvanceAndNow(benchmark::State &state)
{
    FakeLocalClock clock;
    for (auto _ : state) {
        clock.advance(1);
        benchmark::DoNotOptimize(clock.now());
    }
}
BENCHMARK(BM_FakeLocalClockAdvanceAndNow);

BENCHMARK_MAIN();
