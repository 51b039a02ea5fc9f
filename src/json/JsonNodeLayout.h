#pragma once

// How parsed values lie in memory: what the inline queries of JsonValue.h
// read and the parser writes. Included by JsonValue.h.

#include "json/JsonValue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace quillmar {

// A member name, stored once in a name store however many objects and
// documents use it.
class TdwsJSONName {
public:
    // Units are UTF-16, or bytes that are all ASCII.
    template <class TUnit>
    TdwsJSONName(std::uint32_t hash, const TUnit* units, std::size_t size) : FHash(hash), FLength(static_cast<std::uint32_t>(size))
    {
        char16_t* characters = Characters();
        for (std::size_t i = 0; i < size; ++i)
            characters[i] = char16_t(std::make_unsigned_t<TUnit>(units[i]));
    }
    static std::size_t SizeFor(qsizetype length) { return sizeof(TdwsJSONName) + sizeof(char16_t) * static_cast<std::size_t>(length); }

    std::uint32_t Hash() const { return FHash; }
    QStringView Text() const { return QStringView(Characters(), static_cast<qsizetype>(FLength)); }

private:
    char16_t* Characters() const { return reinterpret_cast<char16_t*>(const_cast<TdwsJSONName*>(this) + 1); }

    std::uint32_t FHash;
    std::uint32_t FLength;
};

// The member names of an object in order; shared by every object with the
// same names in the same order. Aligned for the pointers that follow it.
class alignas(const void*) TdwsJSONShape {
public:
    TdwsJSONShape(std::span<const TdwsJSONName* const> names, std::uint32_t storeSerial)
        : FCount(static_cast<std::uint32_t>(names.size())), FStoreSerial(storeSerial)
    {
        std::copy(names.begin(), names.end(), Names());
    }
    static std::size_t SizeFor(std::size_t count) { return sizeof(TdwsJSONShape) + sizeof(const TdwsJSONName*) * count; }

    std::span<const TdwsJSONName* const> NameList() const { return {Names(), FCount}; }
    // The name store the shape is in (see TdwsJSONNameStore::Serial): a
    // shape's address may come back for another store's shape once its
    // store is gone, never with the same serial.
    std::uint32_t StoreSerial() const { return FStoreSerial; }

private:
    const TdwsJSONName** Names() const { return reinterpret_cast<const TdwsJSONName**>(const_cast<TdwsJSONShape*>(this) + 1); }

    std::uint32_t FCount;
    std::uint32_t FStoreSerial;
};

// The words true, false and null are the same in every document: each is
// stored once, shared by every value that spells it.
struct TdwsJSONSharedWord {
    TdwsJSONImmediate value;
    char16_t text[6];
};

// How values lie in memory, for the parser that writes them and the queries
// that read them.
//
//   scalar:  header (kind, flags, length when below 2^24) [length word]
//            then the UTF-16 characters; 4-byte aligned.
//   array:   header, count, then one reference per element; 8-byte aligned.
//   object:  header, count, shape, then one reference per member value.
//
// A reference is a pointer in a wide container. In a narrow one it is 32
// bits: the distance back from the container to the child, which the parser
// wrote earlier into the same arena block (so the distance is less than
// TdwsJSONArena::MAX_BLOCK), or one of the shared words null, false, true.
// The root, which follows the data only it holds, is always wide.
class TdwsJSONNodeLayout {
public:
    static constexpr std::uint32_t MAX_SHORT_LENGTH = (1u << 24) - 1;
    static constexpr std::size_t CONTAINER_ALIGNMENT = 8;
    static constexpr std::size_t SCALAR_ALIGNMENT = 4;
    // Narrow references of the shared words.
    enum : std::uint32_t { NULL_REFERENCE = 0, FALSE_REFERENCE = 1, TRUE_REFERENCE = 2 };

    static const TdwsJSONValue* SharedWord(std::uint32_t reference) { return &SHARED_WORDS[reference].value; }
    // The narrow reference of a shared word, or -1 for any other value.
    static int SharedReference(const TdwsJSONValue* value)
    {
        const auto offset = reinterpret_cast<std::uintptr_t>(value) - reinterpret_cast<std::uintptr_t>(SHARED_WORDS);
        return offset < sizeof SHARED_WORDS ? static_cast<int>(offset / sizeof(TdwsJSONSharedWord)) : -1;
    }

