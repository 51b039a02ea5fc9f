/*
 * Splits a file into byte lines through one reused buffer. LoadBlock slides the unread range
 * [FStart, FEnd) to the front and appends the next block, and FindLineBreak locates the next CR or
 * LF in that range. ReadLine loads more blocks until the break is inside the buffer, then hands
 * out a view into it. HasMore and ReadLine share FStart, FEnd and FPosition, so a returned view
 * points into FBuffer and is invalidated by the next load. Open must come before reading; Rewind
 * restarts both the file position and the buffer range.
 */
#include "foundation/ByteLineReader.h"

#include "foundation/BlockTextReader.h"
#include "foundation/Exceptions.h"

#include <cstring>

namespace quillmar {

// A block size below 1 becomes 1, so LoadBlock always moves forward while bytes remain.
TByteLineReader::TByteLineReader(qint64 blockSize) : FBlockSize(qMax<qint64>(1, blockSize)) {}

TByteLineReader::~TByteLineReader() = default;

void TByteLineReader::Open(const QString& fileName)
{
    // The old file is dropped first, so a failed open leaves no file and a size of 0.
    FFile.reset();
    FFileSize = 0;
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly))
        throw EInOutError(CannotAccessFileText("open", *file));
    FFileSize = file->size();
    FFile = std::move(file);
    Rewind();
}

void TByteLineReader::Rewind()
{
    FPosition = 0;
    if (FFile && !FFile->seek(0))
        throw EInOutError(CannotAccessFileText("read", *FFile));
    FStart = 0;
    FEnd = 0;
    FLinesRead = 0;
    FLineBreakFollowed = false;
}

qsizetype TByteLineReader::FindLineBreak() const
{
    const char* const begin = FBuffer.constData() + FStart;
    const qsizetype size = FEnd - FStart;
    const void* const lineFeed = std::memchr(begin, '\n', static_cast<size_t>(size));
    const qsizetype lineFeedAt = lineFeed ? static_cast<const char*>(lineFeed) - begin : size;
    // A CR alone ends a line too; it is rare, so it is only looked for
    // before the line feed.
    const void* const carriageReturn = std::memchr(begin, '\r', static_cast<size_t>(lineFeedAt));
    // Example: for "ab\r\ncd" the LF is at 3 and the CR at 2, so the break is at 2 and ReadLine
    // then skips both bytes.
    return FStart + (carriageReturn ? static_cast<const char*>(carriageReturn) - begin : lineFeedAt);
}

void TByteLineReader::LoadBlock()
{
    const qsizetype kept = FEnd - FStart;
    if (kept > 0 && FStart > 0)
        std::memmove(FBuffer.data(), FBuffer.constData() + FStart, static_cast<size_t>(kept));
    const qint64 length = qMin(FBlockSize, FFileSize - FPosition);
    FBuffer.resize(kept + length);
    const qint64 start = FPosition;
    FPosition += length;
    FStart = 0;
    // FEnd is set before the read, so if ReadFileBlock throws, the moved bytes still form the
    // unread range.
    FEnd = kept;
    ReadFileBlock(*FFile, FFileSize, start, FBuffer.data() + kept, length);
    FEnd = kept + length;
}

bool TByteLineReader::HasMore()
{
    if (FStart == FEnd && BytesRemain())
        LoadBlock();
    return FStart < FEnd;
}

QByteArrayView TByteLineReader::ReadLine()
{
    ++FLinesRead;
    qsizetype lineBreak = FindLineBreak();
    // Until the line's end is in the buffer, and a CR at its end shows
    // whether an LF follows.
    while ((lineBreak == FEnd || (lineBreak == FEnd - 1 && FBuffer.at(lineBreak) == '\r')) && BytesRemain()) {
        LoadBlock();
        lineBreak = FindLineBreak();
    }
    const QByteArrayView line(FBuffer.constData() + FStart, lineBreak - FStart);
    FStart = lineBreak;
    // Checked before the break is skipped: a line cut only by the file's end leaves FStart equal
    // to FEnd.
    FLineBreakFollowed = FStart < FEnd;
    if (FStart < FEnd) {
        const bool carriageReturn = FBuffer.at(FStart) == '\r';
        ++FStart;
        if (carriageReturn && FStart < FEnd && FBuffer.at(FStart) == '\n')
            ++FStart;
    }
    return line;
}

}  // namespace quillmar
