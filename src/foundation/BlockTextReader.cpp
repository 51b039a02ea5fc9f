/*
 * Reads a text file line by line in fixed-size blocks. Open records the file size, peeks at the
 * first bytes to find a byte-order mark and an encoding, then rewinds. HasMore and ReadLine call
 * FillLines, which loads blocks until a line is ready. LoadBlock decodes a block and keeps its
 * unfinished last line to join with the next block. It also remembers a carriage return at a
 * block's end, so a CR LF pair split across two blocks gives a single line break. Rewind clears
 * the decoder and all line state.
 */
#include "foundation/BlockTextReader.h"

#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "foundation/StringUtil.h"

#include <QDir>
#include <QFileInfo>

namespace quillmar {

namespace {

// A UTF-8 byte-order mark decoded in a Western 8-bit code page.
constexpr QStringView DecodedUtf8Bom = u"\u00EF\u00BB\u00BF";

// Enough bytes to tell UTF-16 without a byte-order mark.
constexpr qsizetype LeadingByteCount = 4;

}  // namespace

QString CannotAccessFileText(const char* action, const QFile& file)
{
    return QStringLiteral("Cannot %1 file \"%2\". %3")
        .arg(QLatin1String(action), QDir::toNativeSeparators(file.fileName()), file.errorString());
}

void ReadFileBlock(QFile& file, qint64 fileSize, qint64 start, char* data, qint64 length)
{
    if (file.read(data, length) == length)
        return;
    const qint64 size = QFileInfo(file.fileName()).size();
    // For example, a file of 1000 bytes when opened that now has 800, read from byte 768, reports
    // a file that shrank. Any other short read reports the file error.
    if (size < fileSize) {
        throw EInOutError(QStringLiteral("The file \"%1\" became shorter while it was read (%2 bytes, %3 when "
                                         "opened); reading stopped at byte %4.")
                              .arg(QDir::toNativeSeparators(file.fileName()))
                              .arg(size)
                              .arg(fileSize)
                              .arg(start));
    }
    throw EInOutError(CannotAccessFileText("read", file));
}

TBlockTextReader::TBlockTextReader(qint64 blockSize)
    : FBlockSize(qMax<qint64>(1, blockSize))
{
}

TBlockTextReader::~TBlockTextReader() = default;

void TBlockTextReader::Open(const QString& fileName)
{
    // Cleared first, so a failed open does not leave the previous file attached.
    FFile.reset();
    FFileSize = 0;

    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(QIODevice::ReadOnly))
        throw EInOutError(CannotAccessFileText("open", *file));
    FFileName = fileName;
    FFileSize = file->size();
    // peek does not move the read position, and the bytes are kept for encoding detection in
    // SetEncoding.
    FLeadingBytes = file->peek(LeadingByteCount);
    FBom = BomOf(FLeadingBytes);
    FFile = std::move(file);
    FStartPosition = 0;
    SetEncoding(ENCODING_AUTO_DETECT);
    Rewind();
}

void TBlockTextReader::SetEncoding(const QString& encodingName)
{
    // An empty name also means auto-detection from the leading bytes.
    FEncodingName = encodingName.isEmpty() || encodingName == ENCODING_AUTO_DETECT
        ? EncodingNameOfText(FLeadingBytes) : encodingName;
    FDecoder = MakeDecoder(FEncodingName);
    TLog::Global().Debug(QStringLiteral("BlockTextReader EncodingName ") + FEncodingName);
}

void TBlockTextReader::SetStartPosition(qint64 offset)
{
    FStartPosition = offset;
    Rewind();
}

