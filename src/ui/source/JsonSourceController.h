#pragma once

#include "ui/wizard/SourceController.h"

namespace quillmar::ui {

class TJsonSourceView;

// Puts a JSON source's options (the file, the value node, the sublevel)
// on the JSON file page and back.
class TJsonSourceController : public TSourceController {
public:
    void SetDataFile(const QString& fileName) override;
    TJsonSourceView& JsonView() const;
    // Refreshes a copy of the options after the page's readings, on their
    // thread, and takes its result over when it arrives.
    void RefreshOptions(std::function<void()> then) override;

protected:
    void InitUI() override;
    void DoSaveSessionOptions() override;
    void DoLoadSessionOptions() override;
};

}  // namespace quillmar::ui
