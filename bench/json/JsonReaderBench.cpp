// Reading rows through the JSON reader: record layout detection, one parse
// per line, flattening to named columns and the text of every column, as
// the conversion loop asks for it. Data: generate_records.py; the file
// named by QUILLMAR_BENCH_JSONL, else /tmp/quillmar-bench/records.jsonl.

#include "json/JsonReader.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace quillmar;

namespace {

QString RecordsFile()
{
    const char* path = std::getenv("QUILLMAR_BENCH_JSONL");
    return QString::fromLocal8Bit(path ? path : "/tmp/quillmar-bench/records.jsonl");
}

// Reads every row once; the sublevel is the benchmark's argument.
void BM_ReadRowsThroughJsonReader(benchmark::State& state)
{
    const QString path = RecordsFile();
    if (!QFileInfo::exists(path)) {
        state.SkipWithError("no records: run bench/json/generate_records.py first");
        return;
    }
    TJsonReader reader;
    reader.SetFileName(path);
    reader.SetDataItem(QStringLiteral("[]"));
    reader.SetSublevel(static_cast<int>(state.range(0)));
    qint64 rows = 0;
    for (auto _ : state) {
        reader.Open();
        reader.GotoIndex(1);
        qsizetype characters = 0;
        const int columns = reader.ColumnCount();
        while (reader.HasRow() && reader.RowNo() <= reader.RowCount()) {
            for (int column = 0; column < columns; ++column)
                characters += reader.FilteredValue(column).size();
            reader.Next();
        }
        rows += reader.RowCount();
        benchmark::DoNotOptimize(characters);
        reader.Close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * QFileInfo(path).size());
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadRowsThroughJsonReader)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
