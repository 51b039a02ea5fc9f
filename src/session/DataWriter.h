#pragma once

#include "foundation/Object.h"
#include "values/SampleRows.h"

#include <QString>
#include <QStringList>

namespace quillmar {

class TTableStruct;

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
    // An item of a run of several ends: whatever it wrote is made durable,
    // so that a later failure cannot take it back.
    virtual void EndItem() {}
    // Records written but not yet committed: a failure before the next
    // commit loses them. Writers that keep every record at once have none.
    virtual int PendingRows() const { return 0; }
    // Text for the log.
    virtual QString GetDescription() const { return {}; }
    virtual bool NeedsSourceTableStruct() const { return true; }
    virtual void InitBySourceTableStruct(const TTableStruct& /*sourceStruct*/) {}
    virtual bool NeedsSourceSample() const { return false; }
    virtual void ReadSourceSample(const TSampleRows& /*rows*/) {}
};

}  // namespace quillmar
