/*
 * Declares the destination side of a session as a set that owns one destination options object,
 * made by the factory for a destination type; the one-item variant forwards every persisted call
 * to that object.
 */
#pragma once

#include "session/DestOptions.h"

#include <memory>

namespace quillmar {

class TConvertSessionObjectFactory;

// The destination of a session: one destination options object of a type.
class TDestSetOptions : public TDataConvertModel {
public:
    TDestSetOptions(QString destType, TConvertSessionObjectFactory& factory);

    const QString& DestType() const { return FDestType; }
    // The set owns the object, so the reference stays valid for as long as the set lives.
    TDestOptions& ItemOptions() const { return *FItemOptions; }

private:
    QString FDestType;
    std::unique_ptr<TDestOptions> FItemOptions;
};

// The set of exactly one destination item, whose session section is the item's own section.
class T1ItemDestSetOptions : public TDestSetOptions {
public:
    using TDestSetOptions::TDestSetOptions;

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
    void AfterLoad() override;
    QString Describe() const override;
};

}  // namespace quillmar
