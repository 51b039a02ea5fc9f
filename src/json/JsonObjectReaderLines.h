#pragma once

#include "foundation/BlockTextReader.h"
#include "json/JsonObjectReader.h"

namespace quillmar {

// The next line of the reader; the first line of the file loses the
// byte-order mark the block reader leaves in it as U+FEFF, so that a file
// with a mark is recognised and read like one without.
QString ReadLineWithoutBom(TBlockTextReader& reader);

// The next line, trailing blanks removed, that is neither empty nor a
// comment line; empty when the file ends first.
QString ReadNextContentLine(TBlockTextReader& reader);

// An unindented line that closes a top-level object of the multiple-line
// layout.
inline bool IsObjectClosingLine(const QString& line)
{
    return line == QLatin1String("}") || line == QLatin1String("},");
}

// One JSON object per line. Leading "#" lines are no records.
class TOneLineJsonObjectReader final : public TJsonObjectReader {
public:
    explicit TOneLineJsonObjectReader(const QString& fileName);

    void CountRecords() override;
    qint64 CurrentLine() const override { return FReader.LinesRead(); }
    bool IsLineBased() const override;
    void Rewind() override;
    void ReadNext() override;

    int SkippedLines() const { return FSkippedLines; }

private:
    TBlockTextReader FReader;
    int FSkippedLines = 0;
};

// Pretty-printed top-level objects one after another: each starts with an
// unindented "{" and ends with an unindented "}" or "},".
class TMultipleLineJsonObjectReader final : public TJsonObjectReader {
public:
    explicit TMultipleLineJsonObjectReader(const QString& fileName);

    // An estimate from the first object's line count: the file is never
    // scanned as a whole.
    void CountRecords() override;
    qint64 CurrentLine() const override { return FReader.LinesRead(); }
    bool IsLineBased() const override;
    void Rewind() override;
    void ReadNext() override;

    int ObjectLines() const { return FObjectLines; }
    const QString& PendingLine() const { return FPendingLine; }

private:
    TBlockTextReader FReader;
    int FObjectLines = 0;
    // The opening line of the next object, already read ahead.
    QString FPendingLine;
};

}  // namespace quillmar
