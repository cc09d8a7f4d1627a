// The help window reads its file every time it opens; the manual should be on screen at
// once, and damaged input must cost no more than its size.
#include "rtf/rtfreader.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

static QByteArray manual()
{
    QFile file(QStringLiteral(SHIPPED_HELP_FILE));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

static void BM_ReadShippedManual(benchmark::State &state)
{
    const QByteArray data = manual();
    for (auto _ : state) {
        QTextDocument document;
        benchmark::DoNotOptimize(rtf::read(data, &document));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_ReadShippedManual)->Unit(benchmark::kMillisecond);

// Nesting as deep as the argument, never closed: time must grow with the size only.
static void BM_ReadUnclosedGroups(benchmark::State &state)
{
    const QByteArray data = "{\\rtf1 " + QByteArray(state.range(0), '{') + "text";
    for (auto _ : state) {
        QTextDocument document;
        benchmark::DoNotOptimize(rtf::read(data, &document));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadUnclosedGroups)->RangeMultiplier(8)->Range(64, 262144)->Complexity()->Unit(benchmark::kMicrosecond);

// A long run of one-character formatting changes: the worst case for text insertion.
static void BM_ReadAlternatingFormats(benchmark::State &state)
{
    const QByteArray data = "{\\rtf1 " + QByteArray("{\\b a}{\\i b}").repeated(state.range(0)) + "}";
    for (auto _ : state) {
        QTextDocument document;
        benchmark::DoNotOptimize(rtf::read(data, &document));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadAlternatingFormats)->RangeMultiplier(8)->Range(64, 32768)->Complexity()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
