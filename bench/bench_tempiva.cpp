// Speed of the two calls the board makes on every 50 ms clock tick.
#include "platform/localclock.h"
#include "tempiva/timekeeper.h"
#include "tempiva/timeled.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

using tempiva::TimeKeeper;
using tempiva::TimeLED;

namespace {

// A running clock read from the system clock, as the board reads it.
void BM_TimeKeeperReading(benchmark::State &state)
{
    TimeKeeper tk(nullptr, &LocalClock::system());
    tk.setTimeSec(Currency::fromSeconds(600));
    tk.setRunning(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(tk.timeSec());
}
BENCHMARK(BM_TimeKeeperReading);

// A clock that moves on a tenth of a second at every look, cheaply (FakeLocalClock goes
// through QDateTime, which would dominate the figure).
class SteppingClock final : public LocalClock
{
public:
    platform::SYSTEMTIME now() const override
    {
        if ((m_t.wMilliseconds += 100) >= 1000) {
            m_t.wMilliseconds -= 1000;
            if (++m_t.wSecond == 60) {
                m_t.wSecond = 0;
                if (++m_t.wMinute == 60) {
                    m_t.wMinute = 0;
                    if (++m_t.wHour == 24) {
                        m_t.wHour = 0;
                        ++m_t.wDay; // the run stays within one month
                    }
                }
            }
        }
        return m_t;
    }
    bool twelveHourFormat() const override { return false; }

private:
    mutable platform::SYSTEMTIME m_t{2026, 1, 4, 1, 12, 0, 0, 0};
};

// The worst case: every reading moves on a tenth, so the label text changes each time.
void BM_TimeKeeperReadingNewTenth(benchmark::State &state)
{
    SteppingClock clock;
    TimeKeeper tk(nullptr, &clock);
    tk.setTimeSec(Currency::fromSeconds(600000));
    tk.setRunning(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(tk.timeSec());
}
BENCHMARK(BM_TimeKeeperReadingNewTenth);

// GroupDividers then Caption with a new value each time, the display not shown.
void BM_TimeLEDCaptionWrite(benchmark::State &state)
{
    TimeLED led;
    led.setSize(80);
    float seconds = 600.0f;
    const QString dividers = QStringLiteral("60,1");
    for (auto _ : state) {
        led.setGroupDividers(dividers);
        benchmark::DoNotOptimize(led.writeCaption(seconds));
        seconds = seconds > 60.0f ? seconds - 0.05f : 600.0f;
    }
}
BENCHMARK(BM_TimeLEDCaptionWrite);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
