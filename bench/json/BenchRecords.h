#pragma once

// The record set the parser benchmarks share: a JSON Lines file made by
// generate_records.py, as bytes and as decoded lines, and the flattening
// every parser under test does with a record.

#include "json/JsonValue.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace quillmar::bench {

// Byte-level parsers may read this far past the end of the bytes.
constexpr qsizetype BYTES_PADDING = 64;

struct TRecordSet {
    QByteArray utf8;  // with BYTES_PADDING spare capacity after the end
    QStringList lines;
};

// QUILLMAR_BENCH_JSONL names the file, else /tmp/quillmar-bench/records.jsonl.
inline const TRecordSet& Records()
{
    static const TRecordSet records = [] {
        TRecordSet set;
        const char* path = std::getenv("QUILLMAR_BENCH_JSONL");
        QFile file(QString::fromLocal8Bit(path ? path : "/tmp/quillmar-bench/records.jsonl"));
        if (file.open(QIODevice::ReadOnly)) {
            set.utf8.reserve(file.size() + BYTES_PADDING);
            set.utf8.resize(file.read(set.utf8.data(), file.size()));
        }
        set.lines = QString::fromUtf8(set.utf8).split(u'\n', Qt::SkipEmptyParts);
        return set;
    }();
    return records;
}

inline bool HaveRecords(benchmark::State& state)
{
    if (Records().lines.isEmpty()) {
        state.SkipWithError("no records: run bench/json/generate_records.py first");
        return false;
    }
    return true;
}

// Rates in bytes of the UTF-8 file per second, so that parsers of bytes
// and of decoded text compare directly.
inline void ReportRate(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Records().utf8.size());
    state.counters["records"] = static_cast<double>(Records().lines.size());
}

// What the import does with a record: every member name and the text of
// every leaf. Answers the characters seen, so nothing can be skipped.
inline std::size_t Flatten(const TdwsJSONValue& record)
{
    std::size_t characters = 0;
    // Kept from one record to the next, as a reader's working lists are.
    thread_local std::vector<const TdwsJSONValue*> pending;
    pending.assign(1, &record);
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

}  // namespace quillmar::bench
