#pragma once

#include <QString>

namespace quillmar {

// Where a run of many items in the window tells how each item went: one
// grid row or one progress step per item.
class TBatchOutputer {
public:
    virtual ~TBatchOutputer() = default;

    virtual void BeginItem(const QString& itemText) = 0;
    // "Success", "Partly" or "Failed".
    virtual void SetItemResult(const QString& result) = 0;
    virtual void SetItemRows(qint64 rows) = 0;
    virtual void SetItemDest(const QString& text) = 0;
    virtual void Reset() = 0;
    virtual void SetItemCount(int count) = 0;
    virtual void EndBatch(qint64 totalRecords) = 0;
    virtual void Notify(const QString& text) = 0;
};

}  // namespace quillmar
