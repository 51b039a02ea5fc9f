/*
 * Reads a JSON file forward through one reused block buffer. Available and Refill keep a byte at
 * FPos, and the skip methods move FPos over blanks, comments, strings and whole values, appending
 * the bytes they pass to an optional copy. Refill is reached only when FPos equals FEnd, so
 * Offset() stays FBufferOffset + FPos across blocks. Line feeds of a block are counted before it
 * is overwritten, and those of the current block are counted only when Line() asks.
 * JsonTextPosition turns a byte offset into the parser's line and column text by decoding the file
 * up to that offset.
 */
#include "json/JsonByteScanner.h"

#include "foundation/CharsetUtil.h"
#include "foundation/Exceptions.h"
#include "json/JsonParser.h"
#include "json/JsonTextScan.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>

namespace quillmar {

namespace {

QString FileErrorText(const char* action, const QFile& file)
{
    return QStringLiteral("Cannot %1 file \"%2\". %3")
        .arg(QLatin1String(action), QDir::toNativeSeparators(file.fileName()), file.errorString());
}

bool IsBlank(char c)
{
    // Space, or the control bytes from tab (9) to carriage return (13), line feed included.
    return c == ' ' || (c >= 9 && c <= 13);
}

}  // namespace

void TJsonByteScanner::Open(const QString& fileName, qint64 offset)
{
    FFile.close();
    FFile.setFileName(fileName);
    if (!FFile.open(QIODevice::ReadOnly))
        throw EInOutError(FileErrorText("open", FFile));
    Seek(offset, 1);
}

void TJsonByteScanner::Seek(qint64 offset, qint64 line)
{
    if (!FFile.seek(offset))
        throw EInOutError(FileErrorText("read", FFile));
    FBufferOffset = offset;
    FPos = FEnd = 0;
    // Line() answers FLineFeeds + 1, so storing line - 1 makes the new position report the given
    // line; the emptied buffer makes the next read refill from there.
    FLineFeeds = line - 1;
    FLinesCounted = 0;
}

bool TJsonByteScanner::Refill(QByteArray* copy, qsizetype& copyFrom)
{
    // The copied bytes are the part of the value in this block not yet appended, and the block's
    // uncounted line feeds are added before its bytes are overwritten; copyFrom then restarts at 0
    // in the new block.
    if (copy)
        copy->append(FBuffer.constData() + copyFrom, FEnd - copyFrom);
    CountLinesTo(FEnd);
    FBufferOffset += FEnd;
    FBuffer.resize(BlockSize);
    const qint64 read = FFile.read(FBuffer.data(), BlockSize);
    if (read < 0)
        throw EInOutError(FileErrorText("read", FFile));
    FPos = 0;
    FEnd = static_cast<qsizetype>(read);
    FLinesCounted = 0;
    copyFrom = 0;
    return FEnd > 0;
}

bool TJsonByteScanner::Available()
{
    qsizetype unused = 0;
    return FPos < FEnd || Refill(nullptr, unused);
}

int TJsonByteScanner::Peek()
{
    return Available() ? static_cast<unsigned char>(FBuffer[FPos]) : END_OF_TEXT;
}

int TJsonByteScanner::PeekSignificant()
{
    while (Available()) {
        const char c = FBuffer[FPos];
        if (IsBlank(c)) {
            ++FPos;
        } else if (c == '/') {
            ++FPos;
            qsizetype unused = 0;
            SkipComment(nullptr, unused);
        } else {
            return static_cast<unsigned char>(c);
        }
    }
    return END_OF_TEXT;
}

template <class TStop>
void TJsonByteScanner::SkipUntil(TStop stop, QByteArray* copy, qsizetype& copyFrom)
{
    for (;;) {
        const char* const begin = FBuffer.constData();
        const char* const found = std::find_if(begin + FPos, begin + FEnd, stop);
        FPos = found - begin;
        // Ends at a stop byte, or at the end of the text with FPos equal to FEnd.
        if (FPos < FEnd || !Refill(copy, copyFrom))
            return;
    }
}

void TJsonByteScanner::SkipLine()
{
    qsizetype unused = 0;
    SkipUntil([](char c) { return c == '\r' || c == '\n'; }, nullptr, unused);
}

// After a "/", as the parser reads comments: "//" up to and including the
// next CR or LF, "/*" up to "*/", and any other character is dropped with
// the "/".
void TJsonByteScanner::SkipComment(QByteArray* copy, qsizetype& copyFrom)
{
    if (FPos == FEnd && !Refill(copy, copyFrom))
        return;
    const char kind = FBuffer[FPos++];
    if (kind == '/') {
        SkipUntil([](char c) { return c == '\r' || c == '\n'; }, copy, copyFrom);
        // Only one byte of a CR LF pair is consumed; the LF left behind is a blank to the next
        // skip.
        if (FPos < FEnd)
            ++FPos;
    } else if (kind == '*') {
        for (;;) {
            SkipUntil([](char c) { return c == '*'; }, copy, copyFrom);
            if (FPos == FEnd)
                return;
            ++FPos;
            if (FPos == FEnd && !Refill(copy, copyFrom))
                return;
            if (FBuffer[FPos] == '/') {
                ++FPos;
                return;
            }
        }
    }
}

// After the opening quote: up to and including the closing one.
void TJsonByteScanner::SkipString(QByteArray* copy, qsizetype& copyFrom)
{
    for (;;) {
        const char* const begin = FBuffer.constData();
        const char* const found = FindQuoteOrBackslash(begin + FPos, begin + FEnd);
        FPos = found - begin;
        if (FPos == FEnd) {
            if (!Refill(copy, copyFrom))
                return;
            continue;
        }
        ++FPos;
        if (*found == '"')
            return;
        // The escaped character, whatever it is, cannot end the string.
        if (FPos == FEnd && !Refill(copy, copyFrom))
            return;
        ++FPos;
    }
}

bool TJsonByteScanner::ReadString(QString& text)
{
    QByteArray raw;
    // The copy starts at the opening quote, so raw holds both quotes: for "ab" it is four bytes
    // and the text is the two between them.
    qsizetype copyFrom = FPos;
    ++FPos;
    SkipString(&raw, copyFrom);
    raw.append(FBuffer.constData() + copyFrom, FPos - copyFrom);
    // Without a closing quote byte, the end of the text came inside the string; an escape the
    // parser rejects also answers false below.
    if (raw.size() < 2 || !raw.endsWith('"'))
        return false;
    if (!raw.contains('\\')) {
        text = QString::fromUtf8(raw.constData() + 1, raw.size() - 2);
        return true;
    }
    // Escapes decode as the parser decodes them.
    try {
        text = ParseString(QString::fromUtf8(raw))->AsString();
    } catch (const EdwsJSONParseError&) {
        return false;
    }
    return true;
}

void TJsonByteScanner::ScanValue(QByteArray* copy)
{
    qsizetype copyFrom = FPos;
    int depth = 0;
    bool closed = false;
    while (!closed && (FPos < FEnd || Refill(copy, copyFrom))) {
        const char c = FBuffer[FPos];
        // A "," or a closer at depth 0 belongs to the enclosing container and is left unconsumed,
        // so for "12," the value is "12". In {"a":[1]}, the "}" that brings depth back to 0 is
        // consumed and ends the value.
        if (depth == 0 && (c == ',' || c == ']' || c == '}'))
            break;
        ++FPos;
        switch (c) {
        case '"': SkipString(copy, copyFrom); break;
        case '{':
        case '[': ++depth; break;
        case '}':
        case ']': closed = --depth == 0; break;
        case '/': SkipComment(copy, copyFrom); break;
        // Shell values such as ISODate(...) run, as the parser reads them,
        // up to the next "," or "}", whatever they hold.
        case 'I':
        case 'N':
        case 'O': SkipUntil([](char b) { return b == ',' || b == '}'; }, copy, copyFrom); break;
        default: break;
        }
    }
    if (copy)
        copy->append(FBuffer.constData() + copyFrom, FPos - copyFrom);
}

void TJsonByteScanner::CountLinesTo(qsizetype pos)
{
    // FLinesCounted marks how far into the buffer line feeds are counted, so repeated Line() calls
    // scan each byte once.
    if (pos <= FLinesCounted)
        return;
    const char* const begin = FBuffer.constData();
    FLineFeeds += static_cast<qint64>(CountLineFeeds(begin + FLinesCounted, begin + pos));
    FLinesCounted = pos;
}

qint64 TJsonByteScanner::Line()
{
    CountLinesTo(FPos);
    return FLineFeeds + 1;
}

QString JsonTextPosition(const QString& fileName, qint64 byteOffset)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(FileErrorText("open", file));
    // The mark's bytes are skipped, but byteOffset still counts from the file's first byte.
    qint64 start = file.peek(3) == BOM_UTF8 ? BOM_UTF8.size() : 0;
    if (!file.seek(start))
        throw EInOutError(FileErrorText("read", file));
    // The decoder holds a UTF-8 sequence split across two blocks until its last byte arrives.
    QStringDecoder decoder(QStringConverter::Utf8);
    qint64 units = 0;
    qint64 lineFeeds = 0;
    qint64 unitsSinceLineFeed = 0;
    while (start < byteOffset) {
        const QByteArray bytes = file.read(std::min<qint64>(TJsonByteScanner::BlockSize, byteOffset - start));
        if (bytes.isEmpty())
            break;
        start += bytes.size();
        const QString text = decoder.decode(bytes);
        units += text.size();
        const qsizetype lastLineFeed = text.lastIndexOf(u'\n');
        if (lastLineFeed >= 0) {
            lineFeeds += text.count(u'\n');
            // Units after this block's last line feed; without one, the block's units add to those
            // since the previous line feed.
            unitsSinceLineFeed = text.size() - lastLineFeed - 1;
        } else {
            unitsSinceLineFeed += text.size();
        }
    }
    if (lineFeeds == 0)
        return QStringLiteral("line 1, col %1").arg(units);
    return QStringLiteral("line %1, col %2 (offset %3)").arg(lineFeeds + 1).arg(unitsSinceLineFeed + 1).arg(units);
}

}  // namespace quillmar
