#include "json/JsonParser.h"
#include "json/JsonParserState.h"

#include <algorithm>

// Reading the tokens of a JSON text: blanks and comments, strings with
// escapes, shell values, literal words; and the error positions. The hot
// paths of blanks and strings are inline in JsonParserState.h.

namespace quillmar {

namespace {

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

int TdwsJSONParser::NextSignificantAfterBlank()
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

void TdwsJSONParser::FailAt(const char* reason, int c) const
{
    Fail(QString::fromLatin1(reason).arg(CharText(c)));
}

// At the first backslash of a string, or at the end of an unterminated one.
QStringView TdwsJSONParser::ReadEscapedString(const char16_t* start)
{
    if (FPos == FEnd)
        Fail(QStringLiteral("Unterminated UnicodeString"));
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

}  // namespace quillmar
