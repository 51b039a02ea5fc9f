#include "json/JsonParser.h"
#include "json/JsonParserState.h"

#include <algorithm>
#include <climits>
#include <cstring>

// Building the tree: the value loop, numbers, member headers, containers
// opening and closing, and the duplicate-name rule.

namespace quillmar {

namespace {

constexpr QStringView TRUE_TEXT = u"true";
constexpr QStringView FALSE_TEXT = u"false";
constexpr QStringView NULL_TEXT = u"null";

// Objects up to this size look for duplicate names pair by pair.
constexpr size_t SMALL_OBJECT = 8;

template <class TUnit>
bool IsNumberChar(TUnit c)
{
    return (c >= TUnit('0') && c <= TUnit('9')) || c == TUnit('-') || c == TUnit('+') || c == TUnit('.') ||
           c == TUnit('e') || c == TUnit('E');
}

}  // namespace

template <class TUnit>
TdwsJSONParser<TUnit>::TdwsJSONParser(const TUnit* begin, const TUnit* end, TTextAfterValue after)
    // The tree takes about twice the text's units in bytes; the guess sizes
    // the first block, so that a record takes one.
    : FArena(static_cast<std::size_t>(end - begin) * 2 + 256),
      FBegin(begin),
      FEnd(end),
      FPos(begin),
      FAfterValue(after),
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
            if (FOpen.empty()) {
                std::unique_ptr<TdwsJSONValue> root = FinishRoot(value);
                if (FAfterValue == TTextAfterValue::Refused)
                    RefuseTextAfterValue();
                return root;
            }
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
