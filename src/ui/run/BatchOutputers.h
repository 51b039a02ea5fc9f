#pragma once

#include "engine/BatchOutputer.h"
#include "ui/run/GUIProgressMonitor.h"
#include "ui/run/ProgressConvertOutputer.h"

#include <QPointer>
#include <QTableWidget>

namespace quillmar::ui {

class TProgressBatchOutputUIPackage;

// The items' progress as a second bar counting in the item word
// ("files"): an item counts as done unless it failed.
class TProgressBatchOutputer : public TBatchOutputer {
public:
    TProgressBatchOutputer(TProgressBatchOutputUIPackage& package, const QString& itemWord);

    void BeginItem(const QString& /*itemText*/) override {}
    void SetItemResult(const QString& result) override;
    void SetItemRows(qint64 /*rows*/) override {}
    void SetItemDest(const QString& /*text*/) override {}
    void Reset() override;
    void SetItemCount(int count) override;
    void EndBatch(qint64 totalRecords) override;
    void Notify(const QString& text) override;

    TGUIProgressMonitor& Monitor() { return FMonitor; }

private:
    TGUIProgressMonitor FMonitor;
    qint64 FDone = 0;
};

// The items' results in a grid with a row per item: its text, the
// destination, the result and the rows.
class TGridBatchOutputer : public TBatchOutputer {
public:
    enum TColumn { ItemColumn = 0, DestColumn = 1, ResultColumn = 2, RowsColumn = 3 };

    explicit TGridBatchOutputer(QTableWidget& grid) : FGrid(&grid) {}

    void BeginItem(const QString& itemText) override;
    void SetItemResult(const QString& result) override;
    void SetItemRows(qint64 rows) override;
    void SetItemDest(const QString& text) override;
    void Reset() override;
    void SetItemCount(int /*count*/) override {}
    void EndBatch(qint64 /*totalRecords*/) override {}
    void Notify(const QString& /*text*/) override {}

private:
    void SetCell(int column, const QString& text);

    QPointer<QTableWidget> FGrid;
    int FRow = -1;
};

// Passes a worker thread's calls to a batch outputer of the window, on the
// window's thread, in order.
class TQueuedBatchOutputer : public TBatchOutputer {
public:
    explicit TQueuedBatchOutputer(TBatchOutputer& target) : FTarget(target) {}

    void BeginItem(const QString& itemText) override;
    void SetItemResult(const QString& result) override;
    void SetItemRows(qint64 rows) override;
    void SetItemDest(const QString& text) override;
    void Reset() override;
    void SetItemCount(int count) override;
    void EndBatch(qint64 totalRecords) override;
    void Notify(const QString& text) override;

private:
    template <typename Call>
    void Pass(Call call)
    {
        TBatchOutputer* target = &FTarget;
        FWindow.Post([target, call] { call(*target); });
    }

    TBatchOutputer& FTarget;
    TWindowPost FWindow;
};

}  // namespace quillmar::ui
