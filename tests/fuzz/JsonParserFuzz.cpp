// Feeds arbitrary bytes, decoded as UTF-8, to the JSON parser and checks
// what must hold for every text: a syntax error carries a position, and a
// parsed tree is consistent and survives writing and parsing back.

#include "json/JsonParser.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace quillmar;

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every child is there, and every member is found by its name (names are
// unique after the duplicate rule).
void CheckTree(const TdwsJSONValue& root)
{
    std::vector<const TdwsJSONValue*> pending{&root};
    while (!pending.empty()) {
        const TdwsJSONValue* value = pending.back();
        pending.pop_back();
        for (int i = 0; i < value->ElementCount(); ++i) {
            const TdwsJSONValue* child = value->Elements(i);
            Require(child != nullptr);
            Require(value->Items(value->Names(i)) == child);
            pending.push_back(child);
        }
        Require(!value->Elements(value->ElementCount()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::unique_ptr<TdwsJSONValue> root;
    try {
        root = ParseString(text);
    } catch (const EdwsJSONParseError& error) {
        Require(error.Message().contains(QLatin1String(", at line ")));
        return 0;
    }
    if (!root)
        return 0;
    Require(root->EndLine() >= 0 && root->EndLine() <= text.count(u'\n'));
    CheckTree(*root);
    const QString written = root->ToString();
    const std::unique_ptr<TdwsJSONValue> again = ParseString(written);
    Require(again && again->ToString() == written && again->EndLine() == 0);
    return 0;
}
