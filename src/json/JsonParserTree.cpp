#include "json/JsonParser.h"
#include "json/JsonParserState.h"

#include <algorithm>
#include <bit>

// Building the tree: the value loop, member names and numbers, containers
// opening and closing, the duplicate-name rule, and the per-thread working
// lists.

namespace quillmar {

namespace {

constexpr QStringView TRUE_TEXT = u"true";
constexpr QStringView FALSE_TEXT = u"false";
constexpr QStringView NULL_TEXT = u"null";

// Objects up to this size look for duplicate names pair by pair; larger
// ones through a hash table.
constexpr size_t SMALL_OBJECT = 8;

bool IsNumberChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'e' || c == u'E';
}

}  // namespace

TdwsJSONParser::TScratch& TdwsJSONParser::ThreadScratch()
{
    thread_local TScratch scratch;
    return scratch;
}

void TdwsJSONParser::TScratch::Clear()
{
    open.clear();
    pairs.clear();
    elements.clear();
}

// Lists grown by one huge document are not kept for the rest of the run.
void TdwsJSONParser::TScratch::ReleaseLarge()
{
    constexpr size_t LARGE = 65536;
    const auto release = [](auto& list) {
        if (list.capacity() > LARGE)
            std::remove_reference_t<decltype(list)>().swap(list);
    };
    release(open);
    release(pairs);
    release(elements);
    release(nameSlots);
    release(unescaped);
}

TdwsJSONParser::TdwsJSONParser(const QString& text)
    : FDocument(std::make_unique<TdwsJSONDocument>(text)),
      FBegin(FDocument->TextBegin()),
      FEnd(FDocument->TextEnd()),
      FPos(FBegin),
      FScratch(ThreadScratch()),
      FOpen(FScratch.open),
      FPairs(FScratch.pairs),
      FElements(FScratch.elements),
      FNameSlots(FScratch.nameSlots),
      FUnescaped(FScratch.unescaped)
{
    FScratch.Clear();
}

TdwsJSONParser::~TdwsJSONParser()
{
    FScratch.ReleaseLarge();
}

template <class TValue, class... TArgs>
TValue* TdwsJSONParser::NewValue(TArgs&&... args)
{
    if (FOpen.empty()) {
        auto root = std::make_unique<TdwsJSONRoot<TValue>>(TdwsJSONBuildKey(), nullptr, std::forward<TArgs>(args)...);
        TValue* value = root.get();
        FRootData = &root->FData;
        FRoot = std::move(root);
        return value;
    }
    return FDocument->Allocator().new_object<TValue>(TdwsJSONBuildKey(), FOpen.back().container,
                                                     std::forward<TArgs>(args)...);
}

// A member name and its ":", starting at the character c already read.
void TdwsJSONParser::ReadMemberHeader(int c)
{
    if (c != u'"')
        FailAt("Invalid object pair name start character \"%1\"", c);
    const QStringView name = ReadString();
    c = NextSignificant();
    if (c != u':')
        FailAt("Invalid object pair name separator character \"%1\"", c);
    FPairs.emplace_back(name, TdwsJSONPair::HashOf(name), nullptr);
}

// After the first character: the longest run of number characters,
// kept as written.
QStringView TdwsJSONParser::ReadNumber()
{
    const char16_t* const start = FPos - 1;
    FPos = std::find_if_not(FPos, FEnd, IsNumberChar);
    return QStringView(start, FPos);
}

const TdwsJSONValue* TdwsJSONParser::NewImmediate(TdwsJSONValueKind kind, QStringView text)
{
    return NewValue<TdwsJSONImmediate>(kind, text);
}

