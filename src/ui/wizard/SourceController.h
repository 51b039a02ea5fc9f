#pragma once

#include "ui/wizard/DataConvertController.h"

class QThreadPool;

namespace quillmar::ui {

// The controller of one source's options. The set type says whether it
// serves one item ("SetType1To1") or the first file of a set, whose data
// file the set controller gives it.
class TSourceController : public TDataConvertController {
public:
    const QString& SetType() const { return FSetType; }
    void SetSetType(const QString& setType) { FSetType = setType; }

    virtual void SetDataFile(const QString& fileName) = 0;
    // Before a run, which reads the same source: cancels the page's readings
    // the run makes pointless, and gives the thread the run must go on so as
    // never to overlap the page's other readings; none when the page reads
    // nothing off the window's thread.
    virtual QThreadPool* MakeWayForRun() { return nullptr; }

private:
    QString FSetType = QStringLiteral("SetType1To1");
};

}  // namespace quillmar::ui
