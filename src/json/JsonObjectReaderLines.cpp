#include "json/JsonObjectReaderLines.h"

#include "foundation/StringUtil.h"
#include "json/JsonParser.h"
#include "json/JsonTextUtil.h"

#include <utility>

namespace quillmar {

namespace {

constexpr QChar ByteOrderMark(0xFEFF);
const QString LineBreak = QStringLiteral("\r\n");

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
        if (!IsBlankOrCommentLine(Trim(line)))
            return line;
    }
    return QString();
}

bool IsBlankOrCommentLine(const QString& trimmedLine)
{
    return trimmedLine.isEmpty() || IsCommentLine(trimmedLine);
}

// --- one line per object ---------------------------------------------------

TOneLineJsonObjectReader::TOneLineJsonObjectReader(const QString& fileName)
    : TJsonObjectReader(fileName)
{
    FReader.Open(fileName);
    // Qualified: a constructor calls no operation virtually.
    TOneLineJsonObjectReader::CountRecords();
    TOneLineJsonObjectReader::Rewind();
    if (TOneLineJsonObjectReader::HasNext())
        TOneLineJsonObjectReader::ReadNext();
    FRoot = ParseString(FText, TTextAfterValue::Refused);
}

bool TOneLineJsonObjectReader::IsLineBased() const
{
    return true;
}

void TOneLineJsonObjectReader::CountRecords()
{
    FReader.Rewind();
    FSkippedLines = 0;
    while (FReader.HasMore() && IsBlankOrCommentLine(Trim(ReadLineWithoutBom(FReader))))
        ++FSkippedLines;
    FRecordCount = UnknownRecordCount;
    Rewind();
}

void TOneLineJsonObjectReader::Rewind()
{
    TJsonObjectReader::Rewind();
    FReader.Rewind();
    FRecordLine = 0;
    ReadAhead();
}

void TOneLineJsonObjectReader::ReadAhead()
{
    FNextText.clear();
    FNextLine = 0;
    while (FReader.HasMore()) {
        QString line = Trim(ReadLineWithoutBom(FReader));
        if (!IsBlankOrCommentLine(line)) {
            FNextText = std::move(line);
            FNextLine = FReader.LinesRead();
            return;
        }
    }
}

void TOneLineJsonObjectReader::ReadNext()
{
    FText = std::move(FNextText);
    FRecordLine = FNextLine;
    ++FRecordIndex;
    ReadAhead();
    if (!HasNext())
        FRecordCount = FRecordIndex;
}

// --- pretty-printed objects one after another -----------------------------

TMultipleLineJsonObjectReader::TMultipleLineJsonObjectReader(const QString& fileName)
    : TJsonObjectReader(fileName)
{
    FReader.Open(fileName);
    // Qualified: a constructor calls no operation virtually.
    TMultipleLineJsonObjectReader::CountRecords();
    TMultipleLineJsonObjectReader::Rewind();
    if (TMultipleLineJsonObjectReader::HasNext())
        TMultipleLineJsonObjectReader::ReadNext();
    FRoot = ParseString(FText, TTextAfterValue::Refused);
}

bool TMultipleLineJsonObjectReader::IsLineBased() const
{
    return true;
}

void TMultipleLineJsonObjectReader::CountRecords()
{
    FRecordCount = UnknownRecordCount;
    Rewind();
}

void TMultipleLineJsonObjectReader::Rewind()
{
    TJsonObjectReader::Rewind();
    FReader.Rewind();
    FObjectLines = 0;
    FRecordLine = 0;
    ReadAhead();
}

void TMultipleLineJsonObjectReader::ReadAhead()
{
    FPendingLine = ReadNextContentLine(FReader);
    FPendingLineNo = FPendingLine.isEmpty() ? 0 : FReader.LinesRead();
}

void TMultipleLineJsonObjectReader::ReadNext()
{
    FText.clear();
    FObjectLines = 0;
    FRecordLine = FPendingLineNo;
    QString line = std::exchange(FPendingLine, QString());
    FPendingLineNo = 0;
    ++FRecordIndex;
    // No opening line read ahead: the file has no record left.
    bool haveLine = !line.isEmpty();
    bool closed = false;
    while (haveLine) {
        // Once the object was closed, an opening line starts the next
        // record; the lines between (a nested object closed unindented, or
        // stray text that makes the record fail to parse) stay in this one.
        if (closed && line == QLatin1String("{")) {
            FPendingLine = std::move(line);
            FPendingLineNo = FReader.LinesRead();
            break;
        }
        FText += line;
        FText += LineBreak;
        ++FObjectLines;
        if (IsObjectClosingLine(line)) {
            closed = true;
            line = ReadNextContentLine(FReader);
            haveLine = !line.isEmpty();
        } else {
            haveLine = FReader.HasMore();
            if (haveLine)
                line = TrimRight(ReadLineWithoutBom(FReader));
        }
    }
    if (!HasNext())
        FRecordCount = FRecordIndex;
}

}  // namespace quillmar
