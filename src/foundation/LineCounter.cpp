#include "foundation/LineCounter.h"

#include "foundation/CharsetUtil.h"
#include "foundation/FileUtil.h"

#include <QFile>

#include <cstring>

namespace quillmar {

namespace {

enum class TLineBreakUnit { Byte, Utf16LE, Utf16BE };

// Counts LF bytes, or LF code units at even offsets, in one chunk. Chunks
// have even sizes and start at even file offsets, so a 2-byte unit never
// straddles two chunks.
qint64 CountLineBreaks(const char* data, qint64 size, TLineBreakUnit unit)
{
    qint64 count = 0;
    const char* end = data + size;
    for (const char* p = data; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!p)
            break;
        const qint64 offset = p - data;
        switch (unit) {
        case TLineBreakUnit::Byte:
            ++count;
            break;
        case TLineBreakUnit::Utf16LE:
            if (offset % 2 == 0 && offset + 1 < size && p[1] == 0)
                ++count;
            break;
        case TLineBreakUnit::Utf16BE:
            if (offset % 2 == 1 && p[-1] == 0)
                ++count;
            break;
        }
    }
    return count;
}

// One more line for a last line that has no line break, judged by the
// file's last bytes wherever the chunks happened to end.
qint64 LastLineWithoutBreak(TLineBreakUnit unit, qint64 total, char beforeLast, char last)
{
    switch (unit) {
    case TLineBreakUnit::Utf16LE:
        return (total >= 2 && beforeLast == '\n' && last == 0) ? 0 : 1;
    case TLineBreakUnit::Utf16BE:
        return (total >= 2 && beforeLast == 0 && last == '\n') ? 0 : 1;
    case TLineBreakUnit::Byte:
        break;
    }
    if (last == '\n')
        return 0;
    if (total == 1 || beforeLast == '\n')
        return last == 0 ? 0 : 1;
    return 1;
}

bool IsLineBreak(char byte)
{
    return byte == '\n' || byte == '\r';
}

// Counts the units "{" that start a line, chunk by chunk. A unit's low
// byte holds the character; the chunks start at even offsets.
class TBraceLineCounter {
public:
    TBraceLineCounter(TLineBreakUnit unit, qsizetype bomSize) : FUnit(unit), FBomSize(bomSize) {}

    void Count(const char* data, qint64 size, qint64 offset)
    {
        const qint64 unitSize = FUnit == TLineBreakUnit::Byte ? 1 : 2;
        // Where the character byte of a unit lies within it.
        const qint64 low = FUnit == TLineBreakUnit::Utf16BE ? 1 : 0;
        const char* const end = data + size;
        for (const char* p = data; p < end; ++p) {
            p = static_cast<const char*>(std::memchr(p, '{', static_cast<size_t>(end - p)));
            if (!p)
                break;
            const qint64 at = p - data;
            if (unitSize == 2 && (at % 2 != low || HighByte(data, size, at - low) != 0))
                continue;
            const qint64 unitStart = at - low;
            if (offset + unitStart == FBomSize || PreviousIsLineBreak(data, unitStart, low))
                ++FLines;
        }
        if (size >= unitSize)
            FLastWasBreak = IsLineBreak(data[size - unitSize + low]) && (unitSize == 1 || HighByte(data, size, size - 2) == 0);
    }

    qint64 Lines() const { return FLines; }

private:
    char HighByte(const char* data, qint64 size, qint64 unitStart) const
    {
        const qint64 high = unitStart + (FUnit == TLineBreakUnit::Utf16BE ? 0 : 1);
        return high < size ? data[high] : char(1);
    }

    bool PreviousIsLineBreak(const char* data, qint64 unitStart, qint64 low) const
    {
        if (FUnit == TLineBreakUnit::Byte)
            return unitStart == 0 ? FLastWasBreak : IsLineBreak(data[unitStart - 1]);
        if (unitStart == 0)
            return FLastWasBreak;
        const qint64 previous = unitStart - 2;
        return IsLineBreak(data[previous + low]) && data[previous + 1 - low] == 0;
    }

    TLineBreakUnit FUnit;
    qint64 FBomSize;
    bool FLastWasBreak = false;
    qint64 FLines = 0;
};

}  // namespace

TTxtFileLineCounter::TTxtFileLineCounter(QString fileName, qint64 chunkSize)
    : FFileName(std::move(fileName)),
      // Even, so that UTF-16 units stay within one chunk.
      FChunkSize(qMax<qint64>(2, chunkSize & ~qint64(1)))
{
}

TLineCounts TTxtFileLineCounter::Counts() const
{
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        return TLineCounts();
    const QString encoding = DetectEncoding(FFileName);
    const TLineBreakUnit unit = encoding == ENCODING_UNICODE ? TLineBreakUnit::Utf16LE
        : encoding == ENCODING_UNICODE_BIG_ENDIAN ? TLineBreakUnit::Utf16BE
        : TLineBreakUnit::Byte;

    const qint64 bufferSize = qMin(FChunkSize, qMax<qint64>(2, file.size() + file.size() % 2));
    QByteArray buffer(bufferSize, Qt::Uninitialized);
    TBraceLineCounter braces(unit, BomOf(file.peek(3)).size());
    qint64 lineBreaks = 0;
    qint64 total = 0;
    char last = 0;
    char beforeLast = 0;
    for (qint64 read; (read = file.read(buffer.data(), bufferSize)) > 0;) {
        lineBreaks += CountLineBreaks(buffer.constData(), read, unit);
        braces.Count(buffer.constData(), read, total);
        total += read;
        beforeLast = read >= 2 ? buffer[read - 2] : last;
        last = buffer[read - 1];
    }
    if (total == 0)
        return TLineCounts();
    return TLineCounts{lineBreaks + LastLineWithoutBreak(unit, total, beforeLast, last), braces.Lines()};
}

qint64 TFileLineCountCache::GetLineCount(const QString& fileName)
{
    return GetCounts(fileName).Lines;
}

TLineCounts TFileLineCountCache::GetCounts(const QString& fileName)
{
    const QString timeText = GetFileDateTime(fileName).toString(Qt::ISODateWithMs);
    QHash<QString, Entry>& entries = Entries();
    const auto found = entries.constFind(fileName);
    if (found != entries.cend() && found->TimeText == timeText)
        return found->Counts;
    const TLineCounts counts = TTxtFileLineCounter(fileName).Counts();
    entries.insert(fileName, Entry{counts, timeText});
    return counts;
}

QHash<QString, TFileLineCountCache::Entry>& TFileLineCountCache::Entries()
{
    static QHash<QString, Entry> entries;
    return entries;
}

qint64 GetLineCount(const QString& fileName)
{
    return TFileLineCountCache::GetLineCount(fileName);
}

qint64 GetBraceLineCount(const QString& fileName)
{
    return TFileLineCountCache::GetCounts(fileName).BraceLines;
}

}  // namespace quillmar
