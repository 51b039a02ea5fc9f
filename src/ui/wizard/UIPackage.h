#pragma once

#include "foundation/Object.h"

#include <QString>

class QWidget;

namespace quillmar::ui {

// Finds the controls one part of a wizard needs on a page form, by object
// name (FindControl.h), and keeps references to them for its controller.
class TUIPackage : public TObject {
public:
    virtual void BindToForm(QWidget& form);
};

// The declared type of every package slot; a bare instance serves a part
// that has nothing to show.
class TPartUIPackage : public TUIPackage {};

// The package of one source. The set type tells the source view whether it
// serves one item ("SetType1To1") or the first file of a set.
class TSourceUIPackage : public TPartUIPackage {
public:
    const QString& SetType() const { return FSetType; }
    void SetSetType(const QString& setType) { FSetType = setType; }

private:
    QString FSetType = QStringLiteral("SetType1To1");
};

}  // namespace quillmar::ui