    static std::size_t ScalarSize(std::size_t length)
    {
        return sizeof(TdwsJSONValue) + (length > MAX_SHORT_LENGTH ? sizeof(std::uint32_t) : 0) + sizeof(char16_t) * length;
    }
    // Writes a scalar's header into memory of ScalarSize(capacity) bytes and
    // answers where its characters go; SetScalarLength settles the length
    // (at most the capacity) once they are written.
    static char16_t* StartScalar(void* memory, TdwsJSONValueKind kind, std::size_t capacity, bool root);
    static std::size_t SetScalarLength(TdwsJSONValue* scalar, std::size_t length);

    static std::size_t HeadSize(bool isObject) { return isObject ? 16 : 8; }
    static std::size_t ContainerSize(bool isObject, std::size_t count, bool wide)
    {
        return HeadSize(isObject) + count * (wide ? sizeof(void*) : sizeof(std::uint32_t));
    }
    // Writes a container into memory of ContainerSize(...) bytes. Narrow
    // containers need every child in the same block, before the container.
    static TdwsJSONValue* WriteContainer(void* memory, const TdwsJSONShape* shape,
                                         std::span<const TdwsJSONValue* const> children, bool wide, bool root,
                                         bool isObject);

    static const TdwsJSONValue* Child(const TdwsJSONValue& container, std::size_t headSize, int index)
    {
        const auto* base = reinterpret_cast<const unsigned char*>(&container);
        if (container.IsWide()) {
            const TdwsJSONValue* child;
            std::memcpy(&child, base + headSize + sizeof(void*) * static_cast<std::size_t>(index), sizeof child);
            return child;
        }
        std::uint32_t reference;
        std::memcpy(&reference, base + headSize + sizeof(std::uint32_t) * static_cast<std::size_t>(index), sizeof reference);
        if (reference <= TRUE_REFERENCE)
            return SharedWord(reference);
        return reinterpret_cast<const TdwsJSONValue*>(base - reference);
    }

    static const TdwsJSONShape* ShapeOf(const TdwsJSONObject& object)
    {
        const TdwsJSONShape* shape;
        std::memcpy(&shape, reinterpret_cast<const unsigned char*>(&object) + 8, sizeof shape);
        return shape;
    }

private:
    static const TdwsJSONSharedWord SHARED_WORDS[3];
};

inline char16_t* TdwsJSONNodeLayout::StartScalar(void* memory, TdwsJSONValueKind kind, std::size_t capacity, bool root)
{
    std::uint32_t header = static_cast<std::uint32_t>(kind) | (root ? TdwsJSONValue::ROOT_FLAG : 0);
    auto* bytes = static_cast<unsigned char*>(memory) + sizeof(TdwsJSONValue);
    if (capacity > MAX_SHORT_LENGTH) {
        header |= TdwsJSONValue::LONG_FLAG;
        bytes += sizeof(std::uint32_t);
    }
    new (memory) TdwsJSONImmediate(header);
    return reinterpret_cast<char16_t*>(bytes);
}

inline std::size_t TdwsJSONNodeLayout::SetScalarLength(TdwsJSONValue* scalar, std::size_t length)
{
    const auto length32 = static_cast<std::uint32_t>(length);
    if (scalar->FHeader & TdwsJSONValue::LONG_FLAG) {
        std::memcpy(reinterpret_cast<unsigned char*>(scalar) + sizeof(TdwsJSONValue), &length32, sizeof length32);
        return sizeof(TdwsJSONValue) + sizeof length32 + sizeof(char16_t) * length;
    }
    scalar->FHeader = (scalar->FHeader & ((1u << TdwsJSONValue::LENGTH_SHIFT) - 1)) | length32 << TdwsJSONValue::LENGTH_SHIFT;
    return sizeof(TdwsJSONValue) + sizeof(char16_t) * length;
}

inline QStringView TdwsJSONPair::Name() const
{
    return FName->Text();
}

inline std::uint32_t TdwsJSONPair::Hash() const
{
    return FName->Hash();
}

inline const TdwsJSONValue* TdwsJSONObject::ValueAt(int index) const
{
    return TdwsJSONNodeLayout::Child(*this, TdwsJSONNodeLayout::HeadSize(true), index);
}

inline TdwsJSONPair TdwsJSONObject::Child(int index) const
{
    return TdwsJSONPair(TdwsJSONNodeLayout::ShapeOf(*this)->NameList()[static_cast<size_t>(index)], ValueAt(index));
}

inline const TdwsJSONShape* TdwsJSONObject::Shape() const
{
    return TdwsJSONNodeLayout::ShapeOf(*this);
}

inline const TdwsJSONValue* TdwsJSONArray::Child(int index) const
{
    return TdwsJSONNodeLayout::Child(*this, TdwsJSONNodeLayout::HeadSize(false), index);
}

}  // namespace quillmar
