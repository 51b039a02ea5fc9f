#pragma once

#include "ui/wizard/DataConvertController.h"
#include "ui/wizard/DataConvertView.h"

namespace quillmar::ui {

class TConvertRowsSelectUIPackage;

// "All" rows, or "Part": the count and the rows to skip show only then.
class TConvertRowsSelectView : public TDataConvertView {
public:
    explicit TConvertRowsSelectView(TConvertRowsSelectUIPackage& package);

    // Shows the count and skip controls for any choice but the first.
    void ShowPartControls(bool show);

private:
    TConvertRowsSelectUIPackage& FPackage;
};

// Puts the rows selection on the summary page and back.
class TConvertRowsSelectController : public TDataConvertController {
protected:
    void InitUI() override;
    void DoSaveSessionOptions() override;
    void DoLoadSessionOptions() override;
};

}  // namespace quillmar::ui
