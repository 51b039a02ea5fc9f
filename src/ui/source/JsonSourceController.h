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
    // The grid's rows and count go, and so does a refresh of the options,
    // whose result, taken over during the run, would change the options the
    // run reads. The run queues behind the file's first view, which only the
    // page uses.
    QThreadPool* MakeWayForRun() override;

protected:
    void InitUI() override;
    void DoSaveSessionOptions() override;
    void DoLoadSessionOptions() override;
};

}  // namespace quillmar::ui
