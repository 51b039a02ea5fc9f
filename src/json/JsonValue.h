#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>

namespace quillmar {

// The kinds in this order: the ordinal is what Kind() answers.
enum class TdwsJSONValueKind : std::uint8_t { Undefined, Null, Object, Array, String, Number, Boolean };

// "Undefined", "Null", "Object", ... : the kind's display name.
QString KindName(TdwsJSONValueKind kind);

class TdwsJSONNodeLayout;

// A parsed JSON value. Containers own their children: every value below the
// root lives in the storage of its document, which the root owns and frees.
// Values are read-only once parsed.
//
// The queries answer for a value that exists; TJsonRef below answers the same
// queries for a value that may be absent.
//
// A large document holds millions of values, so each is as small as it can
// be: a 32-bit header followed by its own data (a scalar's characters, a
// container's child references), no virtual table and no link to its
// container. The one value ever deleted, the root of a parse, is destroyed
// by the destroying delete below.
class TdwsJSONValue {
public:
    ~TdwsJSONValue() = default;
    void operator delete(TdwsJSONValue* value, std::destroying_delete_t);
    TdwsJSONValue(const TdwsJSONValue&) = delete;
    TdwsJSONValue& operator=(const TdwsJSONValue&) = delete;

    TdwsJSONValueKind Kind() const { return static_cast<TdwsJSONValueKind>(FHeader & KIND_MASK); }

    // Members of an object, elements of an array, 0 for a scalar.
    int ElementCount() const;
    // An object's member name; an array's index as decimal text; else empty.
    QString Names(int index) const;
    // The member value or element at the index; nullptr when out of range.
    const TdwsJSONValue* Elements(int index) const;
    // The member of that exact name (case-sensitive), or for an array the
    // element whose decimal index the name spells; nullptr when none.
    const TdwsJSONValue* Items(QStringView name) const;
    const TdwsJSONValue* Values(int index) const { return Elements(index); }
    const TdwsJSONValue* Values(QStringView name) const { return Items(name); }

    // "null", the string's text, the number's literal, "true"/"false";
    // containers answer their compact JSON text.
    QString AsString() const;
    // The same text without a copy for scalars; valid while the document lives.
    // Containers answer an empty view (use ToString).
    QStringView AsStringView() const;
    // The value as compact JSON text.
    QString ToString() const;

    // Line feeds consumed before the top-level value was complete; only the
    // root of a parse knows it, every other value answers 0.
    int EndLine() const;

protected:
    friend class TdwsJSONNodeLayout;
    explicit constexpr TdwsJSONValue(std::uint32_t header) : FHeader(header) {}

    // The header: the kind in the low bits, then flags; scalars keep their
    // length in the high bits.
    static constexpr std::uint32_t KIND_MASK = 7;
    // The root of a parse, allocated on its own after its root data.
    static constexpr std::uint32_t ROOT_FLAG = 8;
    // A container whose children are referenced by pointers; without it
    // they are 32-bit distances back from the container (see
    // TdwsJSONNodeLayout).
    static constexpr std::uint32_t WIDE_FLAG = 16;
    // A scalar whose length did not fit the header: it follows in a word.
    static constexpr std::uint32_t LONG_FLAG = 32;
    static constexpr int LENGTH_SHIFT = 8;

    bool IsRoot() const { return (FHeader & ROOT_FLAG) != 0; }
    bool IsWide() const { return (FHeader & WIDE_FLAG) != 0; }

    std::uint32_t FHeader;
};

class TdwsJSONName;
class TdwsJSONShape;

// One member of an object as it is read: the name, the hash that lookups
// compare first, and the value (owned by the document).
class TdwsJSONPair {
public:
    TdwsJSONPair(const TdwsJSONName* name, const TdwsJSONValue* value) : FName(name), FValue(value) {}

    inline QStringView Name() const;
    inline std::uint32_t Hash() const;
    const TdwsJSONValue* Value() const { return FValue; }

    // The hash every member name is stored with: FNV-1a over pairs of
    // UTF-16 code units (half the steps of one unit at a time), folded so
    // that the low bits, which pick hash table slots, depend on every unit.
    // Units may come as bytes when they are all ASCII: the hash is the same.
    template <class TUnit>
    static std::uint32_t HashOf(const TUnit* units, qsizetype size)
    {
        using TCode = std::make_unsigned_t<TUnit>;
        std::uint32_t hash = 2166136261u;
        qsizetype i = 0;
        for (; i + 1 < size; i += 2)
            hash = (hash ^ (std::uint32_t(TCode(units[i])) | std::uint32_t(TCode(units[i + 1])) << 16)) * 16777619u;
        if (i < size)
            hash = (hash ^ TCode(units[i])) * 16777619u;
        return hash ^ (hash >> 16);
    }
    static std::uint32_t HashOf(QStringView name) { return HashOf(name.utf16(), name.size()); }

private:
    const TdwsJSONName* FName;
    const TdwsJSONValue* FValue;
};

// Walks the children of a container by index; a value that answers
// children through Child(index).
template <class TContainer, class TItem>
class TdwsJSONChildRange {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TItem;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = TItem;

