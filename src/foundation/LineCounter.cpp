/*
 * Counts a text file's lines by scanning its raw bytes in even-sized chunks for line breaks. It
 * matches either single LF bytes or UTF-16 LF code units, as DetectEncoding decides, and adds one
 * for a final line without a break. TTxtFileLineCounter makes one pass and keeps only the last two
 * bytes read, which LastLineWithoutBreak judges after the loop. TFileLineCountCache wraps it in a
 * process-wide hash keyed by path, and the free GetLineCount goes through that cache.
 */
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
        // memchr jumps to the next LF byte, and the loop's ++p resumes past it. For UTF-16LE bytes
        // 41 00 0A 00 42 00 the LF is at offset 2, which is even and followed by 0, so it counts
        // once.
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
            // In big-endian the LF byte is the second byte of its unit, so it sits at an odd
            // offset, which also keeps p[-1] inside the chunk.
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
    // A single zero byte, whether it is the whole file or comes right after a line break, adds no
    // line.
    if (total == 1 || beforeLast == '\n')
        return last == 0 ? 0 : 1;
    return 1;
}

}  // namespace

// For example a chunk size of 5 becomes 4, and 0 or 1 becomes 2.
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

    // A small file gets a buffer of its own size rounded up to even: a 5-byte file gets 6 bytes
    // instead of 4 MiB.
    const qint64 bufferSize = qMin(FChunkSize, qMax<qint64>(2, file.size() + file.size() % 2));
    QByteArray buffer(bufferSize, Qt::Uninitialized);
    qint64 lineBreaks = 0;
    qint64 total = 0;
    char last = 0;
    char beforeLast = 0;
    for (qint64 read; (read = file.read(buffer.data(), bufferSize)) > 0;) {
        lineBreaks += CountLineBreaks(buffer.constData(), read, unit);
        total += read;
        // Only an odd-sized last chunk can be one byte long; its preceding byte then comes from
        // the previous chunk.
        beforeLast = read >= 2 ? buffer[read - 2] : last;
        last = buffer[read - 1];
    }
    // An empty file has no lines, not the one that a missing final break would add.
    if (total == 0)
        return TLineCounts();
    return TLineCounts{lineBreaks + LastLineWithoutBreak(unit, total, beforeLast, last)};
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
    // A cached count is reused only while the stored time text matches exactly; otherwise the file
    // is counted again and its entry replaced.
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

}  // namespace quillmar
