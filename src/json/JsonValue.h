#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <new>
#include <span>

namespace quillmar {

// The kinds in this order: the ordinal is what Kind() answers.
enum class TdwsJSONValueKind : std::uint8_t { Undefined, Null, Object, Array, String, Number, Boolean };

// "Undefined", "Null", "Object", ... : the kind's display name.
QString KindName(TdwsJSONValueKind kind);

class TdwsJSONParser;

// Only the parser builds values; the key keeps the constructors out of
// everyone else's reach while letting its allocator call them.
class TdwsJSONBuildKey {
    friend class TdwsJSONParser;
    TdwsJSONBuildKey() = default;
};

// A parsed JSON value. Containers own their children: every value below the
// root lives in the storage of its document, which the root owns and frees.
// Values are read-only once parsed.
//
// The queries answer for a value that exists; TJsonRef below answers the same
// queries for a value that may be absent.
//
// A large document holds millions of values, so they carry no virtual
// table: the one value ever deleted, the root of a parse, is destroyed as
// its own type by the destroying delete below.
class TdwsJSONValue {
public:
    ~TdwsJSONValue() = default;
    void operator delete(TdwsJSONValue* value, std::destroying_delete_t);
    TdwsJSONValue(const TdwsJSONValue&) = delete;
    TdwsJSONValue& operator=(const TdwsJSONValue&) = delete;

    TdwsJSONValueKind Kind() const { return FKind; }
    // The container holding this value; nullptr for the root.
    const TdwsJSONValue* Parent() const { return FParent; }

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
    TdwsJSONValue(TdwsJSONValueKind kind, const TdwsJSONValue* parent) : FParent(parent), FKind(kind) {}

private:
    const TdwsJSONValue* FParent;
    TdwsJSONValueKind FKind;
};

// One member of an object: the name, the hash that lookups compare first,
// and the value (owned by the document).
class TdwsJSONPair {
public:
    TdwsJSONPair(QStringView name, std::uint32_t hash, const TdwsJSONValue* value)
        : FName(name.utf16()), FNameLength(static_cast<std::uint32_t>(name.size())), FHash(hash), FValue(value) {}

    QStringView Name() const { return QStringView(FName, static_cast<qsizetype>(FNameLength)); }
    std::uint32_t Hash() const { return FHash; }
    const TdwsJSONValue* Value() const { return FValue; }

    // The hash every member name is stored with: FNV-1a over pairs of
    // UTF-16 code units (half the steps of one unit at a time), folded so
    // that the low bits, which pick hash table slots, depend on every unit.
    static std::uint32_t HashOf(QStringView name)
    {
        const char16_t* const units = name.utf16();
        const qsizetype size = name.size();
        std::uint32_t hash = 2166136261u;
        qsizetype i = 0;
        for (; i + 1 < size; i += 2)
            hash = (hash ^ (std::uint32_t(units[i]) | std::uint32_t(units[i + 1]) << 16)) * 16777619u;
        if (i < size)
            hash = (hash ^ units[i]) * 16777619u;
        return hash ^ (hash >> 16);
    }

private:
    friend class TdwsJSONParser;
    const char16_t* FName;
    std::uint32_t FNameLength;
    std::uint32_t FHash;
    const TdwsJSONValue* FValue;
};

// Members in document order, names unique (the last duplicate won).
class TdwsJSONObject : public TdwsJSONValue {
public:
    TdwsJSONObject(TdwsJSONBuildKey, const TdwsJSONValue* parent) : TdwsJSONValue(TdwsJSONValueKind::Object, parent) {}

    std::span<const TdwsJSONPair> Pairs() const { return {FPairs, FCount}; }
    int IndexOfName(QStringView name) const;

private:
    friend class TdwsJSONParser;
    // The count first: it fits in the padding at the end of the base.
    std::uint32_t FCount = 0;
    const TdwsJSONPair* FPairs = nullptr;
};

class TdwsJSONArray : public TdwsJSONValue {
public:
    TdwsJSONArray(TdwsJSONBuildKey, const TdwsJSONValue* parent) : TdwsJSONValue(TdwsJSONValueKind::Array, parent) {}

    std::span<const TdwsJSONValue* const> ElementList() const { return {FElements, FCount}; }

private:
    friend class TdwsJSONParser;
    std::uint32_t FCount = 0;
    const TdwsJSONValue* const* FElements = nullptr;
};

// A Null, String, Number or Boolean. A Number holds its literal as written.
class TdwsJSONImmediate : public TdwsJSONValue {
public:
    TdwsJSONImmediate(TdwsJSONBuildKey, const TdwsJSONValue* parent, TdwsJSONValueKind kind, QStringView text)
        : TdwsJSONValue(kind, parent), FTextLength(static_cast<std::uint32_t>(text.size())), FText(text.utf16()) {}

    // The string's text, the number's literal, "null", "true" or "false".
    QStringView Text() const { return QStringView(FText, static_cast<qsizetype>(FTextLength)); }
    bool AsBoolean() const { return Kind() == TdwsJSONValueKind::Boolean && Text() == u"true"; }

private:
    std::uint32_t FTextLength;
    const char16_t* FText;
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
