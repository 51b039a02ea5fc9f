#include "json/JsonParser.h"
#include "json/JsonParserState.h"

#include <algorithm>
#include <climits>
#include <cstring>

// Building the tree: the value loop, member names and their sharing,
// numbers, containers opening and closing, the duplicate-name rule, and the
// per-thread working lists.

namespace quillmar {

namespace {

constexpr QStringView TRUE_TEXT = u"true";
constexpr QStringView FALSE_TEXT = u"false";
constexpr QStringView NULL_TEXT = u"null";

// The hash tables of names and shapes start this large with each store.
constexpr size_t FIRST_NAME_SLOTS = 256;
constexpr size_t FIRST_SHAPE_SLOTS = 64;
// Objects up to this size look for duplicate names pair by pair.
constexpr size_t SMALL_OBJECT = 8;
// A store with more names or shapes than this is not used for another parse.
constexpr size_t MAX_STORED = 65536;

template <class TUnit>
bool IsNumberChar(TUnit c)
{
    return (c >= TUnit('0') && c <= TUnit('9')) || c == TUnit('-') || c == TUnit('+') || c == TUnit('.') ||
           c == TUnit('e') || c == TUnit('E');
}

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

template <class TUnit>
TdwsJSONParser<TUnit>::TdwsJSONParser(const TUnit* begin, const TUnit* end)
    // The tree takes about twice the text's units in bytes; the guess sizes
    // the first block, so that a record takes one.
    : FArena(static_cast<std::size_t>(end - begin) * 2 + 256),
      FBegin(begin),
      FEnd(end),
      FPos(begin),
      FScratch(ThreadScratch()),
      FOpen(FScratch.open),
      FPairs(FScratch.pairs),
      FElements(FScratch.elements),
      FUnescaped(FScratch.unescaped)
{
    FScratch.Clear();
}

template <class TUnit>
TdwsJSONParser<TUnit>::~TdwsJSONParser()
{
    FScratch.ReleaseLarge();
}

template <class TUnit>
const TdwsJSONValue* TdwsJSONParser<TUnit>::NewScalar(TdwsJSONValueKind kind, const TUnit* begin, const TUnit* end)
{
    // UTF-8 never takes fewer bytes than UTF-16 units: the run's size is room enough.
    const auto capacity = static_cast<std::size_t>(end - begin);
    if (capacity > UINT32_MAX)
        Fail(QStringLiteral("Value longer than %1 characters").arg(UINT32_MAX));
    if constexpr (sizeof(TUnit) == sizeof(char16_t))
        return NewScalar(kind, QStringView(begin, end));
    void* memory = FArena.Allocate(TdwsJSONNodeLayout::ScalarSize(capacity), TdwsJSONNodeLayout::SCALAR_ALIGNMENT);
    char16_t* const characters = TdwsJSONNodeLayout::StartScalar(memory, kind, capacity, false);
    const std::size_t length = DecodeTo(begin, end, characters);
    FArena.Shrink(memory, TdwsJSONNodeLayout::SetScalarLength(static_cast<TdwsJSONValue*>(memory), length));
    return static_cast<const TdwsJSONValue*>(memory);
}

template <class TUnit>
const TdwsJSONValue* TdwsJSONParser<TUnit>::NewScalar(TdwsJSONValueKind kind, QStringView text)
{
    const auto length = static_cast<std::size_t>(text.size());
    void* memory = FArena.Allocate(TdwsJSONNodeLayout::ScalarSize(length), TdwsJSONNodeLayout::SCALAR_ALIGNMENT);
    char16_t* const characters = TdwsJSONNodeLayout::StartScalar(memory, kind, length, false);
    TdwsJSONNodeLayout::SetScalarLength(static_cast<TdwsJSONValue*>(memory), length);
    std::memcpy(characters, text.utf16(), length * sizeof(char16_t));
    return static_cast<const TdwsJSONValue*>(memory);
}

template <class TUnit>
const TdwsJSONValue* TdwsJSONParser<TUnit>::ReadStringValue()
{
    const TUnit* rawEnd = nullptr;
    const TUnit* const raw = ScanString(rawEnd);
    if (raw)
        return NewScalar(TdwsJSONValueKind::String, raw, rawEnd);
    if (FUnescaped.size() > UINT32_MAX)
        Fail(QStringLiteral("Value longer than %1 characters").arg(UINT32_MAX));
    return NewScalar(TdwsJSONValueKind::String, QStringView(FUnescaped));
}

// After the first character: the longest run of number characters,
// kept as written.
template <class TUnit>
const TdwsJSONValue* TdwsJSONParser<TUnit>::ReadNumber()
{
    const TUnit* const start = FPos - 1;
    // A lambda, not the function's address, so that the test is inlined.
    FPos = std::find_if_not(FPos, FEnd, [](TUnit c) { return IsNumberChar(c); });
    return NewScalar(TdwsJSONValueKind::Number, start, FPos);
}

// A member name and its ":", starting at the character c already read.
template <class TUnit>
void TdwsJSONParser<TUnit>::ReadMemberHeader(int c)
{
    if (c != u'"')
        FailAt("Invalid object pair name start character \"%1\"", c);
    const TUnit* rawEnd = nullptr;
    const TUnit* const raw = ScanString(rawEnd);
    c = NextSignificant();
    if (c != u':')
        FailAt("Invalid object pair name separator character \"%1\"", c);
    const std::uint32_t entry = raw ? InternName(raw, rawEnd) : InternDecodedName();
    FPairs.push_back({entry, FScratch.names[entry].name, nullptr});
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
    const TdwsJSONShape* shape = new (memory) TdwsJSONShape(names);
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

template <class TUnit>
TdwsJSONValue* TdwsJSONParser<TUnit>::NewContainer(const TOpenContainer& open, const TdwsJSONShape* shape,
                                                   std::span<const TdwsJSONValue* const> children)
{
    if (children.size() > static_cast<size_t>(INT_MAX))
        Fail(QStringLiteral("More than %1 members or elements").arg(INT_MAX));
    const bool root = FOpen.empty();
    const size_t narrowSize = TdwsJSONNodeLayout::ContainerSize(open.isObject, children.size(), false);
    // Narrow references need every child in the block the container goes to.
    const bool wide = root || open.blockNumber != FArena.BlockNumber() ||
                      !FArena.Fits(narrowSize, TdwsJSONNodeLayout::CONTAINER_ALIGNMENT);
    const size_t size = TdwsJSONNodeLayout::ContainerSize(open.isObject, children.size(), wide);
    void* memory = root ? TdwsJSONRoots::AllocateRoot(FArena, size)
                        : FArena.Allocate(size, TdwsJSONNodeLayout::CONTAINER_ALIGNMENT);
    TdwsJSONValue* container = TdwsJSONNodeLayout::WriteContainer(memory, shape, children, wide, root, open.isObject);
    if (root)
        FRootNode = container;
    return container;
}

// Clears the value of every member whose name comes again later in the
// object: the last one wins.
template <class TUnit>
void TdwsJSONParser<TUnit>::RemoveSupersededMembers(std::span<TPendingPair> pairs)
{
    if (pairs.size() <= SMALL_OBJECT) {
        for (size_t i = 0; i + 1 < pairs.size(); ++i) {
            for (size_t j = i + 1; j < pairs.size(); ++j) {
                if (pairs[i].entry == pairs[j].entry) {
                    pairs[i].value = nullptr;
                    break;
                }
            }
        }
        return;
    }
    // Larger objects mark each name with the object that used it last.
    if (++FScratch.objectsClosed == 0) {
        // The count went round: no name may look used by this object.
        for (TNameEntry& entry : FScratch.names)
            entry.lastObject = 0;
        FScratch.objectsClosed = 1;
    }
    const std::uint32_t object = FScratch.objectsClosed;
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
        TNameEntry& entry = FScratch.names[pair->entry];
        if (entry.lastObject == object)
            pair->value = nullptr;
        entry.lastObject = object;
    }
}

template <class TUnit>
const TdwsJSONValue* TdwsJSONParser<TUnit>::CloseObject()
{
    const TOpenContainer open = FOpen.back();
    FOpen.pop_back();
    const std::span<TPendingPair> pairs(FPairs.begin() + static_cast<std::ptrdiff_t>(open.firstChild), FPairs.end());
    RemoveSupersededMembers(pairs);
    std::vector<const TdwsJSONName*>& names = FScratch.shapeNames;
    names.clear();
    const size_t firstValue = FElements.size();
    std::uint32_t firstName = 0;
    for (const TPendingPair& pair : pairs) {
        if (pair.value) {
            if (names.empty())
                firstName = pair.entry;
            names.push_back(pair.name);
            FElements.push_back(pair.value);
        }
    }
    const TdwsJSONShape* shape = names.empty() ? nullptr : InternShape(names, FScratch.names[firstName]);
    const TdwsJSONValue* value = NewContainer(
        open, shape, std::span(FElements.begin() + static_cast<std::ptrdiff_t>(firstValue), FElements.end()));
    FElements.resize(firstValue);
    FPairs.resize(open.firstChild);
    return value;
}

template <class TUnit>
const TdwsJSONValue* TdwsJSONParser<TUnit>::CloseArray()
{
    const TOpenContainer open = FOpen.back();
    FOpen.pop_back();
    const TdwsJSONValue* value = NewContainer(
        open, nullptr, std::span(FElements.begin() + static_cast<std::ptrdiff_t>(open.firstChild), FElements.end()));
    FElements.resize(open.firstChild);
    return value;
}

// The root follows the data only it holds: a container is written there as
// it closes, a scalar is copied there at the end.
template <class TUnit>
std::unique_ptr<TdwsJSONValue> TdwsJSONParser<TUnit>::FinishRoot(const TdwsJSONValue* value)
{
    TdwsJSONValue* root = FRootNode;
    if (!root) {
        const QStringView text = static_cast<const TdwsJSONImmediate*>(value)->Text();
        const auto length = static_cast<std::size_t>(text.size());
        void* memory = TdwsJSONRoots::AllocateRoot(FArena, TdwsJSONNodeLayout::ScalarSize(length));
        std::copy_n(text.utf16(), text.size(), TdwsJSONNodeLayout::StartScalar(memory, value->Kind(), length, true));
        root = static_cast<TdwsJSONValue*>(memory);
        TdwsJSONNodeLayout::SetScalarLength(root, length);
    }
    const int endLine = static_cast<int>(CountLineFeeds(FBegin, FPos));
    new (TdwsJSONRoots::RootDataMemory(*root)) TdwsJSONRootData{std::move(FArena), FScratch.store, endLine};
    return std::unique_ptr<TdwsJSONValue>(root);
}

template <class TUnit>
std::unique_ptr<TdwsJSONValue> TdwsJSONParser<TUnit>::Parse()
{
    for (;;) {
        // A value is expected here: at the top, after a member's ":", or as
        // an array element.
        const TdwsJSONValue* value = nullptr;
        int c = NextSignificant();
        switch (c) {
        case u'{':
            FOpen.push_back({FPairs.size(), FArena.BlockNumber(), true});
            c = NextSignificant();
            if (c == u'}') {
                value = CloseObject();
                break;
            }
            ReadMemberHeader(c);
            continue;
        case u'[':
            FOpen.push_back({FElements.size(), FArena.BlockNumber(), false});
            continue;
        case u'"': value = ReadStringValue(); break;
        case u't':
            ExpectWord(TRUE_TEXT.mid(1));
            value = TdwsJSONNodeLayout::SharedWord(TdwsJSONNodeLayout::TRUE_REFERENCE);
            break;
        case u'f':
            ExpectWord(FALSE_TEXT.mid(1));
            value = TdwsJSONNodeLayout::SharedWord(TdwsJSONNodeLayout::FALSE_REFERENCE);
            break;
        case u'n':
            ExpectWord(NULL_TEXT.mid(1));
            value = TdwsJSONNodeLayout::SharedWord(TdwsJSONNodeLayout::NULL_REFERENCE);
            break;
        case u'I':
        case u'N':
        case u'O': value = ReadShellValue(); break;
        case u'-':
        case u'0': case u'1': case u'2': case u'3': case u'4':
        case u'5': case u'6': case u'7': case u'8': case u'9':
            value = ReadNumber();
            break;
        default:
            if (FOpen.empty()) {
                if (c == END_OF_TEXT)
                    return nullptr;
                FailAt("Invalid value start character \"%1\"", c);
            }
            if (FOpen.back().isObject && (c == u'}' || c == u']' || c == END_OF_TEXT))
                Fail(QStringLiteral("Missing element value"));
            if (!FOpen.back().isObject && (c == u'}' || c == END_OF_TEXT))
                FailAt("Invalid array termination character \"%1\"", c);
            if (c != u']')
                FailAt("Invalid value start character \"%1\"", c);
            // An empty array, or a comma before the closing bracket.
            value = CloseArray();
        }

        // A value is complete: hand it to its container, then see what
        // follows, closing containers until another value is expected.
        for (;;) {
            if (FOpen.empty())
                return FinishRoot(value);
            const bool inObject = FOpen.back().isObject;
            if (inObject)
                FPairs.back().value = value;
            else
                FElements.push_back(value);
            c = NextSignificant();
            if (c == u',') {
                if (inObject)
                    ReadMemberHeader(NextSignificant());
                break;
            }
            if (inObject && c == u'}')
                value = CloseObject();
            else if (!inObject && c == u']')
                value = CloseArray();
            else if (inObject)
                FailAt("Invalid object termination character \"%1\"", c);
            else
                FailAt("Invalid array termination character \"%1\"", c);
        }
    }
}

template class TdwsJSONParser<char16_t>;
template class TdwsJSONParser<char>;

}  // namespace quillmar
