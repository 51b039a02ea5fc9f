#pragma once

#include "foundation/Object.h"

#include <QString>

namespace quillmar {

// The base of every options object stored in a session file. Each object
// persists itself into one INI section; reading gives every missing key its
// default, and writing never erases keys.
class TDataConvertModel : public TObject {
public:
    virtual void SaveToFile(const QString& fileName, const QString& sectionName) const = 0;
    virtual void LoadFromFile(const QString& fileName, const QString& sectionName) = 0;
    // Every persisted value equal; texts compare with letter case.
    virtual bool Equals(const TDataConvertModel& other) const = 0;
    // Called once after LoadFromFile.
    virtual void AfterLoad() {}
    // "DataConvertModel class " + class name; subclasses append lines.
    virtual QString Describe() const;

protected:
    // The other object as this object's own class, or nothing.
    template <typename T>
    static const T* AsSameClass(const TDataConvertModel& other)
    {
        return dynamic_cast<const T*>(&other);
    }
};

}  // namespace quillmar
