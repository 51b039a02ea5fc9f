#pragma once

#include "json/JsonByteScanner.h"
#include "json/JsonObjectReader.h"

#include <QStringList>

#include <memory>

namespace quillmar {

// The elements of one array of a whole JSON document, read one at a time
// in bounded memory, as the line layouts hand out their records: the root
// array, or the array that a chain of member names leads to from the root
// object ({"data": [...]}). Text is the current element, CurrentLine the
// line it starts on.
//
// Whatever cannot be told without reading on (a broken element, what
// follows the array) fails where the reading reaches it: a broken element
// when it is parsed, the text after the array as one more record whose
// reading fails.
class TArrayJsonObjectReader final : public TJsonObjectReader {
public:
    // A reader standing on the first element, or nullptr when the file is
    // not one to stream: not UTF-8, the members do not lead to an array
    // whose first element is an object, or the document breaks within its
    // first CheckedRecords records. A small broken document is thus read
    // whole, and refused as a whole, with the message naming its place.
    static std::unique_ptr<TArrayJsonObjectReader> Open(const QString& fileName, const QStringList& members);

    // The records that name the columns.
    static constexpr int CheckedRecords = 10;

    const QStringList& Members() const { return FMembers; }

    // Unknown until the elements end: counting them would read the file
    // once more.
    void CountRecords() override;
    qint64 CurrentLine() const override { return FRecordLine; }
    bool IsLineBased() const override;
    bool HasNext() const override { return FNextState != TNext::None; }
    void Rewind() override;
    void ReadNext() override;

private:
    TArrayJsonObjectReader(const QString& fileName, QStringList members);

    enum class TNext { None, Element, Failure };

    // Whether the first records parse, and what follows them is right.
    bool FirstRecordsParse();
    // Passes from the root to the array's first element; false when the
    // file is not one to stream.
    bool FindArray(TJsonByteScanner& scanner) const;
    // Reads on to the next element, or to what ends the array.
    void ReadAhead();
    // After an element: "," and the next one, or the end of the array and
    // of the document. Answers false and sets the failure message when the
    // text does not go on as it must.
    bool PassSeparator(TJsonByteScanner& scanner, bool& atElement, QString& failure) const;
    // After the array's "]": the rest of the objects around it, then only
    // blanks, commas and comments.
    bool PassDocumentEnd(TJsonByteScanner& scanner, QString& failure) const;
    QString Failure(const QString& reason, qint64 offset) const;
    QString FailureAt(const char* reason, int c, qint64 offset) const;

    QStringList FMembers;
    TJsonByteScanner FScanner;
    qint64 FFirstOffset = 0;
    qint64 FFirstLine = 1;
    qint64 FRecordLine = 0;
    // The element read ahead (its UTF-8 bytes and line) or the failure that
    // comes instead.
    TNext FNextState = TNext::None;
    QByteArray FNextBytes;
    qint64 FNextLine = 0;
    QString FNextFailure;
};

}  // namespace quillmar
