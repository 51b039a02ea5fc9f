#pragma once

// The storage behind a parsed tree; only the JSON model's sources include this.

#include "json/JsonValue.h"

#include <QString>

#include <algorithm>
#include <memory_resource>
#include <span>
#include <string>
#include <type_traits>

namespace quillmar {

// The parsed text and an arena holding every value below the root, the
// member and element lists and the strings that had escapes. Strings
// without escapes are slices of the text, which the document keeps shared.
// Nothing in the arena needs destruction: it is released in one piece.
class TdwsJSONDocument {
public:
    explicit TdwsJSONDocument(const QString& text)
        : FText(text), FArena(InitialArenaSize(text.size())) {}

    const char16_t* TextBegin() const { return reinterpret_cast<const char16_t*>(FText.constData()); }
    const char16_t* TextEnd() const { return TextBegin() + FText.size(); }

    std::pmr::polymorphic_allocator<> Allocator() { return &FArena; }

    QStringView Store(const std::u16string& text)
    {
        char16_t* copy = Allocator().allocate_object<char16_t>(std::max<size_t>(text.size(), 1));
        std::copy(text.begin(), text.end(), copy);
        return QStringView(copy, static_cast<qsizetype>(text.size()));
    }

    template <class T>
    std::span<const T> Store(std::span<const T> items)
    {
        if (items.empty())
            return {};
        T* copy = Allocator().allocate_object<T>(items.size());
        std::copy(items.begin(), items.end(), copy);
        return std::span<const T>(copy, items.size());
    }

private:
    // Parsed values take a few bytes per character of text; guessing close
    // keeps a small record to one block and a large document to few.
    static size_t InitialArenaSize(qsizetype textLength)
    {
        return std::clamp<size_t>(static_cast<size_t>(textLength) * 4, 512, size_t(64) << 20);
    }

    QString FText;
    std::pmr::monotonic_buffer_resource FArena;
};

// What only the root of a parse holds: the document and its end line.
struct TdwsJSONRootData {
    std::unique_ptr<TdwsJSONDocument> FDocument;
    int FEndLine = 0;
};

// The root is the one value allocated on its own (the only value without a
// parent); it owns the document.
template <class TValue>
class TdwsJSONRoot final : public TValue {
public:
    template <class... TArgs>
    explicit TdwsJSONRoot(TArgs&&... args) : TValue(std::forward<TArgs>(args)...) {}

    TdwsJSONRootData FData;
};

// Calls f with the root as the type it was created as.
template <class F>
decltype(auto) VisitRoot(const TdwsJSONValue& root, F&& f)
{
    switch (root.Kind()) {
    case TdwsJSONValueKind::Object: return f(static_cast<const TdwsJSONRoot<TdwsJSONObject>&>(root));
    case TdwsJSONValueKind::Array: return f(static_cast<const TdwsJSONRoot<TdwsJSONArray>&>(root));
    default: return f(static_cast<const TdwsJSONRoot<TdwsJSONImmediate>&>(root));
    }
}

}  // namespace quillmar
