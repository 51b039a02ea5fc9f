#include "json/JsonObjectReaderLines.h"

#include "foundation/LineCounter.h"
#include "foundation/StringUtil.h"
#include "json/JsonParser.h"
#include "json/JsonTextUtil.h"

#include <algorithm>
#include <limits>

namespace quillmar {

namespace {

constexpr QChar ByteOrderMark(0xFEFF);
const QString LineBreak = QStringLiteral("\r\n");

int ClampedCount(qint64 count)
{
    return static_cast<int>(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
}

}  // namespace

QString ReadLineWithoutBom(TBlockTextReader& reader)
{
    const bool firstLine = reader.LinesRead() == 0;
    QString line = reader.ReadLine();
    if (firstLine && line.startsWith(ByteOrderMark))
        line.remove(0, 1);
    return line;
}

QString ReadNextContentLine(TBlockTextReader& reader)
{
    while (reader.HasMore()) {
        QString line = TrimRight(ReadLineWithoutBom(reader));
        if (!line.isEmpty() && !IsCommentLine(line))
            return line;
    }
    return QString();
}

// --- one line per object ---------------------------------------------------

TOneLineJsonObjectReader::TOneLineJsonObjectReader(const QString& fileName)
    : TJsonObjectReader(fileName)
{
    FReader.Open(fileName);
    CountRecords();
    Rewind();
    ReadNext();
    FRoot = ParseString(Trim(FText));
}

bool TOneLineJsonObjectReader::IsLineBased() const
{
    return true;
}

void TOneLineJsonObjectReader::CountRecords()
{
    FReader.Rewind();
    FSkippedLines = 0;
    // Every kind of comment line ahead of the first record is skipped, as
    // format detection skips them; a "//" header read as a record would
    // otherwise shape the columns of the whole file.
    while (FReader.HasMore() && IsCommentLine(Trim(ReadLineWithoutBom(FReader))))
        ++FSkippedLines;
    FRecordCount = ClampedCount(GetLineCount(FFileName) - FSkippedLines);
    Rewind();
}

void TOneLineJsonObjectReader::Rewind()
{
    TJsonObjectReader::Rewind();
    FReader.Rewind();
}

void TOneLineJsonObjectReader::ReadNext()
{
    FText = Trim(ReadLineWithoutBom(FReader));
    if (FRecordIndex == 0) {
        while (IsCommentLine(FText) && FReader.HasMore())
            FText = Trim(ReadLineWithoutBom(FReader));
    }
    ++FRecordIndex;
}

// --- pretty-printed objects one after another -----------------------------

TMultipleLineJsonObjectReader::TMultipleLineJsonObjectReader(const QString& fileName)
    : TJsonObjectReader(fileName)
{
    FReader.Open(fileName);
    CountRecords();
    Rewind();
    ReadNext();
    FRoot = ParseString(Trim(FText));
}

bool TMultipleLineJsonObjectReader::IsLineBased() const
{
    return true;
}

void TMultipleLineJsonObjectReader::CountRecords()
{
    Rewind();
    ReadNext();
    // A first object of no lines (an empty file) gives no records rather
    // than a division by zero.
    FRecordCount = FObjectLines > 0 ? ClampedCount(GetLineCount(FFileName) / FObjectLines) : 0;
    Rewind();
}

void TMultipleLineJsonObjectReader::Rewind()
{
    TJsonObjectReader::Rewind();
    FReader.Rewind();
    FPendingLine.clear();
}

void TMultipleLineJsonObjectReader::ReadNext()
{
    FObjectLines = 0;
    FText.clear();
    if (!FPendingLine.isEmpty()) {
        FText = FPendingLine + LineBreak;
        FObjectLines = 1;
    }
    while (FReader.HasMore()) {
        const QString line = TrimRight(ReadLineWithoutBom(FReader));
        FText += line;
        FText += LineBreak;
        ++FObjectLines;
        if (IsObjectClosingLine(line)) {
            // Only an opening line right after the closing one starts the
            // next record; any other look-ahead line is dropped.
            QString next = ReadNextContentLine(FReader);
            if (next == QLatin1String("{")) {
                FPendingLine = std::move(next);
                break;
            }
        }
    }
    ++FRecordIndex;
}

}  // namespace quillmar
