// Parse speed of the JSON model on a JSON Lines record set made by
// generate_records.py. Rates are in bytes of the UTF-8 file per second of
// process CPU time, so they compare directly with other parsers run on the
// same file (SimdjsonReferenceBench.cpp, python_json_rate.py) on a busy
// machine.

#include "BenchRecords.h"

#include "json/JsonParser.h"

#include <cstring>

using namespace quillmar;
using namespace quillmar::bench;

namespace {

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
BENCHMARK(BM_ParseLines)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Parsing each decoded line and visiting every member name and leaf text.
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
BENCHMARK(BM_ParseAndFlattenLines)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same from the file's bytes: each line decoded from UTF-8, parsed and
// flattened, the work a byte-level parser does in one pass.
void BM_ReadParseAndFlattenBytes(benchmark::State& state)
{
    if (!HaveRecords(state))
        return;
    const char* const begin = Records().utf8.constData();
    const char* const end = begin + Records().utf8.size();
    for (auto _ : state) {
        std::size_t characters = 0;
        for (const char* line = begin; line < end;) {
            const auto* lineEnd = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
            if (!lineEnd)
                lineEnd = end;
            if (lineEnd != line)
                characters += Flatten(*ParseString(QString::fromUtf8(line, lineEnd - line)));
            line = lineEnd + 1;
        }
        benchmark::DoNotOptimize(characters);
    }
    ReportRate(state);
}
BENCHMARK(BM_ReadParseAndFlattenBytes)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ParseWholeDocument)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
