#pragma once

// The parser behind ParseString; only the JSON model's sources include this.

#include "json/JsonDocument.h"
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
// shared scratch stacks until the container closes and moves them, sized
// exactly, into the document's arena.
class TdwsJSONParser {
public:
    explicit TdwsJSONParser(const QString& text);
    ~TdwsJSONParser();
    TdwsJSONParser(const TdwsJSONParser&) = delete;
    TdwsJSONParser& operator=(const TdwsJSONParser&) = delete;

    std::unique_ptr<TdwsJSONValue> Parse();

private:
    struct TOpenContainer {
        TdwsJSONValue* container;
        size_t firstChild;  // in FPairs or FElements
        bool isObject;
    };

    // Working lists kept per thread from one parse to the next: a JSON Lines
    // import parses millions of small texts, and fresh lists for each would
    // cost more allocations than the values themselves.
    struct TScratch {
        std::vector<TOpenContainer> open;
        std::vector<TdwsJSONPair> pairs;
        std::vector<const TdwsJSONValue*> elements;
        std::vector<std::uint32_t> nameSlots;
        std::u16string unescaped;

        void Clear();
        void ReleaseLarge();
    };
    static TScratch& ThreadScratch();

    int NextSignificant();
    int NextSignificantAfterBlank();
    void SkipComment();
    QStringView ReadString();
    QStringView ReadEscapedString(const char16_t* start);
    void ReadEscape();
    QStringView ReadNumber();
    QStringView ReadShellValue();
    void ExpectWord(QStringView rest);
    void ReadMemberHeader(int c);

    template <class TValue, class... TArgs>
    TValue* NewValue(TArgs&&... args);
    const TdwsJSONValue* NewImmediate(TdwsJSONValueKind kind, QStringView text);
    const TdwsJSONValue* CloseObject();
    const TdwsJSONValue* CloseArray();
    void RemoveDuplicateNames(std::span<TdwsJSONPair> pairs);

    [[noreturn]] void Fail(const QString& reason) const;
    // A reason with one "%1" for the character c.
    [[noreturn]] void FailAt(const char* reason, int c) const;

    // What the reading functions answer at the end of the text.
    static constexpr int END_OF_TEXT = -1;

    std::unique_ptr<TdwsJSONDocument> FDocument;
    const char16_t* const FBegin;
    const char16_t* const FEnd;
    const char16_t* FPos;

    std::unique_ptr<TdwsJSONValue> FRoot;
    TdwsJSONRootData* FRootData = nullptr;

    TScratch& FScratch;
    std::vector<TOpenContainer>& FOpen;
    std::vector<TdwsJSONPair>& FPairs;
    std::vector<const TdwsJSONValue*>& FElements;
    std::vector<std::uint32_t>& FNameSlots;
    std::u16string& FUnescaped;
};

// The two calls made for nearly every character of a compact text are
// defined here, so that the value loop gets them inlined.

// The next character that is neither blank nor part of a comment, consumed;
// END_OF_TEXT (nothing consumed) at the end.
inline int TdwsJSONParser::NextSignificant()
{
    // Compact JSON has no blank between tokens.
    if (FPos != FEnd && *FPos > u' ' && *FPos != u'/')
        return *FPos++;
    return NextSignificantAfterBlank();
}

// After the opening quote; answers the text, the closing quote consumed.
inline QStringView TdwsJSONParser::ReadString()
{
    const char16_t* const start = FPos;
    FPos = FindQuoteOrBackslash(FPos, FEnd);
    if (FPos != FEnd && *FPos == u'"')
        return QStringView(start, FPos++);
    return ReadEscapedString(start);
}

}  // namespace quillmar
