/*
 * Measures the per-value cost of date format detection and of the date parsers' PrepareValue, over
 * a fixed set of mixed values or one value repeated. Each benchmark counts one item per call, so
 * the rates come out in values per second.
 */
#include "values/DateFormatDetector.h"
#include "values/OracleDateFormatParser.h"
#include "values/SqliteDateFormatParser.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// Values of mixed notations, from early and late table entries, and some
// that match nothing (the slowest case: every pattern is tried).
const QStringList& MixedValues()
{
    // Built once on first use and shared by every benchmark that cycles through it.
    static const QStringList values = {
        QStringLiteral("03/04/2021"),
        QStringLiteral("2021-03-04 10:20:30"),
        QStringLiteral("2021-03-04T10:20:30.123+01:00"),
        QStringLiteral("2021-03-04T10:20:30Z"),
        QStringLiteral("Mar 4, 2021"),
        QStringLiteral("20210304"),
        QStringLiteral("2021-03-04 10:20:30.1234567"),
        QStringLiteral("Thu, 04 Mar 2021 10:20:30 +0100"),
        QStringLiteral("ISODate(\"2021-03-04T10:20:30.123Z\")"),
        QStringLiteral("2021-03-04 10:20:30 UTC"),
        QStringLiteral("45000.25"),
        QStringLiteral("not a date at all"),
    };
    return values;
}

void BM_Detect(benchmark::State& state)
{
    const quillmar::TDateFormatDetector detector;
    const QStringList& values = MixedValues();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(detector.Detect(values[i]));
        // Steps to the next value and wraps after the last, so successive iterations walk the
        // whole set in turn.
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Detect);

// Repeats only the value that matches nothing, isolating the cost of trying every pattern.
void BM_DetectNoMatch(benchmark::State& state)
{
    const quillmar::TDateFormatDetector detector;
    const QString value = QStringLiteral("not a date at all");
    for (auto _ : state)
        benchmark::DoNotOptimize(detector.Detect(value));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetectNoMatch);

void BM_PrepareValueDetectPerRecord(benchmark::State& state)
{
    quillmar::TOracleDateFormatParser parser;
    const QStringList& values = MixedValues();
    // Here the format is the text "detect per record" rather than a pattern, in contrast with the
    // fixed pattern below.
    const QString format = QStringLiteral("detect per record");
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.PrepareValue(values[i], format));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrepareValueDetectPerRecord);

void BM_PrepareValueFixedFormat(benchmark::State& state)
{
    quillmar::TOracleDateFormatParser parser;
    const QString value = QStringLiteral("2021-03-04 10:20:30");
    const QString format = QStringLiteral("YYYY-MM-DD HH24:MI:SS");
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.PrepareValue(value, format));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrepareValueFixedFormat);

// What an import into SQLite does with a date column without a format:
// plain ISO values are read directly, the others through detection.
void BM_IsoPrepareValueWithoutFormat(benchmark::State& state)
{
    quillmar::TSqliteDateFormatParser parser;
    // Argument 0 uses only one plain ISO value; argument 1 uses the mixed set. The names are
    // reported as mixed:0 and mixed:1.
    const QStringList values = state.range(0) == 0 ? QStringList{QStringLiteral("2021-03-04 10:20:30")} : MixedValues();
    qsizetype i = 0;
    for (auto _ : state) {
        // A value that raises is caught so the run goes on, and its time still counts toward the
        // rate.
        try {
            benchmark::DoNotOptimize(parser.PrepareValue(values[i], QString()));
        } catch (const std::exception&) {
            // A value of no real date raises, as in an import.
        }
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IsoPrepareValueWithoutFormat)->Arg(0)->Arg(1)->ArgNames({"mixed"});

}  // namespace
