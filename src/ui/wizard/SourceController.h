#pragma once

#include "ui/wizard/DataConvertController.h"

namespace quillmar::ui {

// The controller of one source's options. The set type says whether it
// serves one item ("SetType1To1") or the first file of a set, whose data
// file the set controller gives it.
class TSourceController : public TDataConvertController {
public:
    const QString& SetType() const { return FSetType; }
    void SetSetType(const QString& setType) { FSetType = setType; }

    virtual void SetDataFile(const QString& fileName) = 0;

private:
    QString FSetType = QStringLiteral("SetType1To1");
};

}  // namespace quillmar::ui
