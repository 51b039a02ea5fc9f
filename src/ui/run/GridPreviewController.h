#pragma once

#include "ui/wizard/DataConvertController.h"

#include <QObject>

#include <memory>

class QStandardItemModel;
class QTableView;

namespace quillmar {
class TDestOptions;
class TSourceOptions;
}  // namespace quillmar

namespace quillmar::ui {

// The summary page's preview: the source's first rows, one column per
// source column after a row-number column, headed by the table fields
// they are mapped to; columns left out of the import are hidden.
class TGridPreviewController : public TDataConvertController {
public:
    static constexpr int RowNumberWidth = 20;
    static constexpr int EmptyColumnWidth = 64;
    static constexpr int MaxColumnWidth = 200;

    TGridPreviewController();
    ~TGridPreviewController() override;

    // Before Init: the first source item and the first destination item.
    void SetSourceAndDest(TSourceOptions& source, TDestOptions& dest);

    // The source changed: its rows again.
    void RefreshRows();
    // The field map changed: the headers again.
    void RefreshHeader();
    // Both, as the page shows.
    void Refresh();

protected:
    void InitUI() override;
    void DoLoadSessionOptions() override { Refresh(); }

private:
    QTableView& Grid() const;
    void Reset();
    void HideUnselectedColumns();
    // Widens a column to its text up to the limit.
    void FitColumn(int column, const QString& text);

    TSourceOptions* FSource = nullptr;
    TDestOptions* FDest = nullptr;
    std::unique_ptr<QStandardItemModel> FModel;
    std::unique_ptr<QObject> FShowWatch;
};

}  // namespace quillmar::ui
