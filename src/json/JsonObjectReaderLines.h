#pragma once

#include "foundation/BlockTextReader.h"
#include "foundation/ByteLineReader.h"
#include "json/JsonObjectReader.h"

namespace quillmar {

// The next line of the reader; the first line of the file loses the
// byte-order mark the block reader leaves in it as U+FEFF, so that a file
// with a mark is recognised and read like one without.
QString ReadLineWithoutBom(TBlockTextReader& reader);

// True for an empty line and a comment line (IsCommentLine); the caller
// trims the line.
bool IsBlankOrCommentLine(const QString& trimmedLine);

// The next line, trailing blanks removed, that is neither blank nor a
// comment line; empty when the file ends first.
QString ReadNextContentLine(TBlockTextReader& reader);

// An unindented line that closes a top-level object of the multiple-line
// layout.
inline bool IsObjectClosingLine(const QString& line)
{
    return line == QLatin1String("}") || line == QLatin1String("},");
}

// One JSON object per line. Blank and comment lines are no records. A file
// that decodes as UTF-8 is read as bytes and each record parsed from them;
// any other (UTF-16, or an 8-bit code page) is decoded first.
class TOneLineJsonObjectReader final : public TJsonObjectReader {
public:
    explicit TOneLineJsonObjectReader(const QString& fileName);

    // Passes the leading blank and comment lines; the count stays unknown
    // until the records end.
    void CountRecords() override;
    // The line of the current record.
    qint64 CurrentLine() const override { return FRecordLine; }
    bool IsLineBased() const override;
    bool HasNext() const override { return FNextLine > 0; }
    void Rewind() override;
    void ReadNext() override;

    int SkippedLines() const { return FSkippedLines; }
    // The lines are read as UTF-8 bytes.
    bool ReadsBytes() const { return FReadsBytes; }

private:
    // Reads on to the next record line.
    void ReadAhead();
    bool LinesRemain();
    qint64 LinesRead() const;
    // Reads the next line, trimmed; a record line goes to record, and the
    // answer is whether it was one.
    bool ReadRecordLine(TJsonRecordText& record);

    bool FReadsBytes = false;
    TByteLineReader FByteLines;
    TBlockTextReader FReader;
    int FSkippedLines = 0;
    qint64 FRecordLine = 0;
    // The next record, already read ahead, and its line (0: none left).
    TJsonRecordText FNext;
    qint64 FNextLine = 0;
};

// Pretty-printed top-level objects one after another: each starts with an
// unindented "{" and ends with an unindented "}" or "},".
class TMultipleLineJsonObjectReader final : public TJsonObjectReader {
public:
    explicit TMultipleLineJsonObjectReader(const QString& fileName);

    // Unknown until the records end: objects differ in length, so no
    // guess from the first one can tell how many follow.
    void CountRecords() override;
    // The line the current record starts on.
    qint64 CurrentLine() const override { return FRecordLine; }
    bool IsLineBased() const override;
    bool HasNext() const override { return !FPendingLine.isEmpty(); }
    void Rewind() override;
    void ReadNext() override;

    int ObjectLines() const { return FObjectLines; }
    const QString& PendingLine() const { return FPendingLine; }

private:
    // Reads on to the opening line of the next object.
    void ReadAhead();

    TBlockTextReader FReader;
    int FObjectLines = 0;
    qint64 FRecordLine = 0;
    // The opening line of the next object, already read ahead, and its line.
    QString FPendingLine;
    qint64 FPendingLineNo = 0;
};

}  // namespace quillmar
