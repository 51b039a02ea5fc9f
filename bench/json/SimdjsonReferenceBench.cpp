// A reference for the parse rate of the JSON model: simdjson's streaming
// On-Demand parser reading the same JSON Lines bytes and visiting every
// member name and leaf text, as BM_ReadParseAndFlattenBytes does with the
// model. Linked into json_parse_bench only when libsimdjson-dev is present.

#include "BenchRecords.h"

#include <simdjson.h>

#include <string_view>

using namespace quillmar::bench;
namespace ondemand = simdjson::ondemand;

namespace {

std::size_t FlattenValue(ondemand::value value);

std::size_t FlattenObject(ondemand::object object)
{
    std::size_t characters = 0;
    for (auto field : object) {
        characters += field.unescaped_key().value().size();
        characters += FlattenValue(field.value());
    }
    return characters;
}

// Numbers are taken as their literal, as the model keeps them.
std::size_t FlattenValue(ondemand::value value)
{
    switch (value.type()) {
    case ondemand::json_type::object: return FlattenObject(value.get_object());
    case ondemand::json_type::array: {
        std::size_t characters = 0;
        for (auto element : value.get_array())
            characters += FlattenValue(element.value());
        return characters;
    }
    case ondemand::json_type::string: return value.get_string().value().size();
    case ondemand::json_type::number: return value.raw_json_token().size();
    case ondemand::json_type::boolean: return value.get_bool() ? 4 : 5;
    case ondemand::json_type::null: return value.is_null() ? 4 : 0;
    }
    return 0;
}

void BM_SimdjsonStreamParseAndFlatten(benchmark::State& state)
{
    if (!HaveRecords(state))
        return;
    const QByteArray& bytes = Records().utf8;
    ondemand::parser parser;
    for (auto _ : state) {
        std::size_t characters = 0;
        ondemand::document_stream stream = parser.iterate_many(
            bytes.constData(), static_cast<std::size_t>(bytes.size()), simdjson::dom::DEFAULT_BATCH_SIZE);
        for (auto document : stream)
            characters += FlattenObject(document.get_object());
        benchmark::DoNotOptimize(characters);
    }
    ReportRate(state);
}
BENCHMARK(BM_SimdjsonStreamParseAndFlatten)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
