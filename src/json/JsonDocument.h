#pragma once

// The storage behind a parsed tree; only the JSON model's sources include this.

#include "json/JsonNodeLayout.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace quillmar {

// Blocks of memory handed out front to back and released in one piece:
// nothing stored in them needs destruction. Blocks are allocated without
// being cleared, so the untouched end of the last one costs no memory.
class TdwsJSONArena {
public:
    // Blocks never grow past this; a larger piece gets a block of its own.
    static constexpr std::size_t MAX_BLOCK = std::size_t(64) << 20;

    explicit TdwsJSONArena(std::size_t firstBlock) : FNextSize(std::clamp<std::size_t>(firstBlock, 256, MAX_BLOCK)) {}
    TdwsJSONArena(TdwsJSONArena&& other) noexcept
        : FLast(std::move(other.FLast)), FBlockCount(other.FBlockCount), FPos(other.FPos), FEnd(other.FEnd),
          FNextSize(other.FNextSize)
    {
        other.FPos = other.FEnd = nullptr;
    }
    TdwsJSONArena& operator=(TdwsJSONArena&&) = delete;
    ~TdwsJSONArena()
    {
        // Block by block, not recursively through the links.
        while (FLast) {
            auto* link = reinterpret_cast<TBlockLink*>(FLast.get());
            std::unique_ptr<std::byte[]> previous = std::move(link->previous);
            link->~TBlockLink();
            FLast = std::move(previous);
        }
    }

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
    std::uint32_t BlockNumber() const { return FBlockCount; }

private:
    // The bytes to skip before a piece of this alignment.
    std::size_t Padding(std::size_t alignment) const
    {
        return (alignment - reinterpret_cast<std::uintptr_t>(FPos) % alignment) % alignment;
    }

    // Each block starts with the link to the one before: one allocation a
    // block, and a small document takes one block.
    struct TBlockLink {
        std::unique_ptr<std::byte[]> previous;
    };

    void* AllocateInNewBlock(std::size_t size, std::size_t alignment)
    {
        const std::size_t blockSize = sizeof(TBlockLink) + std::max(FNextSize, size + alignment);
        FNextSize = std::min(FNextSize * 2, MAX_BLOCK);
        std::unique_ptr<std::byte[]> block = std::make_unique_for_overwrite<std::byte[]>(blockSize);
        new (block.get()) TBlockLink{std::move(FLast)};
        FLast = std::move(block);
        ++FBlockCount;
        FPos = FLast.get() + sizeof(TBlockLink);
        FEnd = FLast.get() + blockSize;
        return Allocate(size, alignment);
    }

    std::unique_ptr<std::byte[]> FLast;
    std::uint32_t FBlockCount = 0;
    std::byte* FPos = nullptr;
    std::byte* FEnd = nullptr;
    std::size_t FNextSize;
};

// Member names and shapes outlive one parse: the parses of one thread
// store them here, once each, and every document holds the store its
// names are in. Records of a JSON Lines file then find their names and
// shapes stored already.
class TdwsJSONNameStore {
public:
    TdwsJSONNameStore() : FSerial(NextSerial()) {}

    TdwsJSONArena& Arena() { return FArena; }
    // Differs from the serial of every other store of the run, so that
    // what is kept per shape can tell a shape from one of a later store
    // that took its place in memory.
    std::uint32_t Serial() const { return FSerial; }

private:
    static std::uint32_t NextSerial()
    {
        static std::atomic<std::uint32_t> last{0};
        return ++last;
    }

    TdwsJSONArena FArena{std::size_t(16) << 10};
    const std::uint32_t FSerial;
};

// What only the root of a parse holds: the storage of the whole document
// (which the root itself lies in), the store of its names, the end line.
struct TdwsJSONRootData {
    TdwsJSONArena FArena;
    std::shared_ptr<const TdwsJSONNameStore> FNames;
    int FEndLine = 0;
};

// The root data lies just before the root value.
class TdwsJSONRoots {
public:
    // Rounded to keep the value aligned.
    static constexpr std::size_t ROOT_PREFIX = (sizeof(TdwsJSONRootData) + 15) / 16 * 16;
    static constexpr std::size_t ROOT_ALIGNMENT = 16;

    // Memory in the arena for a root value of size bytes and its root data.
    static void* AllocateRoot(TdwsJSONArena& arena, std::size_t size)
    {
        return static_cast<std::byte*>(arena.Allocate(ROOT_PREFIX + size, ROOT_ALIGNMENT)) + ROOT_PREFIX;
    }

    static TdwsJSONRootData* RootDataMemory(const TdwsJSONValue& root)
    {
        return reinterpret_cast<TdwsJSONRootData*>(
            const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(&root)) - ROOT_PREFIX);
    }
    static TdwsJSONRootData& RootData(const TdwsJSONValue& root) { return *RootDataMemory(root); }
};

}  // namespace quillmar
