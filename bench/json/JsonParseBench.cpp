// Parse speed of the JSON model on a JSON Lines record set made by
// generate_records.py. Rates are in bytes of the UTF-8 file per second, so
// they compare directly with other parsers run on the same file.

#include "json/JsonParser.h"

#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

using namespace quillmar;

namespace {

struct TRecordSet {
    QByteArray utf8;
    QStringList lines;
};

const TRecordSet& Records()
{
    static const TRecordSet records = [] {
        TRecordSet set;
        const char* path = std::getenv("QUILLMAR_BENCH_JSONL");
        QFile file(QString::fromLocal8Bit(path ? path : "/tmp/quillmar-bench/records.jsonl"));
        if (file.open(QIODevice::ReadOnly))
            set.utf8 = file.readAll();
        set.lines = QString::fromUtf8(set.utf8).split(u'\n', Qt::SkipEmptyParts);
        return set;
    }();
    return records;
}

bool HaveRecords(benchmark::State& state)
{
    if (Records().lines.isEmpty()) {
        state.SkipWithError("no records: run bench/json/generate_records.py first");
        return false;
    }
    return true;
}

void ReportRate(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Records().utf8.size());
    state.counters["records"] = static_cast<double>(Records().lines.size());
}

// What the import does with a record: every leaf's text under its path.
std::size_t Flatten(const TdwsJSONValue& record)
{
    std::size_t characters = 0;
    std::vector<const TdwsJSONValue*> pending{&record};
    while (!pending.empty()) {
        const TdwsJSONValue* value = pending.back();
        pending.pop_back();
        if (value->Kind() == TdwsJSONValueKind::Object) {
            for (const TdwsJSONPair& pair : static_cast<const TdwsJSONObject*>(value)->Pairs()) {
                characters += static_cast<std::size_t>(pair.Name().size());
                pending.push_back(pair.Value());
            }
        } else if (value->Kind() == TdwsJSONValueKind::Array) {
            for (const TdwsJSONValue* element : static_cast<const TdwsJSONArray*>(value)->ElementList())
                pending.push_back(element);
        } else {
            characters += static_cast<std::size_t>(value->AsStringView().size());
        }
    }
    return characters;
}

// One parse per line, as the one-line record reader does.
void BM_ParseLines(benchmark::State& state)
{
    if (!HaveRecords(state))
        return;
    for (auto _ : state) {
        for (const QString& line : Records().lines)
            benchmark::DoNotOptimize(ParseString(line));
    }
    ReportRate(state);
}
BENCHMARK(BM_ParseLines)->Unit(benchmark::kMillisecond);

// Decoding the file's bytes and parsing each line.
void BM_DecodeAndParseLines(benchmark::State& state)
{
    if (!HaveRecords(state))
        return;
    for (auto _ : state) {
        const QString text = QString::fromUtf8(Records().utf8);
        for (const QStringView line : QStringView(text).tokenize(u'\n', Qt::SkipEmptyParts))
            benchmark::DoNotOptimize(ParseString(line));
    }
    ReportRate(state);
}
BENCHMARK(BM_DecodeAndParseLines)->Unit(benchmark::kMillisecond);

// Parsing each line and visiting every member name and leaf text.
void BM_ParseAndFlattenLines(benchmark::State& state)
{
    if (!HaveRecords(state))
        return;
    for (auto _ : state) {
        std::size_t characters = 0;
        for (const QString& line : Records().lines)
            characters += Flatten(*ParseString(line));
        benchmark::DoNotOptimize(characters);
    }
    ReportRate(state);
}
BENCHMARK(BM_ParseAndFlattenLines)->Unit(benchmark::kMillisecond);

// The whole set as one array document, as the whole-file reader parses it.
void BM_ParseWholeDocument(benchmark::State& state)
{
    if (!HaveRecords(state))
        return;
    const QString document = u'[' + Records().lines.join(u',') + u']';
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseString(document));
    ReportRate(state);
}
BENCHMARK(BM_ParseWholeDocument)->Unit(benchmark::kMillisecond);

}  // namespace
