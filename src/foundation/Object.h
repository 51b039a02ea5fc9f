#pragma once

#include "foundation/TypeName.h"

namespace quillmar {

// The root of every class that is created by name or described by its
// class name in logs.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    QString ClassName() const { return DynamicTypeNameOf(*this); }
};

}  // namespace quillmar
