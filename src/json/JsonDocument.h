#pragma once

// The storage behind a parsed tree; only the JSON model's sources include this.

#include "json/JsonValue.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace quillmar {

// Blocks of memory handed out front to back and released in one piece:
// nothing stored in them needs destruction. Blocks are allocated without
// being cleared, so the untouched end of the last one costs no memory.
class TdwsJSONArena {
public:
    // Blocks never grow past this; a larger piece gets a block of its own.
    static constexpr std::size_t MAX_BLOCK = std::size_t(64) << 20;

    explicit TdwsJSONArena(std::size_t firstBlock) : FNextSize(std::clamp<std::size_t>(firstBlock, 256, MAX_BLOCK)) {}

    void* Allocate(std::size_t size, std::size_t alignment)
    {
        const std::size_t padding = Padding(alignment);
        if (padding + size <= static_cast<std::size_t>(FEnd - FPos)) {
            std::byte* start = FPos + padding;
            FPos = start + size;
            return start;
        }
        return AllocateInNewBlock(size, alignment);
    }

    // Hands back the end of the latest piece, which is then size bytes long.
    void Shrink(void* latest, std::size_t size) { FPos = static_cast<std::byte*>(latest) + size; }

    // Whether a piece would go into the current block.
    bool Fits(std::size_t size, std::size_t alignment) const
    {
        return Padding(alignment) + size <= static_cast<std::size_t>(FEnd - FPos);
    }

    // Counts the blocks started so far: pieces allocated while it stays the
    // same lie in one block, less than MAX_BLOCK apart.
    std::uint32_t BlockNumber() const { return static_cast<std::uint32_t>(FBlocks.size()); }

private:
    // The bytes to skip before a piece of this alignment.
    std::size_t Padding(std::size_t alignment) const
    {
        return (alignment - reinterpret_cast<std::uintptr_t>(FPos) % alignment) % alignment;
    }

    void* AllocateInNewBlock(std::size_t size, std::size_t alignment)
    {
        const std::size_t blockSize = std::max(FNextSize, size + alignment);
        FNextSize = std::min(FNextSize * 2, MAX_BLOCK);
        FBlocks.push_back(std::make_unique_for_overwrite<std::byte[]>(blockSize));
        FPos = FBlocks.back().get();
        FEnd = FPos + blockSize;
        return Allocate(size, alignment);
    }

    std::vector<std::unique_ptr<std::byte[]>> FBlocks;
    std::byte* FPos = nullptr;
    std::byte* FEnd = nullptr;
    std::size_t FNextSize;
};

// A member name, stored once per document however many objects use it.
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

// The member names of an object in order; shared by every object of the
// document with the same names in the same order.
class TdwsJSONShape {
public:
    explicit TdwsJSONShape(std::span<const TdwsJSONName* const> names) : FCount(static_cast<std::uint32_t>(names.size()))
    {
        std::copy(names.begin(), names.end(), Names());
    }
    static std::size_t SizeFor(std::size_t count) { return sizeof(TdwsJSONShape) + sizeof(const TdwsJSONName*) * count; }

    std::span<const TdwsJSONName* const> NameList() const { return {Names(), FCount}; }

private:
    const TdwsJSONName** Names() const { return reinterpret_cast<const TdwsJSONName**>(const_cast<TdwsJSONShape*>(this) + 1); }

    std::uint32_t FCount;
    std::uint32_t FUnused = 0;
};

// The storage of one parse: every value below the root, the names and the
// shapes. The parsed text is not kept: values hold copies of their
// characters.
class TdwsJSONDocument {
public:
    // A text of this many characters makes about this much tree; the guess
    // sizes the first block.
    explicit TdwsJSONDocument(qsizetype textLength) : FArena(static_cast<std::size_t>(textLength) * 2) {}

    TdwsJSONArena& Arena() { return FArena; }

private:
    TdwsJSONArena FArena;
};

// What only the root of a parse holds: the document and its end line.
struct TdwsJSONRootData {
    std::unique_ptr<TdwsJSONDocument> FDocument;
    int FEndLine = 0;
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
// The root, allocated on its own after its root data, is always wide.
class TdwsJSONNodeLayout {
public:
    static constexpr std::uint32_t MAX_SHORT_LENGTH = (1u << 24) - 1;
    static constexpr std::size_t CONTAINER_ALIGNMENT = 8;
    static constexpr std::size_t SCALAR_ALIGNMENT = 4;
    // The root data before a root value, rounded to keep the value aligned.
    static constexpr std::size_t ROOT_PREFIX = (sizeof(TdwsJSONRootData) + 15) / 16 * 16;

    // Narrow references of the shared words.
    enum : std::uint32_t { NULL_REFERENCE = 0, FALSE_REFERENCE = 1, TRUE_REFERENCE = 2 };

    static const TdwsJSONValue* SharedWord(std::uint32_t reference);
    // Memory for a root value of size bytes, its root data made in front.
    static void* AllocateRoot(std::size_t size);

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

    static TdwsJSONRootData& RootData(const TdwsJSONValue& root)
    {
        return *reinterpret_cast<TdwsJSONRootData*>(
            const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(&root)) - ROOT_PREFIX);
    }
};

}  // namespace quillmar
