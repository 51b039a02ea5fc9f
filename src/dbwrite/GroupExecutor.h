#pragma once

#include "access/DbParams.h"
#include "dbwrite/OneByOneExecutor.h"

#include <vector>

namespace quillmar {

// Writes the rows in groups: each row is bound as one by one would bind
// it, then held; a full group goes to the database in one go, all or none.
// When the database refuses a group, the rows are sent again one at a time,
// so that exactly the rows it refuses are rejected, each with the message
// it would have had alone. Each row's outcome goes to the outcome sink.
class TGroupExecutor : public TOneByOneExecutor {
public:
    explicit TGroupExecutor(int groupSize);

    bool HoldsRows() const override { return true; }
    // Also lets the driver load groups of a plain insert in bulk.
    void Prepare() override;
    // Holds the row; sends the group once it is full.
    void WriteRow(int row) override;
    void Flush() override;
    // Sends what is held, then commits.
    void Finish() override;
    void Discard() override;
    void CommitPending() override;

private:
    void SendOneByOne();
    void Drop();

    int FGroupSize;
    std::vector<TDbRow> FRows;
    // Per held row: its row index and the dates it was given, for the log.
    std::vector<int> FRowIndexes;
    std::vector<QString> FDates;
};

}  // namespace quillmar
