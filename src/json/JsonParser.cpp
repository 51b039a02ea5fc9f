#include "json/JsonParser.h"

#include "json/JsonDocument.h"
#include "json/JsonTextScan.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <vector>

namespace quillmar {

namespace {

constexpr int END_OF_TEXT = -1;

constexpr QStringView TRUE_TEXT = u"true";
constexpr QStringView FALSE_TEXT = u"false";
constexpr QStringView NULL_TEXT = u"null";

// Objects up to this size look for duplicate names pair by pair; larger
// ones through a hash table.
constexpr size_t SMALL_OBJECT = 8;

// How a character appears in a message: its code below 32 (0 for the end
// of the text), itself below 128, else U+XXXX.
QString CharText(int c)
{
    if (c < 32)
        return QString::number(std::max(c, 0));
    if (c < 128)
        return QString(QChar(c));
    return QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, u'0');
}

bool IsNumberChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'e' || c == u'E';
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

}  // namespace

// Builds the tree of one text without recursion, so any nesting depth
// parses: open containers sit on a stack, their members and elements on
// shared scratch stacks until the container closes and moves them, sized
// exactly, into the document's arena.
class TdwsJSONParser {
public:
    explicit TdwsJSONParser(const QString& text);
    std::unique_ptr<TdwsJSONValue> Parse();

private:
    struct TOpenContainer {
        TdwsJSONValue* container;
        size_t firstChild;  // in FPairs or FElements
        bool isObject;
    };

    int NextSignificant();
    void SkipComment();
    QStringView ReadString();
    QStringView ReadEscapedString(const char16_t* start);
    void ReadEscape();
    QStringView ReadNumber();
    QStringView ReadShellValue();
    void ExpectWord(QStringView rest);
    void ReadMemberHeader(int c);

    template <class TValue, class... TArgs>
    TValue* NewValue(TArgs&&... args);
    const TdwsJSONValue* NewImmediate(TdwsJSONValueKind kind, QStringView text);
    const TdwsJSONValue* CloseObject();
    const TdwsJSONValue* CloseArray();
    void RemoveDuplicateNames(std::span<TdwsJSONPair> pairs);

    [[noreturn]] void Fail(const QString& reason) const;
    [[noreturn]] void FailAt(const char* reason, int c) const { Fail(QString::fromLatin1(reason).arg(CharText(c))); }

    std::unique_ptr<TdwsJSONDocument> FDocument;
    const char16_t* const FBegin;
    const char16_t* const FEnd;
    const char16_t* FPos;

    std::unique_ptr<TdwsJSONValue> FRoot;
    TdwsJSONRootData* FRootData = nullptr;

    std::vector<TOpenContainer> FOpen;
    std::vector<TdwsJSONPair> FPairs;
    std::vector<const TdwsJSONValue*> FElements;
    std::vector<std::uint32_t> FNameSlots;
    std::u16string FUnescaped;
};

TdwsJSONParser::TdwsJSONParser(const QString& text)
    : FDocument(std::make_unique<TdwsJSONDocument>(text)),
      FBegin(FDocument->TextBegin()),
      FEnd(FDocument->TextEnd()),
      FPos(FBegin)
{
}

void TdwsJSONParser::Fail(const QString& reason) const
{
    const qsizetype offset = FPos - FBegin;
    const auto lastLineFeed = std::find(std::make_reverse_iterator(FPos), std::make_reverse_iterator(FBegin), u'\n');
    QString position;
    if (lastLineFeed.base() == FBegin) {
        position = QStringLiteral("line 1, col %1").arg(offset);
    } else {
        const qsizetype line = std::count(FBegin, FPos, u'\n') + 1;
        const qsizetype column = FPos - (lastLineFeed.base() - 1);
        position = QStringLiteral("line %1, col %2 (offset %3)").arg(line).arg(column).arg(offset);
    }
    throw EdwsJSONParseError(QStringLiteral("%1, at %2").arg(reason, position));
}

// The next character that is neither blank nor part of a comment, consumed;
// END_OF_TEXT (nothing consumed) at the end.
int TdwsJSONParser::NextSignificant()
{
    while (FPos != FEnd) {
        const char16_t c = *FPos++;
        if (c == u' ' || (c >= 9 && c <= 13))
            continue;
        if (c != u'/')
            return c;
        SkipComment();
    }
    return END_OF_TEXT;
}

