#pragma once

#include "session/DataConvertModel.h"

namespace quillmar {

class TSourceSetOptions;
class TDestSetOptions;

// Pairs the items of the source set with the destination. Refers to the
// session's set options; owns neither.
class TItemMapOptions : public TDataConvertModel {
public:
    // No keys of its own: the pairing follows from the sets.
    void SaveToFile(const QString& /*fileName*/, const QString& /*sectionName*/) const override {}
    void LoadFromFile(const QString& /*fileName*/, const QString& /*sectionName*/) override {}
    bool Equals(const TDataConvertModel& other) const override;

    virtual void SetSourceSet(TSourceSetOptions& sourceSet) { FSourceSet = &sourceSet; }
    virtual void SetDestSet(TDestSetOptions& destSet) { FDestSet = &destSet; }
    virtual int ItemCount() const;
    virtual void SelectItem(int index) = 0;
    virtual void AfterItem(int /*index*/) {}

protected:
    TSourceSetOptions& SourceSet() const { return *FSourceSet; }
    TDestSetOptions& DestSet() const { return *FDestSet; }

private:
    TSourceSetOptions* FSourceSet = nullptr;
    TDestSetOptions* FDestSet = nullptr;
};

// One source into one destination.
class T1To1ItemMapOptions : public TItemMapOptions {
public:
    void SelectItem(int index) override;
};

// Every source of a set into one destination; the destination learns
// whether the item is the first or the last, so that it prepares once and
// finishes once.
class TNTo1ItemMapOptions : public TItemMapOptions {
public:
    void SelectItem(int index) override;
};

}  // namespace quillmar
