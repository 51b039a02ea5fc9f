#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quillmar {

// Walks the UTF-8 bytes of a JSON file forward, block by block, without
// building values: blanks and comments are skipped as the parser skips
// them, and a value is passed over (or copied) by its brackets, strings,
// comments and shell values, so that a single element of a huge array can
// be handed to the parser on its own. The block buffer is reused.
class TJsonByteScanner {
public:
    static constexpr qint64 BlockSize = 4194304;  // 4 MiB

    // The end of the file, as a character.
    static constexpr int END_OF_TEXT = -1;

    // Opens the file at the byte offset. Raises EInOutError when it cannot
    // be opened.
    void Open(const QString& fileName, qint64 offset);
    // Reads from the byte offset on, which lies on the given line.
    void Seek(qint64 offset, qint64 line);

    // The next byte that is neither blank nor part of a comment, not
    // consumed; END_OF_TEXT at the end.
    int PeekSignificant();
    // The byte at the read position, not consumed; END_OF_TEXT at the end.
    int Peek();
    void Consume() { ++FPos; }
    // After a "#": up to the end of the line.
    void SkipLine();

    // At the opening quote: the name or string up to its closing quote,
    // decoded. Answers false at the end of the text.
    bool ReadString(QString& text);
    // At the first byte of a value: passes over it, appending its bytes to
    // copy unless that is nullptr. A value ends after its closing bracket,
    // or before a ",", "]" or "}" outside of it, or at the end of the text.
    void ScanValue(QByteArray* copy);

    // The offset of the read position in the file, and its line (from 1).
    qint64 Offset() const { return FBufferOffset + FPos; }
    qint64 Line();

private:
    // Makes a byte available at the read position; false at the end.
    bool Available();
    // Reads the next block into the buffer, which then starts at the read
    // position. Bytes from copyFrom on are appended to copy first.
    bool Refill(QByteArray* copy, qsizetype& copyFrom);
    void SkipComment(QByteArray* copy, qsizetype& copyFrom);
    void SkipString(QByteArray* copy, qsizetype& copyFrom);
    // Passes over bytes until one of the stop bytes (not consumed).
    template <class TStop>
    void SkipUntil(TStop stop, QByteArray* copy, qsizetype& copyFrom);
    void CountLinesTo(qsizetype pos);

    QFile FFile;
    QByteArray FBuffer;
    qsizetype FPos = 0;
    qsizetype FEnd = 0;
    qint64 FBufferOffset = 0;
    // Line feeds before FLinesCounted in the buffer, from the file's start.
    qint64 FLineFeeds = 0;
    qsizetype FLinesCounted = 0;
};

// The position of a byte of a UTF-8 file as the parser names places in
// its messages: "line %d, col %d (offset %d)" in characters, or
// "line 1, col %d" on the first line. The byte-order mark counts for
// nothing.
QString JsonTextPosition(const QString& fileName, qint64 byteOffset);

}  // namespace quillmar
