#include "json/JsonParserState.h"

#include <climits>

// Member names and their shared lists: the per-thread store and working
// lists, and finding or storing a name and a shape (a list of names).

namespace quillmar {

namespace {

// The hash tables of names and shapes start this large with each store.
constexpr size_t FIRST_NAME_SLOTS = 256;
constexpr size_t FIRST_SHAPE_SLOTS = 64;
// A store with more names or shapes than this is not used for another parse.
constexpr size_t MAX_STORED = 65536;

template <class TUnit>
bool SameText(const TUnit* units, size_t size, QStringView text)
{
    if (static_cast<size_t>(text.size()) != size)
        return false;
    // Names are short: a loop beats a call of memcmp.
    const char16_t* stored = text.utf16();
    for (size_t i = 0; i < size; ++i) {
        if (char16_t(std::make_unsigned_t<TUnit>(units[i])) != stored[i])
            return false;
    }
    return true;
}

// Short lists: a loop beats a call of memcmp.
bool SameNames(std::span<const TdwsJSONName* const> a, std::span<const TdwsJSONName* const> b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

std::uint32_t HashOfShape(std::span<const TdwsJSONName* const> names)
{
    std::uint64_t hash = 1469598103934665603ull ^ names.size();
    for (const TdwsJSONName* name : names)
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(name)) * 1099511628211ull;
    return static_cast<std::uint32_t>(hash ^ (hash >> 29));
}

}  // namespace

template <class TUnit>
typename TdwsJSONParser<TUnit>::TScratch& TdwsJSONParser<TUnit>::ThreadScratch()
{
    thread_local TScratch scratch;
    return scratch;
}

template <class TUnit>
void TdwsJSONParser<TUnit>::TScratch::Clear()
{
    open.clear();
    pairs.clear();
    elements.clear();
    if (!store)
        NewStore();
}

template <class TUnit>
void TdwsJSONParser<TUnit>::TScratch::NewStore()
{
    store = std::make_shared<TdwsJSONNameStore>();
    std::vector<TNameEntry>().swap(names);
    std::vector<std::uint32_t>(FIRST_NAME_SLOTS, 0).swap(nameSlots);
    std::vector<const TdwsJSONShape*>(FIRST_SHAPE_SLOTS, nullptr).swap(shapeSlots);
    shapeCount = 0;
    objectsClosed = 0;
    lastName = 0;
}

// Lists grown by one huge document are not kept for the rest of the run.
template <class TUnit>
void TdwsJSONParser<TUnit>::TScratch::ReleaseLarge()
{
    constexpr size_t LARGE = 65536;
    const auto release = [](auto& list) {
        if (list.capacity() > LARGE)
            std::remove_reference_t<decltype(list)>().swap(list);
    };
    release(open);
    release(pairs);
    release(elements);
    release(shapeNames);
    release(unescaped);
    if (names.size() > MAX_STORED || shapeCount > MAX_STORED) {
        store.reset();
        NewStore();
    }
}

// The index in FScratch.names of the name the raw units spell.
template <class TUnit>
std::uint32_t TdwsJSONParser<TUnit>::InternName(const TUnit* raw, const TUnit* rawEnd)
{
    if constexpr (sizeof(TUnit) == 1) {
        // Bytes stand for their characters only when they are ASCII.
        if (!IsAscii(raw, rawEnd)) {
            FUnescaped.clear();
            AppendDecoded(raw, rawEnd, FUnescaped);
            return InternDecodedName();
        }
    }
    return InternUnits(raw, rawEnd);
}

// The decoded name in FUnescaped.
template <class TUnit>
std::uint32_t TdwsJSONParser<TUnit>::InternDecodedName()
{
    return InternUnits(FUnescaped.data(), FUnescaped.data() + FUnescaped.size());
}

// The index of the name the units spell (UTF-16, or ASCII bytes); a name
// seen for the first time is put in the store.
template <class TUnit>
template <class TRaw>
std::uint32_t TdwsJSONParser<TUnit>::InternUnits(const TRaw* raw, const TRaw* rawEnd)
{
    const auto size = static_cast<size_t>(rawEnd - raw);
    std::vector<TNameEntry>& entries = FScratch.names;
    // Records repeat their names in the same order: the name that followed
    // the previous one last time is tried before any hashing.
    std::uint32_t& previous = FScratch.lastName;
    if (previous != 0) {
        const std::uint32_t predicted = entries[previous - 1].next;
        if (predicted != 0 && SameText(raw, size, entries[predicted - 1].name->Text())) {
            previous = predicted;
            return predicted - 1;
        }
    }
    const std::uint32_t index = LookUpName(raw, size);
    if (previous != 0)
        entries[previous - 1].next = index + 1;
    previous = index + 1;
    return index;
}

template <class TUnit>
template <class TRaw>
std::uint32_t TdwsJSONParser<TUnit>::LookUpName(const TRaw* raw, size_t size)
{
    const std::uint32_t hash = TdwsJSONPair::HashOf(raw, static_cast<qsizetype>(size));
    std::vector<TNameEntry>& names = FScratch.names;
    std::vector<std::uint32_t>& slots = FScratch.nameSlots;
    size_t mask = slots.size() - 1;
    size_t slot = hash & mask;
    for (; slots[slot] != 0; slot = (slot + 1) & mask) {
        const TdwsJSONName* name = names[slots[slot] - 1].name;
        if (name->Hash() == hash && SameText(raw, size, name->Text()))
            return slots[slot] - 1;
    }
    if (size > UINT32_MAX)
        Fail(QStringLiteral("Value longer than %1 characters").arg(UINT32_MAX));
    void* memory = FScratch.store->Arena().Allocate(TdwsJSONName::SizeFor(static_cast<qsizetype>(size)), alignof(TdwsJSONName));
    names.push_back({new (memory) TdwsJSONName(hash, raw, size), 0, 0, nullptr});
    const auto index = static_cast<std::uint32_t>(names.size());
    slots[slot] = index;
    if (names.size() * 2 > slots.size()) {
        // Twice the slots, every name placed anew.
        slots.assign(slots.size() * 2, 0);
        mask = slots.size() - 1;
        for (std::uint32_t i = 0; i < names.size(); ++i) {
            size_t free = names[i].name->Hash() & mask;
            while (slots[free] != 0)
                free = (free + 1) & mask;
            slots[free] = i + 1;
        }
    }
    return index - 1;
}

// The shared shape of these names; the shape last used with the same first
// name is tried before any hashing.
template <class TUnit>
const TdwsJSONShape* TdwsJSONParser<TUnit>::InternShape(std::span<const TdwsJSONName* const> names, TNameEntry& first)
{
    if (first.shape && SameNames(first.shape->NameList(), names))
        return first.shape;
    first.shape = LookUpShape(names);
    return first.shape;
}

template <class TUnit>
const TdwsJSONShape* TdwsJSONParser<TUnit>::LookUpShape(std::span<const TdwsJSONName* const> names)
{
    std::vector<const TdwsJSONShape*>& slots = FScratch.shapeSlots;
    const std::uint32_t hash = HashOfShape(names);
    size_t mask = slots.size() - 1;
    size_t slot = hash & mask;
    for (; slots[slot]; slot = (slot + 1) & mask) {
        if (SameNames(slots[slot]->NameList(), names))
            return slots[slot];
    }
    void* memory = FScratch.store->Arena().Allocate(TdwsJSONShape::SizeFor(names.size()), alignof(TdwsJSONShape));
    const TdwsJSONShape* shape = new (memory) TdwsJSONShape(names, FScratch.store->Serial());
    slots[slot] = shape;
    if (++FScratch.shapeCount * 2 > slots.size()) {
        std::vector<const TdwsJSONShape*> old(slots.size() * 2, nullptr);
        old.swap(slots);
        mask = slots.size() - 1;
        for (const TdwsJSONShape* known : old) {
            if (!known)
                continue;
            size_t free = HashOfShape(known->NameList()) & mask;
            while (slots[free])
                free = (free + 1) & mask;
            slots[free] = known;
        }
    }
    return shape;
}

// The tree-building sources call these for text and for bytes.
#define QUILLMAR_JSON_NAMES_FOR(TUnit)                                                                             \
    template typename TdwsJSONParser<TUnit>::TScratch& TdwsJSONParser<TUnit>::ThreadScratch();                   \
    template void TdwsJSONParser<TUnit>::TScratch::Clear();                                                        \
    template void TdwsJSONParser<TUnit>::TScratch::ReleaseLarge();                                                 \
    template std::uint32_t TdwsJSONParser<TUnit>::InternName(const TUnit*, const TUnit*);                          \
    template std::uint32_t TdwsJSONParser<TUnit>::InternDecodedName();                                             \
    template const TdwsJSONShape* TdwsJSONParser<TUnit>::InternShape(std::span<const TdwsJSONName* const>, TNameEntry&);
QUILLMAR_JSON_NAMES_FOR(char16_t)
QUILLMAR_JSON_NAMES_FOR(char)
#undef QUILLMAR_JSON_NAMES_FOR

}  // namespace quillmar
