/*
 * Chooses the UI packages of a convert session's wizard pages, one per package role, in the same
 * way the view configuration chooses controllers. Source, destination and field map packages
 * depend on the convert type, other roles come from the run page's parts, and any role still left
 * gets an empty TPartUIPackage. BindToForm hands the form to every package. For a set of sources,
 * TNItemSourceSetUIPackage joins a set-choice package with, for file sources, the package of a
 * single source file.
 */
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

// One destination, or one destination for a whole set, has its type's
// package; many destinations have no page in this program.
std::unique_ptr<TPartUIPackage> NewDestAreaUIPackage(const TConvertTypeOptions& options,
                                                     const TConvertSessionObjectFactory& factory)
{
    if (options.Is1To1() || options.IsNTo1())
        return NewUIPackage(factory.GetDestTypeClass(options.DestType, QStringLiteral("DestUIPackage")));
    // The null is filled in the constructor, by a run page package or an empty one.
    return nullptr;
}

// Destinations that are sets of tables or collections map no fields.
std::unique_ptr<TPartUIPackage> NewFieldMapUIPackage(const TConvertTypeOptions& options)
{
    if (options.DestType == QLatin1String("MongoCollectionSet") || options.DestType == QLatin1String("TableSet"))
        return nullptr;
    return NewUIPackage(QStringLiteral("FieldMapUIPackage"));
}

}  // namespace

void RaiseNoUIPackage(const char* area, const TConvertTypeOptions& options)
{
    // The message names the factory function and the type, as
    // "TConvertSessionObjectFactory.NewSourceAreaUIPackage Error ConvertTypeOptions: " followed by
    // the type's description.
    throw Exception(QStringLiteral("TConvertSessionObjectFactory.") + QLatin1String(area)
                    + QStringLiteral(" Error ConvertTypeOptions: ") + options.DescriptionText());
}

TConvertUIPackage::TConvertUIPackage(const TConvertTypeOptions& options, const TConvertSessionObjectFactory& factory)
    : FOptions(options)
{
    FPackages[static_cast<size_t>(TPackageRole::SourceSet)] = NewSourceAreaUIPackage(options, factory);
    FPackages[static_cast<size_t>(TPackageRole::DestSet)] = NewDestAreaUIPackage(options, factory);
    FPackages[static_cast<size_t>(TPackageRole::FieldMap)] = NewFieldMapUIPackage(options);
    // Roles without a package so far get a run page package, and any left after that get an empty
    // one, so BindToForm never meets null.
    for (int role = 0; role < PackageRoleCount; ++role)
        if (!FPackages[static_cast<size_t>(role)])
            FPackages[static_cast<size_t>(role)] = NewRunPagePackage(static_cast<TPackageRole>(role), options);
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
    // A source type that is not a file has only the choice package; a file source adds the first
    // file's source package and, when it is a TSourceUIPackage, tells it the set kind.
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
    // FFirstFilePackage is null for source types that are not files.
    if (FFirstFilePackage)
        FFirstFilePackage->BindToForm(form);
}

}  // namespace quillmar::ui