// After a "/": a line comment ends with its line (CR or LF), a block
// comment after "*/"; a "/" before anything else is dropped with it.
void TdwsJSONParser::SkipComment()
{
    if (FPos == FEnd)
        return;
    const char16_t kind = *FPos++;
    if (kind == u'/') {
        FPos = std::find_if(FPos, FEnd, [](char16_t c) { return c == u'\r' || c == u'\n'; });
        if (FPos != FEnd)
            ++FPos;
    } else if (kind == u'*') {
        const QStringView rest(FPos, FEnd);
        const qsizetype close = rest.indexOf(u"*/");
        FPos = close < 0 ? FEnd : FPos + close + 2;
    }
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

const TdwsJSONValue* TdwsJSONParser::NewImmediate(TdwsJSONValueKind kind, QStringView text)
{
    return NewValue<TdwsJSONImmediate>(kind, text);
}

// After the opening quote; answers the text, the closing quote consumed.
QStringView TdwsJSONParser::ReadString()
{
    const char16_t* const start = FPos;
    FPos = FindQuoteOrBackslash(FPos, FEnd);
    if (FPos == FEnd)
        Fail(QStringLiteral("Unterminated UnicodeString"));
    if (*FPos == u'\\')
        return ReadEscapedString(start);
    return QStringView(start, FPos++);
}

QStringView TdwsJSONParser::ReadEscapedString(const char16_t* start)
{
    FUnescaped.assign(start, FPos);
    while (*FPos == u'\\') {
        ++FPos;
        ReadEscape();
        const char16_t* const run = FPos;
        FPos = FindQuoteOrBackslash(FPos, FEnd);
        if (FPos == FEnd)
            Fail(QStringLiteral("Unterminated UnicodeString"));
        FUnescaped.append(run, FPos);
    }
    ++FPos;
    return FDocument->Store(FUnescaped);
}

// After a backslash: appends the character the escape stands for.
void TdwsJSONParser::ReadEscape()
{
    if (FPos == FEnd)
        Fail(QStringLiteral("Unterminated UnicodeString"));
    const char16_t c = *FPos++;
    switch (c) {
    case u'"':
    case u'\\':
    case u'/':
    case u'\'': FUnescaped.push_back(c); return;
    case u'b': FUnescaped.push_back(u'\b'); return;
    case u'f': FUnescaped.push_back(u'\f'); return;
    case u'n': FUnescaped.push_back(u'\n'); return;
    case u'r': FUnescaped.push_back(u'\r'); return;
    case u't': FUnescaped.push_back(u'\t'); return;
    case u'u': {
        char16_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            if (FPos == FEnd)
                Fail(QStringLiteral("Unterminated UnicodeString"));
            const char16_t digit = *FPos++;
            const int value = HexDigit(digit);
            if (value < 0)
                FailAt("Invalid unicode hex character \"%1\"", digit);
            unit = static_cast<char16_t>((unit << 4) | value);
        }
        FUnescaped.push_back(unit);
        return;
    }
    default: FailAt("Invalid character \"%1\" after escape", c);
    }
}

// After the first character: the longest run of number characters,
// kept as written.
QStringView TdwsJSONParser::ReadNumber()
{
    const char16_t* const start = FPos - 1;
    FPos = std::find_if_not(FPos, FEnd, IsNumberChar);
    return QStringView(start, FPos);
}

// ISODate(...), NumberLong(...) and the like: the raw text up to the next
// "," or "}".
QStringView TdwsJSONParser::ReadShellValue()
{
    const char16_t* const start = FPos - 1;
    FPos = std::find_if(FPos, FEnd, [](char16_t c) { return c == u',' || c == u'}'; });
    return QStringView(start, FPos);
}

// After the first letter of true, false or null.
void TdwsJSONParser::ExpectWord(QStringView rest)
{
    for (const QChar expected : rest) {
        if (FPos == FEnd)
            Fail(QStringLiteral("Invalid immediate value"));
        if (*FPos++ != expected.unicode())
            Fail(QStringLiteral("Invalid immediate value"));
    }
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
    object->FPairs = FDocument->Store<TdwsJSONPair>(std::span(pairs.begin(), kept));
    FPairs.erase(FPairs.begin() + static_cast<std::ptrdiff_t>(open.firstChild), FPairs.end());
    return object;
}

const TdwsJSONValue* TdwsJSONParser::CloseArray()
{
    const TOpenContainer open = FOpen.back();
    FOpen.pop_back();
    auto* array = static_cast<TdwsJSONArray*>(open.container);
    array->FElements = FDocument->Store<const TdwsJSONValue*>(
        std::span(FElements.begin() + static_cast<std::ptrdiff_t>(open.firstChild), FElements.end()));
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
                FRootData->FEndLine = static_cast<int>(std::count(FBegin, FPos, u'\n'));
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

std::unique_ptr<TdwsJSONValue> ParseString(const QString& text)
{
    return TdwsJSONParser(text).Parse();
}

std::unique_ptr<TdwsJSONValue> ParseString(QStringView text)
{
    return ParseString(text.toString());
}

namespace {

QString DecodeByByteOrderMark(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    const auto decodeUtf16 = [&bytes](QStringConverter::Encoding encoding) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Default);
        return QString(decoder.decode(QByteArrayView(bytes).sliced(2)));
    };
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(QStringConverter::Utf16BE);
    return QString::fromUtf8(bytes);
}

}  // namespace

std::unique_ptr<TdwsJSONValue> ParseFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return nullptr;
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    return ParseString(DecodeByByteOrderMark(bytes));
}

}  // namespace quillmar
