#include "ui/wizard/ConvertUIPackage.h"

#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "ui/run/RunPageParts.h"
#include "ui/wizard/UIClassRegistry.h"

namespace quillmar::ui {

namespace {

std::unique_ptr<TPartUIPackage> NewSourceAreaUIPackage(const TConvertTypeOptions& options,
                                                       const TConvertSessionObjectFactory& factory)
{
    if (options.Is1To1())
        return NewUIPackage(factory.GetSourceTypeClass(options.SourceType, QStringLiteral("SourceUIPackage")));
    if (options.IsNTo1() || options.IsNToN())
        return std::make_unique<TNItemSourceSetUIPackage>(
            TypeWithoutSet(options.SourceType),
            options.IsNTo1() ? QStringLiteral("SetTypeNTo1") : QStringLiteral("SetTypeNToN"), factory);
    RaiseNoUIPackage("NewSourceAreaUIPackage", options);
}

}  // namespace

void RaiseNoUIPackage(const char* area, const TConvertTypeOptions& options)
{
    throw Exception(QStringLiteral("TConvertSessionObjectFactory.") + QLatin1String(area)
                    + QStringLiteral(" Error ConvertTypeOptions: ") + options.DescriptionText());
}

TConvertUIPackage::TConvertUIPackage(const TConvertTypeOptions& options, const TConvertSessionObjectFactory& factory)
    : FOptions(options)
{
    FPackages[static_cast<size_t>(TPackageRole::SourceSet)] = NewSourceAreaUIPackage(options, factory);
    for (int role = 0; role < PackageRoleCount; ++role)
        if (!FPackages[static_cast<size_t>(role)])
            FPackages[static_cast<size_t>(role)] = NewRunPagePackage(static_cast<TPackageRole>(role), options);
    // The destination and field map parts have no packages of their own
    // yet: bare packages, which bind nothing.
    for (auto& package : FPackages)
        if (!package)
            package = std::make_unique<TPartUIPackage>();
}

TConvertUIPackage::~TConvertUIPackage() = default;

void TConvertUIPackage::BindToForm(QWidget& form)
{
    for (const auto& package : FPackages)
        package->BindToForm(form);
}

TNItemSourceSetUIPackage::TNItemSourceSetUIPackage(const QString& sourceType, const QString& setType,
                                                   const TConvertSessionObjectFactory& factory)
    : FSetType(setType),
      FChoicePackage(NewUIPackage(factory.GetSourceTypeClass(sourceType, QStringLiteral("SourceSetChoiceUIPackage"))))
{
    if (!TConvertSessionObjectFactory::IsFileType(sourceType))
        return;
    FFirstFilePackage = NewUIPackage(factory.GetSourceTypeClass(sourceType, QStringLiteral("SourceUIPackage")));
    if (auto* source = dynamic_cast<TSourceUIPackage*>(FFirstFilePackage.get()))
        source->SetSetType(setType);
}

TNItemSourceSetUIPackage::~TNItemSourceSetUIPackage() = default;

void TNItemSourceSetUIPackage::BindToForm(QWidget& form)
{
    FChoicePackage->BindToForm(form);
    if (FFirstFilePackage)
        FFirstFilePackage->BindToForm(form);
}

}  // namespace quillmar::ui
