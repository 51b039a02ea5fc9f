/*
 * Collects bound rows and sends them to the database in groups, falling back to one-at-a-time
 * sends when a group is refused. The held rows, their row indexes and their logged dates are three
 * parallel vectors kept in step and cleared together by Drop. A full group, Finish and
 * CommitPending all send what is held before any commit by the base class.
 */
#include "dbwrite/GroupExecutor.h"

#include "access/DbErrors.h"
#include "access/DbQuery.h"
#include "dbwrite/SqlCreator.h"
#include "session/DataWriter.h"

#include <utility>

namespace quillmar {

TGroupExecutor::TGroupExecutor(int groupSize) : FGroupSize(groupSize)
{
    FRows.reserve(static_cast<size_t>(groupSize));
}

void TGroupExecutor::Prepare()
{
    TOneByOneExecutor::Prepare();
    DataSet->SetCopyStatement(Creator->BuildCopy());
}

void TGroupExecutor::WriteRow(int row)
{
    RowIndex = row;
    BeginBatch();
    // The current parameter values are copied into the held rows, since binding the next row
    // overwrites the same parameters.
    FRows.push_back(DataSet->Params().Values());
    DataSet->AddToGroup(FRows.back());
    FRowIndexes.push_back(row);
    // The dates logged while binding move to this row, leaving DebugText empty for the next one.
    FDates.push_back(std::exchange(DebugText, QString()));
    if (static_cast<int>(FRows.size()) >= FGroupSize)
        Flush();
}

void TGroupExecutor::Flush()
{
    if (FRows.empty())
        return;
    try {
        DataSet->ExecuteGroup(FRows);
    } catch (const EDbRunFailure& e) {
        // Held rows are dropped before Abandon raises, so none of them is sent again by a later
        // Flush.
        Drop();
        Abandon(e.Message());
    } catch (const Exception&) {
        // The group left nothing behind: find the rows at fault one by one.
        SendOneByOne();
        return;
    }
    const int count = static_cast<int>(FRows.size());
    Drop();
    for (int i = 0; i < count; ++i)
        Outcomes->Written();
    CountWritten(count);
}

void TGroupExecutor::SendOneByOne()
{
    std::vector<TDbRow> rows = std::move(FRows);
    const std::vector<int> rowIndexes = std::move(FRowIndexes);
    const std::vector<QString> dates = std::move(FDates);
    Drop();
    int written = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        DataSet->Params().SetValues(rows[i]);
        try {
            DataSet->Execute();
        } catch (const EDbRunFailure& e) {
            Abandon(e.Message());
        } catch (const Exception& e) {
            // The rest of the group stays unwritten when no more may be.
            if (!Outcomes->Rejected(RejectedRowMessage(e, rowIndexes[i], dates[i])))
                break;
            continue;
        }
        ++written;
        Outcomes->Written();
    }
    CountWritten(written);
}

void TGroupExecutor::Drop()
{
    FRows.clear();
    FRowIndexes.clear();
    FDates.clear();
}

void TGroupExecutor::Finish()
{
    Flush();
    TOneByOneExecutor::Finish();
}

void TGroupExecutor::Discard()
{
    Drop();
    TOneByOneExecutor::Discard();
}

void TGroupExecutor::CommitPending()
{
    Flush();
    TOneByOneExecutor::CommitPending();
}

}  // namespace quillmar
