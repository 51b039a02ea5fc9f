#pragma once

#include "access/FieldType.h"
#include "dbwrite/WriteExecutor.h"

#include <memory>
#include <optional>
#include <vector>

namespace quillmar {

class TDBHelper;
class TDbParam;
class Exception;

// Writes one record per statement execution: the statement is prepared
// once, every value is bound to its column's parameter by the column's
// field type, and the transaction is committed every CommitEvery rows and
// at the end.
class TOneByOneExecutor : public TDBWriteExecutor {
public:
    TOneByOneExecutor();
    ~TOneByOneExecutor() override;

    void Prepare() override;
    void Finish() override;
    void Discard() override;
    // A failing commit, or any failure of the connection or the database
    // itself, rolls the open transaction back and raises EDbRunFailure.
    void WriteRow(int row) override;
    void CommitPending() override;
    int PendingRows() const override { return Pending; }
    void SetValue(int row, int columnIndex, const QString& text) override;
    // Also creates the dialect of the query's provider.
    void SetDataSet(TDbQuery& query) override;

    int CommitInterval() const { return CommitEvery; }

protected:
    TDBHelper& Dialect() const { return *Helper; }
    bool UsesTransactions() const;
    void BeginBatch();
    [[noreturn]] void Abandon(const QString& message);
    // The message of a row the server refused; for the first rows also logs
    // the dates the row was given.
    QString RejectedRowMessage(const Exception& error, int row, const QString& dates) const;
    // Counts rows written into the open transaction, and commits once
    // CommitEvery of them wait.
    void CountWritten(int rows);
    // The date values of the current record, for the log of a failing row.
    QString DebugText;

private:
    void BindValue(int row, int columnIndex, const QString& text);
    bool IsNullText(int columnIndex, const QString& text) const;
    void BindLargeObject(TDbParam& param, TFieldType type, const QString& text) const;
    void BindInteger(TDbParam& param, int columnIndex, TFieldType type, const QString& text);
    void BindIntegerText(TDbParam& param, TFieldType type, const QString& number);
    // The integer digits of a number text for an integer column.
    QString IntegerText(int columnIndex, const QString& text);
    void BindFloat(TDbParam& param, int columnIndex, TFieldType type, const QString& text);
    void BindDate(TDbParam& param, int row, int columnIndex, TFieldType type, const QString& text);
    bool PreparesOnce() const;
    void RollbackOpen();

    int Pending = 0;
    bool UseUnicode = false;
    // Whether the system writes decimals with a point, as JSON does.
    bool DecimalPointSystem = true;
    std::unique_ptr<TDBHelper> Helper;
    std::vector<TDbParam*> Params;
    std::vector<TFieldType> ColumnTypes;
    // Looked up once: the NULL marker of each column, if it has one.
    std::vector<std::optional<QString>> NullMarkers;
};

}  // namespace quillmar
