#pragma once

#include "ui/wizard/DataConvertController.h"

namespace quillmar::ui {

class TFolderChoiceView;

// Puts a folder source's options (folder, filter, recursion, file name
// column, moving the files) on the folder page and back.
class TFolderChoiceController : public TDataConvertController {
public:
    TFolderChoiceView& FolderView() const;

protected:
    void InitUI() override;
    void DoSaveSessionOptions() override;
    void DoLoadSessionOptions() override;
};

}  // namespace quillmar::ui
