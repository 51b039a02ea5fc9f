#pragma once

#include "foundation/Object.h"
#include "values/SampleRows.h"

#include <QString>
#include <QStringList>

namespace quillmar {

class TTableStruct;

// Where a writer that sends records in groups reports what became of each
// record it held: once per record, in the order the records were written.
class TWriteOutcomes {
public:
    // The record is in the database (committed with the writer's next commit).
    virtual void Written() = 0;
    // The database refused the record; the message is the one a writer that
    // writes one record at a time would raise. Answers false when no later
    // record may be written: the writer then drops the rest of its group.
    virtual bool Rejected(const QString& message) = 0;

protected:
    ~TWriteOutcomes() = default;
};

// The one interface every destination of rows is written through: the
// database writers and the SQL script and delimited text writers. The
// conversion loop calls, per item, NeedsSourceTableStruct /
// InitBySourceTableStruct, NeedsSourceSample / ReadSourceSample; BeforeWork
// once, for the first item that gets to write; per record NewRecord,
// SetValue for each column index from 0, Write; EndItem after each item
// but the last of a run; and AfterWork once at the end.
class TDataWriter : public TObject {
public:
    TDataWriter() = default;
    TDataWriter(const TDataWriter&) = delete;
    TDataWriter& operator=(const TDataWriter&) = delete;
    virtual ~TDataWriter() = default;

    // Destination columns, in the order values arrive.
    virtual QStringList FieldNames() const = 0;
    virtual void BeforeWork() {}
    virtual void AfterWork() {}
    virtual void NewRecord() {}
    virtual void SetValue(int /*columnIndex*/, const QString& /*text*/) {}
    virtual void Write() {}
    // A writer that groups records holds them in Write, which then raises
    // only failures of the whole run; each record's outcome goes to the
    // sink when its group is sent (when the group is full, or at Flush).
    virtual bool WritesInGroups() const { return false; }
    virtual void SetOutcomes(TWriteOutcomes* /*outcomes*/) {}
    // Sends the records held so far.
    virtual void Flush() {}
    // An item of a run of several ends: whatever it wrote is made durable,
    // so that a later failure cannot take it back.
    virtual void EndItem() {}
    // Records written but not yet committed: a failure before the next
    // commit loses them. Writers that keep every record at once have none.
    // Records held in a group are not counted here.
    virtual int PendingRows() const { return 0; }
    // Text for the log.
    virtual QString GetDescription() const { return {}; }
    virtual bool NeedsSourceTableStruct() const { return true; }
    virtual void InitBySourceTableStruct(const TTableStruct& /*sourceStruct*/) {}
    virtual bool NeedsSourceSample() const { return false; }
    virtual void ReadSourceSample(const TSampleRows& /*rows*/) {}
};

}  // namespace quillmar
