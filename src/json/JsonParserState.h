#pragma once

// The parser behind ParseString and ParseFile; only the JSON model's sources
// include this.

#include "json/JsonDocument.h"
#include "json/JsonParser.h"
#include "json/JsonTextScan.h"
#include "json/JsonValue.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quillmar {

// Builds the tree of one text without recursion, so any nesting depth
// parses: open containers sit on a stack, their members and elements on
// shared scratch stacks until the container closes and is written, sized
// exactly, into the document's arena after its children.
//
// TUnit is char16_t for decoded text, char for UTF-8 that is known to be
// valid: every character the grammar looks at is ASCII, and the characters
// of strings are decoded to UTF-16 as they are stored. Errors are reported
// in positions of the text as given (code units).
template <class TUnit>
class TdwsJSONParser {
public:
    TdwsJSONParser(const TUnit* begin, const TUnit* end, TTextAfterValue after);
    ~TdwsJSONParser();
    TdwsJSONParser(const TdwsJSONParser&) = delete;
    TdwsJSONParser& operator=(const TdwsJSONParser&) = delete;

    std::unique_ptr<TdwsJSONValue> Parse();

private:
    struct TOpenContainer {
        size_t firstChild;  // in FPairs or FElements
        std::uint32_t blockNumber;  // the arena's when the container opened
        bool isObject;
    };
    struct TPendingPair {
        std::uint32_t entry;  // in FScratch.names
        const TdwsJSONName* name;
        const TdwsJSONValue* value;
    };
    // A distinct member name of the name store.
    struct TNameEntry {
        const TdwsJSONName* name;
        std::uint32_t lastObject;  // the object that last used it, for the duplicate rule
        std::uint32_t next;  // index + 1 of the name that last followed it, 0 for none
        const TdwsJSONShape* shape;  // the shape last made of names starting with it
    };

    // Working lists kept per thread from one parse to the next: a JSON Lines
    // import parses millions of small texts, and fresh lists for each would
    // cost more allocations than the values themselves.
    // The name store with its hash tables is kept too, until it grows
    // large; then the next parse starts a new one.
    struct TScratch {
        std::vector<TOpenContainer> open;
        std::vector<TPendingPair> pairs;
        std::vector<const TdwsJSONValue*> elements;
        std::vector<const TdwsJSONName*> shapeNames;
        std::u16string unescaped;

        std::shared_ptr<TdwsJSONNameStore> store;
        std::vector<TNameEntry> names;
        std::vector<std::uint32_t> nameSlots;  // hash table over names (index + 1, 0 empty)
        std::vector<const TdwsJSONShape*> shapeSlots;  // hash table of shapes
        std::size_t shapeCount = 0;
        std::uint32_t objectsClosed = 0;
        std::uint32_t lastName = 0;  // index + 1 of the name interned last

        void Clear();
        void ReleaseLarge();
        void NewStore();
    };
    static TScratch& ThreadScratch();

    int NextSignificant();
    int NextSignificantAfterBlank();
    void SkipComment();
    // After the opening quote: consumes the string and its closing quote.
    // Answers the raw run when it had no escapes (rawEnd set), else the
    // decoded text is in FUnescaped.
    const TUnit* ScanString(const TUnit*& rawEnd);
    void ReadEscapedRest();
    void ReadEscape();
    const TdwsJSONValue* ReadStringValue();
    const TdwsJSONValue* ReadNumber();
    const TdwsJSONValue* ReadShellValue();
    void ExpectWord(QStringView rest);
    void ReadMemberHeader(int c);
    std::uint32_t InternName(const TUnit* raw, const TUnit* rawEnd);
    std::uint32_t InternDecodedName();
    template <class TRaw>
    std::uint32_t InternUnits(const TRaw* raw, const TRaw* rawEnd);
    template <class TRaw>
    std::uint32_t LookUpName(const TRaw* raw, size_t size);

    // A scalar of the raw units [begin, end) (decoded) or of UTF-16 text.
    const TdwsJSONValue* NewScalar(TdwsJSONValueKind kind, const TUnit* begin, const TUnit* end);
    const TdwsJSONValue* NewScalar(TdwsJSONValueKind kind, QStringView text);
    TdwsJSONValue* NewContainer(const TOpenContainer& open, const TdwsJSONShape* shape,
                                std::span<const TdwsJSONValue* const> children);
    const TdwsJSONShape* InternShape(std::span<const TdwsJSONName* const> names, TNameEntry& first);
    const TdwsJSONShape* LookUpShape(std::span<const TdwsJSONName* const> names);
    const TdwsJSONValue* CloseObject();
    void RemoveSupersededMembers(std::span<TPendingPair> pairs);
    const TdwsJSONValue* CloseArray();
    std::unique_ptr<TdwsJSONValue> FinishRoot(const TdwsJSONValue* value);
    // After the root value: fails at the first character that is neither
    // blank nor part of a comment.
    void RefuseTextAfterValue();

    [[noreturn]] void Fail(const QString& reason) const;
    // A reason with one "%1" for the character c.
    [[noreturn]] void FailAt(const char* reason, int c) const;

    // What the reading functions answer at the end of the text.
    static constexpr int END_OF_TEXT = -1;

    // The document's storage, handed to the root at the end.
    TdwsJSONArena FArena;
    const TUnit* const FBegin;
    const TUnit* const FEnd;
    const TUnit* FPos;
    const TTextAfterValue FAfterValue;
    // The root container once it is written; a scalar root is copied at the end.
    TdwsJSONValue* FRootNode = nullptr;

    TScratch& FScratch;
    std::vector<TOpenContainer>& FOpen;
    std::vector<TPendingPair>& FPairs;
    std::vector<const TdwsJSONValue*>& FElements;
    std::u16string& FUnescaped;
};

// The two calls made for nearly every character of a compact text are
// defined here, so that the value loop gets them inlined.

// The next character that is neither blank nor part of a comment, consumed;
// END_OF_TEXT (nothing consumed) at the end.
template <class TUnit>
inline int TdwsJSONParser<TUnit>::NextSignificant()
{
    // Compact JSON has no blank between tokens; most other JSON has one
    // space after its commas and colons.
    if (FPos != FEnd && *FPos == TUnit(' '))
        ++FPos;
    if (FPos != FEnd && CodeOf(*FPos) > u' ' && *FPos != TUnit('/'))
        return CodeOf(*FPos++);
    return NextSignificantAfterBlank();
}

template <class TUnit>
inline const TUnit* TdwsJSONParser<TUnit>::ScanString(const TUnit*& rawEnd)
{
    const TUnit* const start = FPos;
    FPos = FindQuoteOrBackslash(FPos, FEnd);
    if (FPos != FEnd && *FPos == TUnit('"')) {
        rawEnd = FPos++;
        return start;
    }
    FUnescaped.clear();
    AppendDecoded(start, FPos, FUnescaped);
    ReadEscapedRest();
    rawEnd = nullptr;
    return nullptr;
}

}  // namespace quillmar
