#pragma once

#include "ui/wizard/UIPackage.h"

#include <array>
#include <memory>

namespace quillmar {
class TConvertSessionObjectFactory;
class TConvertTypeOptions;
}  // namespace quillmar

namespace quillmar::ui {

// The parts of a session's pages, in binding order.
enum class TPackageRole { SourceSet, DestSet, ItemMap, FieldMap, Preview, RowsSelect, Execute, Misc };
constexpr int PackageRoleCount = 8;

// The packages of a whole session, chosen by its convert type; owns them.
class TConvertUIPackage : public TUIPackage {
public:
    TConvertUIPackage(const TConvertTypeOptions& options, const TConvertSessionObjectFactory& factory);
    ~TConvertUIPackage() override;

    TPartUIPackage& Package(TPackageRole role) const { return *FPackages[static_cast<size_t>(role)]; }
    const TConvertTypeOptions& ConvertTypeOptions() const { return FOptions; }
    // Binds all eight to one form; the wizards bind each to its own page.
    void BindToForm(QWidget& form) override;

private:
    const TConvertTypeOptions& FOptions;
    std::array<std::unique_ptr<TPartUIPackage>, PackageRoleCount> FPackages;
};

// For sessions of many sources into many destinations.
class TBatchConvertUIPackage : public TConvertUIPackage {
public:
    using TConvertUIPackage::TConvertUIPackage;
};

// The sources of a set: the chooser's package (the folder page) and, for
// file sources, the first file's source package.
class TNItemSourceSetUIPackage : public TPartUIPackage {
public:
    TNItemSourceSetUIPackage(const QString& sourceType, const QString& setType,
                             const TConvertSessionObjectFactory& factory);
    ~TNItemSourceSetUIPackage() override;

    const QString& SetType() const { return FSetType; }
    TPartUIPackage& ChoicePackage() const { return *FChoicePackage; }
    // Nothing when the items are not files.
    TPartUIPackage* FirstFilePackage() const { return FFirstFilePackage.get(); }
    void BindToForm(QWidget& form) override;

private:
    QString FSetType;
    std::unique_ptr<TPartUIPackage> FChoicePackage;
    std::unique_ptr<TPartUIPackage> FFirstFilePackage;
};

// Raises the factory's error for a convert type no rule fits.
[[noreturn]] void RaiseNoUIPackage(const char* area, const TConvertTypeOptions& options);

}  // namespace quillmar::ui
