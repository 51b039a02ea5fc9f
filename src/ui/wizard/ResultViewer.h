#pragma once

namespace quillmar::ui {

// What the destination set's controller offers after a run: opening the
// imported data (for a table, a query window over it).
class TResultViewer {
public:
    virtual ~TResultViewer() = default;
    virtual void ViewResult() = 0;
};

}  // namespace quillmar::ui
