#pragma once

#include "json/JsonRecordText.h"
#include "json/JsonValue.h"

#include <QString>

#include <limits>
#include <memory>

namespace quillmar {

// Hands out the records of one JSON file: the text of one record at a time
// for the line layouts, the parsed document for the whole layout. Root is
// the parsed first record (line layouts) or the document (whole layout).
class TJsonObjectReader {
public:
    TJsonObjectReader(const TJsonObjectReader&) = delete;
    TJsonObjectReader& operator=(const TJsonObjectReader&) = delete;
    virtual ~TJsonObjectReader() = default;

    // The layout decision: one-line, else multiple-line, else whole.
    static std::unique_ptr<TJsonObjectReader> CreateForFile(const QString& fileName);

    // RecordCount of a layout whose records are found only by reading
    // them all (the line layouts and a streamed array): it is exact once
    // reading reached the end.
    static constexpr int UnknownRecordCount = std::numeric_limits<int>::max();

    // Sets RecordCount: the count of a whole document, UnknownRecordCount
    // for the layouts read record by record, which are never read in full
    // just to count them. Reading ends where HasNext says so.
    virtual void CountRecords() = 0;
    // The line the reader has reached, for messages.
    virtual qint64 CurrentLine() const = 0;
    virtual bool IsLineBased() const;
    virtual void Rewind();
    // Makes the next record current.
    virtual void ReadNext() = 0;

    // Makes record n (from 0) current; false when the file has fewer
    // records (the last one is current then).
    bool MoveTo(int n);
    // A record remains to be read.
    virtual bool HasNext() const { return FRecordIndex < FRecordCount; }

    const QString& FileName() const { return FFileName; }
    int RecordCount() const { return FRecordCount; }
    // Records read since the last rewind.
    int RecordIndex() const { return FRecordIndex; }
    const QString& Text() const { return FRecord.Text(); }
    // Parses the current record as ParseString(Text()) would, refusing text
    // after its value; a record kept as UTF-8 is parsed from its bytes.
    std::unique_ptr<TdwsJSONValue> ParseRecord() const { return FRecord.Parse(TTextAfterValue::Refused); }
    const TdwsJSONValue* Root() const { return FRoot.get(); }

protected:
    explicit TJsonObjectReader(QString fileName) : FFileName(std::move(fileName)) {}

    QString FFileName;
    int FRecordCount = 0;
    int FRecordIndex = 0;
    TJsonRecordText FRecord;
    std::unique_ptr<TdwsJSONValue> FRoot;
};

}  // namespace quillmar
