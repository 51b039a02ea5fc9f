// Throughput of the two hot paths over large JSON Lines files: reading
// decoded lines block by block, and counting lines from raw bytes. The data
// file (about 200 MB) is generated on first use under the temporary folder
// and reused by later runs.

#include "foundation/BlockTextReader.h"
#include "foundation/LineCounter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace quillmar;

namespace {

constexpr qint64 TargetFileSize = 200 * 1000 * 1000;

// One record per line, about 200 bytes, with some non-ASCII text so that
// decoding does real UTF-8 work.
QByteArray Record(qint64 id)
{
    return QByteArrayLiteral("{\"id\":") + QByteArray::number(id)
        + QByteArrayLiteral(",\"name\":\"Customer ") + QByteArray::number(id * 7919 % 100000)
        + QByteArrayLiteral("\",\"city\":\"Z\xC3\xBCrich\",\"amount\":") + QByteArray::number(id % 100000 / 100.0, 'f', 2)
        + QByteArrayLiteral(",\"created\":\"2024-01-02T03:04:05.123Z\",\"tags\":[\"a\",\"b\",\"c\"],"
                            "\"note\":\"Stra\xC3\x9F" "e 12, 8001 \xE2\x80\x94 r\xC3\xA9sum\xC3\xA9 of the order\"}\n");
}

const QString& DataFile()
{
    static const QString path = [] {
        const QString file = QDir::temp().filePath(QStringLiteral("quillmar-bench/lines-200mb.jsonl"));
        if (QFileInfo(file).size() >= TargetFileSize)
            return file;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot create the benchmark data file");
        QByteArray chunk;
        for (qint64 id = 1, written = 0; written < TargetFileSize; ++id) {
            chunk += Record(id);
            if (chunk.size() >= (1 << 20)) {
                written += out.write(chunk);
                chunk.clear();
            }
        }
        out.write(chunk);
        return file;
    }();
    return path;
}

void BM_BlockTextReaderReadAllLines(benchmark::State& state)
{
    const QString& file = DataFile();
    qint64 lines = 0;
    for (auto _ : state) {
        TBlockTextReader reader;
        reader.Open(file);
        reader.SetEncoding(QStringLiteral("UTF-8"));
        lines = 0;
        while (reader.HasMore()) {
            benchmark::DoNotOptimize(reader.ReadLine().size());
            ++lines;
        }
    }
    state.counters["lines"] = double(lines);
    state.SetBytesProcessed(state.iterations() * QFileInfo(file).size());
}
BENCHMARK(BM_BlockTextReaderReadAllLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TxtFileLineCounterCount(benchmark::State& state)
{
    const QString& file = DataFile();
    qint64 lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = TTxtFileLineCounter(file, state.range(0)).Count());
    state.counters["lines"] = double(lines);
    state.SetBytesProcessed(state.iterations() * QFileInfo(file).size());
}
// The chunk size as argument: the 64 MiB default against a cache-sized one.
BENCHMARK(BM_TxtFileLineCounterCount)->Arg(TTxtFileLineCounter::DefaultChunkSize)->Arg(4194304)
    ->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
