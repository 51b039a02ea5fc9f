/*
 * Streams the elements of one array in a UTF-8 JSON file. Open walks the member chain down to the
 * array, checks that the first records parse, then rewinds. Reading stays one element ahead:
 * ReadNext hands out the bytes ScanValue gathered earlier, then calls ReadAhead, which passes the
 * separator or the document's closing text. A failure found there is kept and thrown by the
 * following ReadNext. Because FScanner, FNextState and FNextBytes hold this look-ahead, Rewind
 * seeks the scanner back to the first element and scans it again.
 */
#include "json/JsonObjectReaderArray.h"

#include "foundation/CharsetUtil.h"
#include "json/JsonParser.h"

namespace quillmar {

namespace {

// The UTF-8 bytes a character takes, from its first byte.
int Utf8Length(int lead)
{
    // Lead bytes from 0xC0 start two-byte sequences, from 0xE0 three and from 0xF0 four. Anything
    // lower, an ASCII or continuation byte, counts as one; for example, 0xE2 gives 3.
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Only UTF-8 (or ASCII) text is streamed; UTF-16 files are read whole.
bool IsUtf16(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Four bytes are enough to hold either UTF-16 byte-order mark. A nonempty answer from
    // Utf16NameWithoutBom also counts as UTF-16.
    const QByteArray leading = file.read(4);
    return leading.startsWith(BOM_UTF16_LE) || leading.startsWith(BOM_UTF16_BE)
        || !Utf16NameWithoutBom(leading).isEmpty();
}

}  // namespace

TArrayJsonObjectReader::TArrayJsonObjectReader(const QString& fileName, QStringList members)
    : TJsonObjectReader(fileName), FMembers(std::move(members))
{
}

std::unique_ptr<TArrayJsonObjectReader> TArrayJsonObjectReader::Open(const QString& fileName,
                                                                     const QStringList& members)
{
    if (IsUtf16(fileName))
        return nullptr;
    std::unique_ptr<TArrayJsonObjectReader> reader(new TArrayJsonObjectReader(fileName, members));
    TJsonByteScanner& scanner = reader->FScanner;
    scanner.Open(fileName, 0);
    if (ReadBom(fileName) == BOM_UTF8)
        scanner.Seek(BOM_UTF8.size(), 1);
    if (!reader->FindArray(scanner))
        return nullptr;
    // The first element's offset and line are where every Rewind seeks back to.
    reader->FFirstOffset = scanner.Offset();
    reader->FFirstLine = scanner.Line();
    reader->CountRecords();
    // A broken start gives nullptr here, so the file is not streamed.
    if (!reader->FirstRecordsParse())
        return nullptr;
    // FirstRecordsParse left the scanner further on, so the first element is read again to become
    // current and to give Root.
    reader->Rewind();
    reader->ReadNext();
    reader->FRoot = reader->ParseRecord();
    return reader;
}

bool TArrayJsonObjectReader::FirstRecordsParse()
{
    try {
        Rewind();
        // Stops after CheckedRecords elements or when nothing follows. ParseRecord throws on a
        // broken element, and ReadNext throws the failure ReadAhead kept for bad text after an
        // element; either makes Open refuse the file.
        while (HasNext() && FRecordIndex < CheckedRecords) {
            ReadNext();
            ParseRecord();
        }
    } catch (const EdwsJSONParseError&) {
        return false;
    }
    return true;
}

bool TArrayJsonObjectReader::IsLineBased() const
{
    return true;
}

bool TArrayJsonObjectReader::FindArray(TJsonByteScanner& scanner) const
{
    // Each member name leads one object deeper: the current value must be an object, whose members
    // are skipped until the name matches. With no members the loop does nothing, and the root
    // itself must be the array.
    for (const QString& member : FMembers) {
        if (scanner.PeekSignificant() != '{')
            return false;
        scanner.Consume();
        for (;;) {
            QString name;
            if (scanner.PeekSignificant() != '"' || !scanner.ReadString(name) || scanner.PeekSignificant() != ':')
                return false;
            scanner.Consume();
            // A later member of the same name would win: that is found
            // when the document's end is read.
            if (name == member)
                break;
            // The value of a member that does not match is passed over without keeping its bytes.
            scanner.PeekSignificant();
            scanner.ScanValue(nullptr);
            // When the member is absent, the object's closing brace fails this test.
            if (scanner.PeekSignificant() != ',')
                return false;
            scanner.Consume();
        }
    }
    // The array must begin with an object. The scanner is left on that brace, whose offset becomes
    // the first element's offset.
    if (scanner.PeekSignificant() != '[')
        return false;
    scanner.Consume();
    return scanner.PeekSignificant() == '{';
}

void TArrayJsonObjectReader::CountRecords()
{
    FRecordCount = UnknownRecordCount;
}

void TArrayJsonObjectReader::Rewind()
{
    TJsonObjectReader::Rewind();
    // Scans the first element at once, so FNextState is Element and HasNext is true after any
    // rewind; ReadNext then only hands those bytes over.
    FScanner.Seek(FFirstOffset, FFirstLine);
    FRecordLine = 0;
    FNextState = TNext::Element;
    FNextLine = FScanner.Line();
    FNextBytes.resize(0);
    FScanner.ScanValue(&FNextBytes);
}

void TArrayJsonObjectReader::ReadAhead()
{
    // Leaves FNextState as Failure with FNextFailure set, as None when the array and document
    // ended properly, or as Element with the next element's bytes and line.
    bool atElement = false;
    if (!PassSeparator(FScanner, atElement, FNextFailure)) {
        FNextState = TNext::Failure;
        return;
    }
    if (!atElement) {
        FNextState = TNext::None;
        return;
    }
    FNextState = TNext::Element;
    FNextLine = FScanner.Line();
    FNextBytes.resize(0);
    FScanner.ScanValue(&FNextBytes);
}

void TArrayJsonObjectReader::ReadNext()
{
    ++FRecordIndex;
    // A failure read ahead counts as one more record: the index counts it and RecordCount is fixed
    // at it. The text is cleared, and HasNext turns false before the throw, so reading stops.
    if (FNextState == TNext::Failure) {
        FNextState = TNext::None;
        FRecordCount = FRecordIndex;
        FRecord.Clear();
        throw EdwsJSONParseError(FNextFailure);
    }
    FRecordLine = FNextLine;
    // A character cut off by the file's end is left out of the text.
    FRecord.SetBytes(FNextBytes, TJsonRecordText::TFollowedBy::Unread);
    // Reading ahead tells whether another element follows. Once it finds none, the count becomes
    // exact: 3 after the third element. While a failure is pending, HasNext stays true and the
    // count stays unknown.
    ReadAhead();
    if (!HasNext())
        FRecordCount = FRecordIndex;
}

bool TArrayJsonObjectReader::PassSeparator(TJsonByteScanner& scanner, bool& atElement, QString& failure) const
{
    atElement = false;
    // Only a comma followed by the start of another value sets atElement. A doubled comma fails.
    // After one comma, a closing bracket or brace or the end of text falls through, and only a
    // closing bracket then goes on to PassDocumentEnd; anything else gets the termination failure.
    int c = scanner.PeekSignificant();
    if (c == ',') {
        scanner.Consume();
        c = scanner.PeekSignificant();
        if (c == ',') {
            failure = FailureAt("Invalid value start character \"%1\"", c, scanner.Offset());
            return false;
        }
        // A comma before the closing bracket is allowed.
        if (c != ']' && c != '}' && c != TJsonByteScanner::END_OF_TEXT) {
            atElement = true;
            return true;
        }
    }
    if (c == ']') {
        scanner.Consume();
        return PassDocumentEnd(scanner, failure);
    }
    failure = FailureAt("Invalid array termination character \"%1\"", c, scanner.Offset());
    return false;
}

bool TArrayJsonObjectReader::PassDocumentEnd(TJsonByteScanner& scanner, QString& failure) const
{
    // Closes one enclosing object per member name, innermost first, scanning each object's
    // remaining members up to its closing brace. With members "a" and "b", the object holding "b"
    // closes first, then the root.
    for (qsizetype level = FMembers.size() - 1; level >= 0; --level) {
        for (;;) {
            int c = scanner.PeekSignificant();
            if (c == '}') {
                scanner.Consume();
                break;
            }
            if (c != ',') {
                failure = FailureAt("Invalid object termination character \"%1\"", c, scanner.Offset());
                return false;
            }
            scanner.Consume();
            c = scanner.PeekSignificant();
            const qint64 nameOffset = scanner.Offset();
            QString name;
            if (c != '"' || !scanner.ReadString(name)) {
                failure = FailureAt("Invalid object pair name start character \"%1\"", c, nameOffset);
                return false;
            }
            // The whole document would take the later member's value.
            if (name == FMembers[level]) {
                failure = Failure(QStringLiteral("The member \"%1\" comes again after the array that was read").arg(name),
                                  nameOffset);
                return false;
            }
            c = scanner.PeekSignificant();
            if (c != ':') {
                failure = FailureAt("Invalid object pair name separator character \"%1\"", c, scanner.Offset());
                return false;
            }
            scanner.Consume();
            c = scanner.PeekSignificant();
            // A closing bracket or the end of text right after the colon means the value is
            // missing.
            if (c == '}' || c == ']' || c == TJsonByteScanner::END_OF_TEXT) {
                failure = Failure(QStringLiteral("Missing element value"), scanner.Offset());
                return false;
            }
            scanner.ScanValue(nullptr);
        }
    }
    // As after any document: blanks, commas, comments and "#" lines only.
    for (;;) {
        const int c = scanner.PeekSignificant();
        if (c == TJsonByteScanner::END_OF_TEXT)
            return true;
        if (c == '#') {
            scanner.SkipLine();
            continue;
        }
        if (c != ',') {
            // Unlike the other failures, this message starts with the file name.
            failure = QStringLiteral("File \"%1\": ").arg(FFileName) + Failure(TextAfterValueReason, scanner.Offset());
            return false;
        }
        scanner.Consume();
    }
}

QString TArrayJsonObjectReader::Failure(const QString& reason, qint64 offset) const
{
    // Every message ends with the place that JsonTextPosition gives for the file and byte offset.
    return reason + QStringLiteral(", at ") + JsonTextPosition(FFileName, offset);
}

// The parser names the place just after the character it could not take.
QString TArrayJsonObjectReader::FailureAt(const char* reason, int c, qint64 offset) const
{
    // For a non-ASCII lead byte, the whole UTF-8 character is reread from the file to name it, and
    // the place moves past all its bytes: a 0xE2 lead at offset 10 reports offset 13. An ASCII
    // character moves the place by one, and the end of text leaves it where it is.
    QString character = ParseErrorCharText(c);
    qint64 after = offset;
    if (c >= 0x80) {
        QFile file(FFileName);
        // If the seek or read fails, or nothing decodes, the message keeps the text made from the
        // lead byte alone.
        if (file.open(QIODevice::ReadOnly) && file.seek(offset)) {
            const QString decoded = QString::fromUtf8(file.read(Utf8Length(c)));
            if (!decoded.isEmpty())
                character = ParseErrorCharText(decoded.at(0).unicode());
        }
        after += Utf8Length(c);
    } else if (c != TJsonByteScanner::END_OF_TEXT) {
        after += 1;
    }
    return Failure(QString::fromLatin1(reason).arg(character), after);
}

}  // namespace quillmar
