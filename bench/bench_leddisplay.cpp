// Painting a three-digit NumberLED at Size 400 (about 620 x 410 pixels) into an image.
//   warm:     the same value again; every cell comes from the cache
//   counting: a new value each time, as a running clock or score sends them
//   cold:     the look changes each time, so every cell is drawn afresh
#include "leddisplay/numberled.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

using tempiva::NumberLED;

namespace {

enum class Mode { Warm, Counting, Cold };

void paintNumberLED(benchmark::State &state, NumberLED::LedType ledType, Mode mode)
{
    NumberLED led;
    led.setMax(999);
    led.setSize(400);
    led.setLedType(ledType);
    led.setLitColor(0x0000FF);
    led.setCaption(188);
    QImage image(led.QWidget::size(), QImage::Format_ARGB32_Premultiplied);
    led.render(&image);

    int i = 0;
    for (auto _ : state) {
        ++i;
        if (mode == Mode::Counting)
            led.setCaption(100 + i % 900);
        else if (mode == Mode::Cold)
            led.setLitColor(i % 2 ? 0x0080FF : 0x0000FF);
        led.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(image.width()) * image.height();
}

} // namespace

BENCHMARK_CAPTURE(paintNumberLED, lines_warm, NumberLED::Lines, Mode::Warm)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintNumberLED, lines_counting, NumberLED::Lines, Mode::Counting)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintNumberLED, lines_cold, NumberLED::Lines, Mode::Cold)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintNumberLED, dots_warm, NumberLED::Dots, Mode::Warm)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintNumberLED, dots_counting, NumberLED::Dots, Mode::Counting)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintNumberLED, dots_cold, NumberLED::Dots, Mode::Cold)->Unit(benchmark::kMicrosecond);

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
