#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <memory>

namespace quillmar {

// Reads one file forward line by line as bytes, one block at a time, for
// text that needs no decoding to be split into lines (UTF-8): the lines
// are those TBlockTextReader gives of the same file, as bytes. Lines end at
// CR LF, LF or CR; a final line break makes no empty last line; a line cut
// by a block end is returned whole. The block buffer is kept for the next
// block, so reading allocates nothing once it holds the longest line.
class TByteLineReader {
public:
    // Each block is one read; a larger one only makes the first read fault
    // in more fresh memory before the first line can be parsed.
    static constexpr qint64 DefaultBlockSize = 262144;  // 256 KiB

    explicit TByteLineReader(qint64 blockSize = DefaultBlockSize);
    ~TByteLineReader();
    TByteLineReader(const TByteLineReader&) = delete;
    TByteLineReader& operator=(const TByteLineReader&) = delete;

    // Opens the file (closing any previous one) and reads from its start.
    // Raises EInOutError when it cannot be opened.
    void Open(const QString& fileName);
    void Rewind();

    // True while a line remains.
    bool HasMore();
    // The next line without its line break (empty when nothing is left),
    // counted in LinesRead. It stays valid until the next call.
    QByteArrayView ReadLine();

    qint64 LinesRead() const { return FLinesRead; }
    // The line read last ended with a line break, not with the file.
    bool LineBreakFollowed() const { return FLineBreakFollowed; }

private:
    bool BytesRemain() const { return FPosition < FFileSize; }
    // Moves the unread bytes to the buffer's start and appends the next
    // block after them.
    void LoadBlock();
    // The first CR or LF from FStart on, or FEnd.
    qsizetype FindLineBreak() const;

    qint64 FBlockSize;
    std::unique_ptr<QFile> FFile;
    qint64 FFileSize = 0;
    qint64 FPosition = 0;
    // The read bytes not yet handed out are [FStart, FEnd) of the buffer.
    QByteArray FBuffer;
    qsizetype FStart = 0;
    qsizetype FEnd = 0;
    qint64 FLinesRead = 0;
    bool FLineBreakFollowed = false;
};

}  // namespace quillmar
