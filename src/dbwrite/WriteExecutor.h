#pragma once

#include <QString>
#include <QStringList>

namespace quillmar {

class TDbQuery;
class TSqlCreator;
class TWriteOutcomes;

// How a database writer puts its records into the table. A strategy lives
// from the writer's BeforeWork to its AfterWork and works on the writer's
// query, creator and field names, none of which it owns.
class TDBWriteExecutor {
public:
    TDBWriteExecutor() = default;
    TDBWriteExecutor(const TDBWriteExecutor&) = delete;
    TDBWriteExecutor& operator=(const TDBWriteExecutor&) = delete;
    virtual ~TDBWriteExecutor() = default;

    void SetCreator(TSqlCreator& creator) { Creator = &creator; }
    void SetFieldNames(const QStringList& names) { FieldNames = names; }

    virtual void Prepare() = 0;
    // Commits the rows written; with none written since the last commit,
    // rolls back what the transaction holds (the clearing for Replace).
    virtual void Finish() = 0;
    // Rolls the open transaction back and ends the write.
    virtual void Discard() = 0;
    virtual void WriteRow(int row) = 0;
    // Commits the rows written so far, without ending the write; with no
    // row written since the last commit there is nothing to commit.
    virtual void CommitPending() = 0;
    // Rows written since the last commit: a failure before the next commit
    // loses them.
    virtual int PendingRows() const = 0;
    virtual void SetValue(int row, int columnIndex, const QString& text) = 0;
    virtual void SetDataSet(TDbQuery& query) { DataSet = &query; }

    // A strategy that holds rows (WriteRow keeps them for a group) reports
    // each row's outcome to the sink when it sends them; see TWriteOutcomes.
    virtual bool HoldsRows() const { return false; }
    void SetOutcomes(TWriteOutcomes& outcomes) { Outcomes = &outcomes; }
    // Sends the rows held so far.
    virtual void Flush() {}

protected:
    TDbQuery* DataSet = nullptr;
    int CommitEvery = 0;
    QStringList FieldNames;
    TSqlCreator* Creator = nullptr;
    TWriteOutcomes* Outcomes = nullptr;
    int RowIndex = 0;
};

}  // namespace quillmar