void TBlockTextReader::Rewind()
{
    // The start position is clamped to the file: a negative offset reads from 0, and one past the
    // end reads nothing.
    FPosition = qBound<qint64>(0, FStartPosition, FFileSize);
    if (FFile && !FFile->seek(FPosition))
        throw EInOutError(CannotAccessFileText("read", *FFile));
    // The decoder state and the line buffers are cleared together, so no half-decoded character or
    // unfinished line from the previous pass carries into the new one.
    FDecoder.resetState();
    FLines.clear();
    FLineIndex = 0;
    FPartialTail.clear();
    FPendingCR = false;
    FCurrentLine.clear();
    FLinesRead = 0;
}

bool TBlockTextReader::HasMore()
{
    FillLines();
    return FLineIndex < FLines.size();
}

const QString& TBlockTextReader::ReadLine()
{
    FillLines();
    if (FLineIndex < FLines.size()) {
        FCurrentLine = std::move(FLines[FLineIndex++]);
        // Only the first line is checked. When the file was decoded in an 8-bit code page, the
        // three decoded BOM characters, and anything before them, are dropped.
        if (FLinesRead == 0) {
            const qsizetype bom = FCurrentLine.indexOf(DecodedUtf8Bom);
            if (bom >= 0)
                FCurrentLine.remove(0, bom + DecodedUtf8Bom.size());
        }
    } else {
        FCurrentLine.clear();
    }
    // The count also rises past the end of the file, where the returned line is empty.
    ++FLinesRead;
    return FCurrentLine;
}

void TBlockTextReader::FillLines()
{
    // A loop, because a block may decode to nothing, or may only extend the unfinished tail
    // without finishing a line.
    while (FLineIndex >= FLines.size() && BytesRemain())
        LoadBlock();
    // The last line of a file without a final line break.
    if (FLineIndex >= FLines.size() && !FPartialTail.isEmpty()) {
        FLines = QStringList{std::move(FPartialTail)};
        FLineIndex = 0;
        FPartialTail.clear();
    }
}

void TBlockTextReader::LoadBlock()
{
    QStringView view = Decode(ReadBlockBytes());
    // The previous block ended in CR, so an LF at the start of this one completes the same line
    // break and is dropped.
    if (FPendingCR && !view.isEmpty()) {
        FPendingCR = false;
        if (view.front() == u'\n')
            view = view.sliced(1);
    }
    if (view.isEmpty())
        return;

    FLines.clear();
    AppendLines(view, FLines);
    FLineIndex = 0;
    const QChar last = view.back();
    FPendingCR = last == u'\r';
    QString tail;
    // A block that does not end in a line break has an unfinished last line, which is held back as
    // the new tail.
    if (last != u'\n' && last != u'\r')
        tail = FLines.takeLast();
    // The tail from the previous block starts this block's first line, or joins the new tail when
    // the block finished no line.
    if (!FPartialTail.isEmpty()) {
        if (FLines.isEmpty())
            tail.prepend(FPartialTail);
        else
            FLines.first().prepend(FPartialTail);
    }
    FPartialTail = std::move(tail);
}

QByteArrayView TBlockTextReader::ReadBlockBytes()
{
    // The last block is shorter. For example, with a size of 10000, blocks of 4096 and the
    // position at 8192, it is 1808 bytes.
    const qint64 length = qMin(FBlockSize, FFileSize - FPosition);
    const qint64 start = FPosition;
    FPosition += length;
    FBlockBuffer.resize(length);
    ReadFileBlock(*FFile, FFileSize, start, FBlockBuffer.data(), length);
    return FBlockBuffer;
}

QStringView TBlockTextReader::Decode(QByteArrayView bytes)
{
    // The extra slot leaves room for the replacement character added below.
    FDecoded.resize(FDecoder.requiredSpace(bytes.size()) + 1);
    QChar* const begin = FDecoded.data();
    QChar* end = FDecoder.appendToBuffer(begin, bytes);
    // At the end of the file, an unfinished multi-byte sequence still held by the decoder becomes
    // one U+FFFD character.
    if (!BytesRemain() && FDecoder.HasPendingBytes())
        *end++ = QChar::ReplacementCharacter;
    return QStringView(begin, end);
}

}  // namespace quillmar
