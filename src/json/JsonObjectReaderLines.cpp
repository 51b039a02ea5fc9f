#include "json/JsonObjectReaderLines.h"

#include "foundation/StringUtil.h"
#include "json/JsonParser.h"
#include "json/JsonTextUtil.h"

#include <QStringDecoder>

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

namespace {

// A UTF-8 byte-order mark, and the text an 8-bit code page makes of it,
// which the block reader takes off the first line with what precedes it.
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");
constexpr QByteArrayView Utf8BomInCodePage("\xC3\xAF\xC2\xBB\xC2\xBF");

bool IsBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// The bytes without the blanks Trim takes off the decoded text: blanks are
// ASCII, so they are the same bytes.
QByteArrayView TrimBytes(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && IsBlankByte(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && IsBlankByte(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// IsBlankOrCommentLine of the trimmed bytes.
bool IsBlankOrCommentLine(QByteArrayView trimmed)
{
    return trimmed.isEmpty() || trimmed.startsWith('#') || trimmed.startsWith("//")
           || (trimmed.startsWith("/*") && trimmed.endsWith("*/"));
}

// The first line as the block reader and ReadLineWithoutBom hand it out.
QByteArrayView WithoutBom(QByteArrayView firstLine)
{
    if (const qsizetype at = firstLine.indexOf(Utf8BomInCodePage); at >= 0)
        firstLine = firstLine.sliced(at + Utf8BomInCodePage.size());
    return firstLine.startsWith(Utf8Bom) ? firstLine.sliced(Utf8Bom.size()) : firstLine;
}

// Whether text of the encoding the block reader chose decodes as UTF-8.
// "Ansi" is the system's code page: UTF-8 on Unix, and on Windows where the
// code page is UTF-8.
bool DecodesAsUtf8(const QString& encodingName)
{
    if (encodingName == ENCODING_UTF8)
        return true;
    if (encodingName != ENCODING_ANSI)
        return false;
    static const bool systemIsUtf8 =
        QString(QStringDecoder(QStringConverter::System).decode(QByteArrayView("\xE2\x82\xAC")))
        == QStringLiteral("\u20AC");
    return systemIsUtf8;
}

}  // namespace

TOneLineJsonObjectReader::TOneLineJsonObjectReader(const QString& fileName)
    : TJsonObjectReader(fileName)
{
    FReader.Open(fileName);
    FReadsBytes = DecodesAsUtf8(FReader.EncodingName());
    if (FReadsBytes)
        FByteLines.Open(fileName);
    // Qualified: a constructor calls no operation virtually.
    TOneLineJsonObjectReader::CountRecords();
    TOneLineJsonObjectReader::Rewind();
    if (TOneLineJsonObjectReader::HasNext())
        TOneLineJsonObjectReader::ReadNext();
    FRoot = ParseRecord();
}

bool TOneLineJsonObjectReader::IsLineBased() const
{
    return true;
}

bool TOneLineJsonObjectReader::LinesRemain()
{
    return FReadsBytes ? FByteLines.HasMore() : FReader.HasMore();
}

qint64 TOneLineJsonObjectReader::LinesRead() const
{
    return FReadsBytes ? FByteLines.LinesRead() : FReader.LinesRead();
}

bool TOneLineJsonObjectReader::ReadRecordLine(TJsonRecordText& record)
{
    if (FReadsBytes) {
        const bool firstLine = FByteLines.LinesRead() == 0;
        const QByteArrayView read = FByteLines.ReadLine();
        const QByteArrayView line = TrimBytes(firstLine ? WithoutBom(read) : read);
        if (IsBlankOrCommentLine(line))
            return false;
        // Only the file's last line, ending without a blank or a line
        // break, is followed by nothing.
        const bool lastInFile = line.end() == read.end() && !FByteLines.LineBreakFollowed();
        record.SetBytes(line, lastInFile ? TJsonRecordText::TFollowedBy::FileEnd : TJsonRecordText::TFollowedBy::Text);
        return true;
    }
    QString line = Trim(ReadLineWithoutBom(FReader));
    if (IsBlankOrCommentLine(line))
        return false;
    record.SetText(std::move(line));
    return true;
}

void TOneLineJsonObjectReader::CountRecords()
{
    FReader.Rewind();
    FByteLines.Rewind();
    FSkippedLines = 0;
    TJsonRecordText record;
    while (LinesRemain() && !ReadRecordLine(record))
        ++FSkippedLines;
    FRecordCount = UnknownRecordCount;
    Rewind();
}

void TOneLineJsonObjectReader::Rewind()
{
    TJsonObjectReader::Rewind();
    FReader.Rewind();
    FByteLines.Rewind();
    FRecordLine = 0;
    ReadAhead();
}

void TOneLineJsonObjectReader::ReadAhead()
{
    FNextLine = 0;
    while (LinesRemain()) {
        if (ReadRecordLine(FNext)) {
            FNextLine = LinesRead();
            return;
        }
    }
    FNext.Clear();
}

void TOneLineJsonObjectReader::ReadNext()
{
    // The record read ahead becomes current; its storage takes the next.
    swap(FRecord, FNext);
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
    FRoot = ParseRecord();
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
    QString text;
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
        text += line;
        text += LineBreak;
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
    FRecord.SetText(std::move(text));
    if (!HasNext())
        FRecordCount = FRecordIndex;
}

}  // namespace quillmar