        iterator(const TContainer* container, int index) : FContainer(container), FIndex(index) {}
        TItem operator*() const { return FContainer->Child(FIndex); }
        iterator& operator++() { ++FIndex; return *this; }
        bool operator==(const iterator& other) const { return FIndex == other.FIndex; }

    private:
        const TContainer* FContainer;
        int FIndex;
    };

    explicit TdwsJSONChildRange(const TContainer* container) : FContainer(container) {}
    iterator begin() const { return iterator(FContainer, 0); }
    iterator end() const { return iterator(FContainer, static_cast<int>(size())); }
    std::size_t size() const { return FContainer->Count(); }
    bool empty() const { return size() == 0; }
    TItem operator[](std::size_t index) const { return FContainer->Child(static_cast<int>(index)); }

private:
    const TContainer* FContainer;
};

// Members in document order, names unique (the last duplicate won). The
// names sit in a shape that every object with the same names in the same
// order shares; the values follow the header.
class TdwsJSONObject : public TdwsJSONValue {
public:
    TdwsJSONChildRange<TdwsJSONObject, TdwsJSONPair> Pairs() const { return TdwsJSONChildRange<TdwsJSONObject, TdwsJSONPair>(this); }
    int IndexOfName(QStringView name) const;
    // The names, shared with every object of the same names in the same
    // order that the same thread parsed; nullptr when there are none.
    inline const TdwsJSONShape* Shape() const;

    std::uint32_t Count() const { return FCount; }
    inline TdwsJSONPair Child(int index) const;
    inline const TdwsJSONValue* ValueAt(int index) const;

private:
    friend class TdwsJSONNodeLayout;
    TdwsJSONObject() : TdwsJSONValue(0) {}
    std::uint32_t FCount = 0;
};

class TdwsJSONArray : public TdwsJSONValue {
public:
    TdwsJSONChildRange<TdwsJSONArray, const TdwsJSONValue*> ElementList() const
    {
        return TdwsJSONChildRange<TdwsJSONArray, const TdwsJSONValue*>(this);
    }

    std::uint32_t Count() const { return FCount; }
    inline const TdwsJSONValue* Child(int index) const;

private:
    friend class TdwsJSONNodeLayout;
    TdwsJSONArray() : TdwsJSONValue(0) {}
    std::uint32_t FCount = 0;
};

// A Null, String, Number or Boolean. A Number holds its literal as written.
// The characters follow the header (after a length word when long).
class TdwsJSONImmediate : public TdwsJSONValue {
public:
    // The string's text, the number's literal, "null", "true" or "false".
    QStringView Text() const
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(this) + sizeof(TdwsJSONValue);
        if (!(FHeader & LONG_FLAG))
            return QStringView(reinterpret_cast<const char16_t*>(bytes), static_cast<qsizetype>(FHeader >> LENGTH_SHIFT));
        std::uint32_t length;
        std::memcpy(&length, bytes, sizeof length);
        return QStringView(reinterpret_cast<const char16_t*>(bytes + sizeof length), static_cast<qsizetype>(length));
    }
    bool AsBoolean() const { return Kind() == TdwsJSONValueKind::Boolean && Text() == u"true"; }

private:
    friend class TdwsJSONNodeLayout;
    explicit constexpr TdwsJSONImmediate(std::uint32_t header) : TdwsJSONValue(header) {}
};

// A possibly absent value: every query answers Undefined, 0, an empty text
// or an absent value when there is none, so lookups chain safely:
//   TJsonRef(root).Items(u"a").Elements(0).AsString()
class TJsonRef {
public:
    TJsonRef(const TdwsJSONValue* value = nullptr) : FValue(value) {}  // NOLINT: implicit by design
    TJsonRef(const std::unique_ptr<TdwsJSONValue>& value) : FValue(value.get()) {}  // NOLINT

    const TdwsJSONValue* Value() const { return FValue; }
    explicit operator bool() const { return FValue != nullptr; }

    TdwsJSONValueKind Kind() const { return FValue ? FValue->Kind() : TdwsJSONValueKind::Undefined; }
    int ElementCount() const { return FValue ? FValue->ElementCount() : 0; }
    QString Names(int index) const { return FValue ? FValue->Names(index) : QString(); }
    TJsonRef Elements(int index) const { return FValue ? FValue->Elements(index) : nullptr; }
    TJsonRef Items(QStringView name) const { return FValue ? FValue->Items(name) : nullptr; }
    TJsonRef Values(int index) const { return Elements(index); }
    TJsonRef Values(QStringView name) const { return Items(name); }
    QString AsString() const { return FValue ? FValue->AsString() : QStringLiteral("undefined"); }
    QStringView AsStringView() const { return FValue ? FValue->AsStringView() : QStringView(u"undefined"); }
    QString ToString() const { return FValue ? FValue->ToString() : QString(); }
    int EndLine() const { return FValue ? FValue->EndLine() : 0; }

private:
    const TdwsJSONValue* FValue;
};

}  // namespace quillmar

// The inline definitions of the member lists above.
#include "json/JsonNodeLayout.h"