// Marks every member that a later one of the same name supersedes by
// clearing its value.
void TdwsJSONParser::RemoveDuplicateNames(std::span<TdwsJSONPair> pairs)
{
    const auto sameName = [](const TdwsJSONPair& a, const TdwsJSONPair& b) {
        return a.FHash == b.FHash && a.Name() == b.Name();
    };
    if (pairs.size() <= SMALL_OBJECT) {
        for (size_t i = 0; i + 1 < pairs.size(); ++i) {
            for (size_t j = i + 1; j < pairs.size(); ++j) {
                if (sameName(pairs[i], pairs[j])) {
                    pairs[i].FValue = nullptr;
                    break;
                }
            }
        }
        return;
    }
    constexpr std::uint32_t EMPTY = UINT32_MAX;
    const size_t mask = std::bit_ceil(pairs.size() * 2) - 1;
    FNameSlots.assign(mask + 1, EMPTY);
    for (size_t i = pairs.size(); i-- > 0;) {
        size_t slot = pairs[i].FHash & mask;
        for (; FNameSlots[slot] != EMPTY; slot = (slot + 1) & mask) {
            if (sameName(pairs[i], pairs[FNameSlots[slot]])) {
                pairs[i].FValue = nullptr;
                break;
            }
        }
        if (pairs[i].FValue)
            FNameSlots[slot] = static_cast<std::uint32_t>(i);
    }
}

const TdwsJSONValue* TdwsJSONParser::CloseObject()
{
    const TOpenContainer open = FOpen.back();
    FOpen.pop_back();
    const std::span<TdwsJSONPair> pairs(FPairs.begin() + static_cast<std::ptrdiff_t>(open.firstChild), FPairs.end());
    RemoveDuplicateNames(pairs);
    const auto kept = std::remove_if(pairs.begin(), pairs.end(), [](const TdwsJSONPair& p) { return !p.FValue; });
    auto* object = static_cast<TdwsJSONObject*>(open.container);
    const std::span<const TdwsJSONPair> stored = FDocument->Store<TdwsJSONPair>(std::span(pairs.begin(), kept));
    object->FPairs = stored.data();
    object->FCount = static_cast<std::uint32_t>(stored.size());
    FPairs.erase(FPairs.begin() + static_cast<std::ptrdiff_t>(open.firstChild), FPairs.end());
    return object;
}

const TdwsJSONValue* TdwsJSONParser::CloseArray()
{
    const TOpenContainer open = FOpen.back();
    FOpen.pop_back();
    auto* array = static_cast<TdwsJSONArray*>(open.container);
    const std::span<const TdwsJSONValue* const> stored = FDocument->Store<const TdwsJSONValue*>(
        std::span(FElements.begin() + static_cast<std::ptrdiff_t>(open.firstChild), FElements.end()));
    array->FElements = stored.data();
    array->FCount = static_cast<std::uint32_t>(stored.size());
    FElements.resize(open.firstChild);
    return array;
}

std::unique_ptr<TdwsJSONValue> TdwsJSONParser::Parse()
{
    for (;;) {
        // A value is expected here: at the top, after a member's ":", or as
        // an array element.
        const TdwsJSONValue* value = nullptr;
        int c = NextSignificant();
        switch (c) {
        case u'{': {
            auto* object = NewValue<TdwsJSONObject>();
            c = NextSignificant();
            if (c == u'}') {
                value = object;
                break;
            }
            FOpen.push_back({object, FPairs.size(), true});
            ReadMemberHeader(c);
            continue;
        }
        case u'[':
            FOpen.push_back({NewValue<TdwsJSONArray>(), FElements.size(), false});
            continue;
        case u'"': value = NewImmediate(TdwsJSONValueKind::String, ReadString()); break;
        case u't':
            ExpectWord(TRUE_TEXT.mid(1));
            value = NewImmediate(TdwsJSONValueKind::Boolean, TRUE_TEXT);
            break;
        case u'f':
            ExpectWord(FALSE_TEXT.mid(1));
            value = NewImmediate(TdwsJSONValueKind::Boolean, FALSE_TEXT);
            break;
        case u'n':
            ExpectWord(NULL_TEXT.mid(1));
            value = NewImmediate(TdwsJSONValueKind::Null, NULL_TEXT);
            break;
        case u'I':
        case u'N':
        case u'O': value = NewImmediate(TdwsJSONValueKind::String, ReadShellValue()); break;
        case u'-':
        case u'0': case u'1': case u'2': case u'3': case u'4':
        case u'5': case u'6': case u'7': case u'8': case u'9':
            value = NewImmediate(TdwsJSONValueKind::Number, ReadNumber());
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
                FRootData->FDocument = std::move(FDocument);
                FRootData->FEndLine = static_cast<int>(CountLineFeeds(FBegin, FPos));
                return std::move(FRoot);
            }
            const bool inObject = FOpen.back().isObject;
            if (inObject)
                FPairs.back().FValue = value;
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

}  // namespace quillmar
