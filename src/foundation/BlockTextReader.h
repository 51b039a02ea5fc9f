#pragma once

#include "foundation/CharsetUtil.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace quillmar {

// Reads length bytes of the open file from its position, start, into data.
// Raises EInOutError when they cannot be read; a file that became shorter
// than fileSize since it was opened is named as such.
void ReadFileBlock(QFile& file, qint64 fileSize, qint64 start, char* data, qint64 length);

// "Cannot <action> file "<name>". <reason>" for a file that cannot be
// opened or read.
QString CannotAccessFileText(const char* action, const QFile& file);

// Reads one text file forward, line by line, decoding one block of bytes at
// a time so that multi-gigabyte files never sit in memory as a whole. Only
// the blocks the lines asked for are read: a reader that looks at the
// first lines of a large file reads its first block. The byte and text
// buffers of a block are kept for the next one. Lines end at CR LF, LF or
// CR; a final line break makes no empty last line; a line cut by a block
// end is returned whole.
class TBlockTextReader {
public:
    static constexpr qint64 DefaultBlockSize = 4194304;   // 4 MiB
    // For readers of a file's first lines only.
    static constexpr qint64 SampleBlockSize = 65536;

    explicit TBlockTextReader(qint64 blockSize = DefaultBlockSize);
    ~TBlockTextReader();
    TBlockTextReader(const TBlockTextReader&) = delete;
    TBlockTextReader& operator=(const TBlockTextReader&) = delete;

    // Opens the file (closing any previous one), reads its byte-order mark,
    // sets the encoding "Auto Detect" and reads from offset 0. Raises
    // EInOutError when the file cannot be opened.
    void Open(const QString& fileName);

    // "Auto Detect" or an empty name takes the name from the byte-order
    // mark; without one UTF-16 when the first bytes are those of ASCII
    // text in UTF-16, else "Ansi". Any other name is used unchanged. Takes
    // effect from the next block; call Rewind to re-read with it.
    void SetEncoding(const QString& encodingName);

    // Reading starts at this byte offset now and after every Rewind; like
    // Rewind it empties the block and resets LinesRead.
    void SetStartPosition(qint64 offset);
    void Rewind();

    // True while a line remains; may load the next block to find out, so
    // that a file ending in a line break reports no extra empty line.
    bool HasMore();
    // Makes the next line current (the empty text when nothing is left),
    // counts it in LinesRead and returns it.
    const QString& ReadLine();

    const QString& CurrentLine() const { return FCurrentLine; }
    qint64 LinesRead() const { return FLinesRead; }
    const QString& FileName() const { return FFileName; }
    qint64 FileSize() const { return FFileSize; }
    qint64 StartPosition() const { return FStartPosition; }
    const QByteArray& Bom() const { return FBom; }
    const QString& EncodingName() const { return FEncodingName; }
    qint64 BlockSize() const { return FBlockSize; }

private:
    bool BytesRemain() const { return FPosition < FFileSize; }
    // Loads blocks until a whole line is ready or the file is used up.
    void FillLines();
    void LoadBlock();
    QByteArrayView ReadBlockBytes();
    // Decodes the bytes into FDecoded, whose storage is reused.
    QStringView Decode(QByteArrayView bytes);

    qint64 FBlockSize;
    QString FFileName;
    std::unique_ptr<QFile> FFile;
    QByteArray FBlockBuffer;
    QString FDecoded;
    qint64 FFileSize = 0;
    qint64 FStartPosition = 0;
    qint64 FPosition = 0;

    QByteArray FBom;
    QByteArray FLeadingBytes;  // the first bytes of the file, for detection
    QString FEncodingName;
    TTextDecoder FDecoder;

    QStringList FLines;   // complete lines of the current block
    qsizetype FLineIndex = 0;
    QString FPartialTail; // start of a line the last block ended inside
    bool FPendingCR = false;  // the last block ended with CR; a leading LF belongs to it

    QString FCurrentLine;
    qint64 FLinesRead = 0;
};

}  // namespace quillmar
