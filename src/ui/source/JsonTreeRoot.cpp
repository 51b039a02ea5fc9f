/*
 * Builds the starting point of the JSON source tree from a file: ForFile picks a way of reading by
 * what the file looks like and fills either a sample of records or one whole parsed document.
 * Records come from a top-level array, from one object per line, or from objects spread over
 * several lines. Each of those readers stops after SampledRecords values, so only a UTF-16 array
 * is parsed whole. The readers check the shared cancel flag between records, and each record is
 * parsed by Parsed.
 */
#include "ui/source/JsonTreeRoot.h"

#include "foundation/BlockTextReader.h"
#include "foundation/CharsetUtil.h"
#include "foundation/StringUtil.h"
#include "json/JsonByteScanner.h"
#include "json/JsonFormatDetector.h"
#include "json/JsonObjectReaderLines.h"
#include "json/JsonObjectReaderWhole.h"
#include "json/JsonParser.h"

#include <QFile>

namespace quillmar::ui {

namespace {

// One more than the tree shows: with ShownRecords = 10 a file of 25 records yields 11, and the
// eleventh tells the tree that more follow.
constexpr int SampledRecords = TJsonTreeRoot::ShownRecords + 1;

using TRecords = std::vector<std::shared_ptr<const TdwsJSONValue>>;

std::shared_ptr<const TdwsJSONValue> Parsed(const QString& text)
{
    // With TTextAfterValue::Refused the parser does not accept text after the value, so each
    // record's text must hold one value.
    return ParseString(text, TTextAfterValue::Refused);
}

bool IsUtf16File(const QString& fileName)
{
    return IsUtf16Encoding(DetectEncoding(fileName));
}

// The first byte that is neither blank nor comment is "[" (UTF-8 files),
// or the first character that is not blank (UTF-16 files).
bool StartsWithArray(const QString& fileName)
{
    // UTF-16 text is not read by the byte scanner; the first sample block is decoded by its BOM
    // and trimmed instead, so only blanks are skipped before the "[".
    if (IsUtf16File(fileName)) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        return Trim(DecodeWithBom(file.read(TBlockTextReader::SampleBlockSize))).startsWith(QLatin1Char('['));
    }
    TJsonByteScanner scanner;
    // Opening the scanner past a UTF-8 BOM makes the first significant byte the document's own.
    scanner.Open(fileName, ReadBom(fileName) == BOM_UTF8 ? BOM_UTF8.size() : 0);
    return scanner.PeekSignificant() == '[';
}

std::shared_ptr<const TdwsJSONValue> WholeDocument(const QString& fileName)
{
    std::shared_ptr<const TJsonObjectReader> reader = std::make_shared<TWholeJsonObjectReader>(fileName);
    if (!reader->Root())
        return nullptr;
    // The aliasing constructor points at the root value but owns the reader, so the parsed tree
    // lives as long as any holder of the returned pointer.
    return std::shared_ptr<const TdwsJSONValue>(reader, reader->Root());
}

TRecords ArrayElements(const QString& fileName, const std::atomic<bool>& cancel)
{
    TRecords records;
    if (IsUtf16File(fileName)) {
        const std::shared_ptr<const TdwsJSONValue> document = WholeDocument(fileName);
        // A document that could not be read gives a count of 0 and no records; each record shares
        // ownership of the whole document through the aliasing constructor.
        const int count = document ? std::min(document->ElementCount(), SampledRecords) : 0;
        for (int i = 0; i < count; ++i)
            records.emplace_back(document, document->Elements(i));
        return records;
    }
    TJsonByteScanner scanner;
    scanner.Open(fileName, ReadBom(fileName) == BOM_UTF8 ? BOM_UTF8.size() : 0);
    // Steps over the opening "[" that StartsWithArray already found.
    scanner.PeekSignificant();
    scanner.Consume();
    QByteArray bytes;
    // Each pass peeks at the next significant byte, copies one value's bytes, parses them and
    // needs a following comma. For [{"a":1},{"a":2}] the second value is followed by "]", so the
    // loop ends with two records.
    while (records.size() < SampledRecords && !cancel) {
        const int c = scanner.PeekSignificant();
        if (c == ']' || c == TJsonByteScanner::END_OF_TEXT)
            break;
        // The buffer is emptied before each value, so ScanValue adds only the next value's bytes.
        bytes.resize(0);
        scanner.ScanValue(&bytes);
        records.push_back(Parsed(QString::fromUtf8(bytes)));
        // Anything but a comma after a value ends the sample.
        if (scanner.PeekSignificant() != ',')
            break;
        scanner.Consume();
    }
    return records;
}

TRecords OneLineRecords(const QString& fileName, const std::atomic<bool>& cancel)
{
    TRecords records;
    TBlockTextReader reader(TBlockTextReader::SampleBlockSize);
    reader.Open(fileName);
    while (records.size() < SampledRecords && reader.HasMore() && !cancel) {
        // Each non-blank, non-comment line is trimmed and parsed as one record.
        const QString line = Trim(ReadLineWithoutBom(reader));
        if (!IsBlankOrCommentLine(line))
            records.push_back(Parsed(line));
    }
    return records;
}

TRecords MultipleLineRecords(const QString& fileName, const std::atomic<bool>& cancel)
{
    TRecords records;
    TBlockTextReader reader(TBlockTextReader::SampleBlockSize);
    reader.Open(fileName);
    QString text;
    while (records.size() < SampledRecords && reader.HasMore() && !cancel) {
        // Lines are trimmed only on the right, so a record's indentation is kept; blank and
        // comment lines are skipped only between records.
        const QString line = TrimRight(ReadLineWithoutBom(reader));
        if (text.isEmpty() && IsBlankOrCommentLine(Trim(line)))
            continue;
        text += line + QLatin1Char('\n');
        // A closing line ends the record: the lines gathered since the last one are parsed
        // together.
        if (IsObjectClosingLine(line)) {
            records.push_back(Parsed(text));
            text.clear();
        }
    }
    // Lines left after the last closing line become one more record when the sample still has
    // room.
    if (!text.isEmpty() && records.size() < SampledRecords)
        records.push_back(Parsed(text));
    return records;
}

}  // namespace

TJsonTreeRoot TJsonTreeRoot::ForFile(const QString& fileName, const std::atomic<bool>& cancel)
{
    TJsonTreeRoot root;
    const TJsonFormatDetector detector;
    // An empty file skips all format detection and gives a "{}" root with a null Document.
    const bool empty = QFile(fileName).size() == 0;
    // The checks go in order: an array start first, then one object per line, then objects over
    // several lines; a file matching none is read as one document.
    if (!empty && StartsWithArray(fileName)) {
        root.Text = QStringLiteral("[]");
        root.Records = ArrayElements(fileName, cancel);
    } else if (!empty && detector.IsOneLineFormat(fileName)) {
        root.Text = QStringLiteral("[]");
        root.Records = OneLineRecords(fileName, cancel);
    } else if (!empty && detector.IsMultipleLineFormat(fileName)) {
        root.Text = QStringLiteral("[]");
        root.Records = MultipleLineRecords(fileName, cancel);
    } else {
        root.Text = QStringLiteral("{}");
        if (!empty)
            root.Document = WholeDocument(fileName);
    }
    return root;
}

}  // namespace quillmar::ui
