#pragma once

#include "dbwrite/DBWriter.h"
#include "dbwrite/UpdateKeyCheck.h"

#include <QString>

#include <memory>

namespace quillmar {

class TDBWriteExecutor;
class TDbConnection;
class TDbQuery;

// The database writer over a connection of the access layer: writes
// through a write strategy that binds each record to the load type's
// statement (in groups where the kind and its driver allow it and an
// outcome sink is set, "batch_operate"; else "one_by_one"), and for "Replace" empties the table in the same transaction
// as the first rows. The connection is set by the
// convert-object factory that makes the writer.
class TUniDBWriter : public TDBWriter, private TWriteOutcomes {
public:
    TUniDBWriter();
    ~TUniDBWriter() override;

    void SetConnection(TDbConnection& connection);

    void BeforeWork() override;
    void AfterWork() override;
    void SetValue(int columnIndex, const QString& text) override;
    void Write() override;
    bool WritesInGroups() const override;
    void SetOutcomes(TWriteOutcomes* outcomes) override { FOutcomes = outcomes; }
    void Flush() override;
    void EndItem() override;
    int PendingRows() const override;
    // "To Table: " + the qualified table name.
    QString GetDescription() const override;

    // Records handed to the strategy in this run (held ones included).
    int RowIndex() const { return FRowIndex; }
    bool Stopped() const { return FStopped; }
    const QString& WriteMethod() const { return FWriteMethod; }

protected:
    virtual void ChooseWriteMethod();
    // Refuses a run the table or the options do not allow; see Stop.
    virtual void CheckBeforeWork();
    virtual void AfterClearTable() {}
    virtual void AfterFinish() {}

    // Forbids the run: sets Stopped and raises the message.
    [[noreturn]] void Stop(const QString& message);

private:
    // The strategy's outcomes pass through to the conversion loop's sink.
    void Written() override;
    bool Rejected(const QString& message) override;
    bool IsReplace() const;
    void ClearTable();
    TDbQuery& Query() const;
    TDBWriteExecutor& Strategy() const;

    std::unique_ptr<TDbQuery> FQuery;
    std::unique_ptr<TDBWriteExecutor> FStrategy;
    TUpdateKeyCheck FKeyCheck;
    TWriteOutcomes* FOutcomes = nullptr;
    int FRowIndex = 0;
    int FWrittenRows = 0;
    bool FStopped = false;
    QString FWriteMethod;
};

// The writer of each database kind, created by the qualified name
// "U" + kind + "Writer.T" + kind + "Writer".
class TOracleWriter : public TUniDBWriter {
protected:
    // A BFILE column anywhere in the table stops the run.
    void CheckBeforeWork() override;
};

class TSqliteWriter : public TUniDBWriter {};

class TPostgresWriter : public TUniDBWriter {};

}  // namespace quillmar
