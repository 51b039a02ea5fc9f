/*
 * Creates UI packages and controllers by name through the process-wide class registry. It also
 * registers every wizard class: the bare package first, then the source, destination and run page
 * classes.
 */
#include "ui/wizard/UIClassRegistry.h"

#include "ui/destination/DestinationPageClasses.h"
#include "ui/run/RunPageParts.h"
#include "ui/source/SourcePageClasses.h"

namespace quillmar::ui {

std::unique_ptr<TPartUIPackage> NewUIPackage(const QString& name)
{
    // The short name the factory gives is turned into the registry's qualified name before the
    // lookup.
    return TClassRegistry::CreateAs<TPartUIPackage>(TClassRegistry::QualifiedName(name));
}

std::unique_ptr<TDataConvertController> NewController(const QString& name)
{
    return TClassRegistry::CreateAs<TDataConvertController>(TClassRegistry::QualifiedName(name));
}

void RegisterWizardClasses()
{
    // The bare package class lets parts that show nothing still get a package.
    RegisterUIClass<TPartUIPackage>(QStringLiteral("PartUIPackage"));
    RegisterSourcePageClasses();
    RegisterDestinationPageClasses();
    RegisterRunPageClasses();
}

}  // namespace quillmar::ui
