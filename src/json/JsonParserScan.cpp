#include "json/JsonParser.h"
#include "json/JsonParserState.h"

#include <algorithm>

// Reading the tokens of a JSON text: blanks and comments, strings with
// escapes, shell values, literal words; and the error positions. The hot
// paths of blanks and strings are inline in JsonParserState.h.

namespace quillmar {

namespace {

int HexDigit(int c)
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

QString ParseErrorCharText(int c)
{
    if (c < 32)
        return QString::number(std::max(c, 0));
    if (c < 128)
        return QString(QChar(c));
    return QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, u'0');
}

template <class TUnit>
void TdwsJSONParser<TUnit>::Fail(const QString& reason) const
{
    const qsizetype offset = FPos - FBegin;
    const auto lastLineFeed = std::find(std::make_reverse_iterator(FPos), std::make_reverse_iterator(FBegin), TUnit('\n'));
    QString position;
    if (lastLineFeed.base() == FBegin) {
        position = QStringLiteral("line 1, col %1").arg(offset);
    } else {
        const qsizetype line = static_cast<qsizetype>(CountLineFeeds(FBegin, FPos)) + 1;
        const qsizetype column = FPos - (lastLineFeed.base() - 1);
        position = QStringLiteral("line %1, col %2 (offset %3)").arg(line).arg(column).arg(offset);
    }
    throw EdwsJSONParseError(QStringLiteral("%1, at %2").arg(reason, position));
}

template <class TUnit>
int TdwsJSONParser<TUnit>::NextSignificantAfterBlank()
{
    while (FPos != FEnd) {
        const int c = CodeOf(*FPos++);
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
template <class TUnit>
void TdwsJSONParser<TUnit>::SkipComment()
{
    if (FPos == FEnd)
        return;
    const TUnit kind = *FPos++;
    if (kind == TUnit('/')) {
        FPos = std::find_if(FPos, FEnd, [](TUnit c) { return c == TUnit('\r') || c == TUnit('\n'); });
        if (FPos != FEnd)
            ++FPos;
    } else if (kind == TUnit('*')) {
        const TUnit close[] = {TUnit('*'), TUnit('/')};
        const TUnit* const found = std::search(FPos, FEnd, std::begin(close), std::end(close));
        FPos = found == FEnd ? FEnd : found + 2;
    }
}

template <class TUnit>
void TdwsJSONParser<TUnit>::RefuseTextAfterValue()
{
    for (;;) {
        const int c = NextSignificant();
        if (c == END_OF_TEXT)
            return;
        // A comma after a record ("},") separates, it holds nothing.
        if (c == u',')
            continue;
        if (c != u'#') {
            --FPos;
            Fail(TextAfterValueReason);
        }
        FPos = std::find_if(FPos, FEnd, [](TUnit unit) { return unit == TUnit('\r') || unit == TUnit('\n'); });
    }
}

template <class TUnit>
void TdwsJSONParser<TUnit>::FailAt(const char* reason, int c) const
{
    Fail(QString::fromLatin1(reason).arg(ParseErrorCharText(c)));
}

// At the first backslash of a string (its text so far in FUnescaped), or
// at the end of an unterminated one: decodes the rest and consumes the
// closing quote.
template <class TUnit>
void TdwsJSONParser<TUnit>::ReadEscapedRest()
{
    if (FPos == FEnd)
        Fail(QStringLiteral("Unterminated UnicodeString"));
    while (*FPos == TUnit('\\')) {
        ++FPos;
        ReadEscape();
        const TUnit* const run = FPos;
        FPos = FindQuoteOrBackslash(FPos, FEnd);
        if (FPos == FEnd)
            Fail(QStringLiteral("Unterminated UnicodeString"));
        AppendDecoded(run, FPos, FUnescaped);
    }
    ++FPos;
}

// After a backslash: appends the character the escape stands for.
template <class TUnit>
void TdwsJSONParser<TUnit>::ReadEscape()
{
    if (FPos == FEnd)
        Fail(QStringLiteral("Unterminated UnicodeString"));
    const int c = CodeOf(*FPos++);
    switch (c) {
    case u'"':
    case u'\\':
    case u'/':
    case u'\'': FUnescaped.push_back(static_cast<char16_t>(c)); return;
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
            const int digit = CodeOf(*FPos++);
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

// ISODate(...), NumberLong(...) and the like: the raw text up to the next
// "," or "}".
template <class TUnit>
const TdwsJSONValue* TdwsJSONParser<TUnit>::ReadShellValue()
{
    const TUnit* const start = FPos - 1;
    FPos = std::find_if(FPos, FEnd, [](TUnit c) { return c == TUnit(',') || c == TUnit('}'); });
    return NewScalar(TdwsJSONValueKind::String, start, FPos);
}

// After the first letter of true, false or null.
template <class TUnit>
void TdwsJSONParser<TUnit>::ExpectWord(QStringView rest)
{
    for (const QChar expected : rest) {
        if (FPos == FEnd)
            Fail(QStringLiteral("Invalid immediate value"));
        if (CodeOf(*FPos++) != expected.unicode())
            Fail(QStringLiteral("Invalid immediate value"));
    }
}

// The parser reads decoded text and UTF-8 bytes.
#define QUILLMAR_JSON_SCAN_FOR(TUnit)                                                \
    template void TdwsJSONParser<TUnit>::Fail(const QString&) const;                 \
    template void TdwsJSONParser<TUnit>::FailAt(const char*, int) const;             \
    template int TdwsJSONParser<TUnit>::NextSignificantAfterBlank();                 \
    template void TdwsJSONParser<TUnit>::RefuseTextAfterValue();                     \
    template void TdwsJSONParser<TUnit>::SkipComment();                              \
    template void TdwsJSONParser<TUnit>::ReadEscapedRest();                          \
    template void TdwsJSONParser<TUnit>::ReadEscape();                               \
    template const TdwsJSONValue* TdwsJSONParser<TUnit>::ReadShellValue();           \
    template void TdwsJSONParser<TUnit>::ExpectWord(QStringView);
QUILLMAR_JSON_SCAN_FOR(char16_t)
QUILLMAR_JSON_SCAN_FOR(char)
#undef QUILLMAR_JSON_SCAN_FOR

}  // namespace quillmar
