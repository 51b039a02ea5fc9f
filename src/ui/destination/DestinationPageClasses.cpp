/*
 * Registers the destination page's two UI packages and two controllers under string class names,
 * so the wizard can construct them from the names the session object factory gives.
 */
#include "ui/destination/DestinationPageClasses.h"

#include "ui/destination/FieldMapController.h"
#include "ui/destination/FieldMapPackage.h"
#include "ui/destination/TableDestController.h"
#include "ui/destination/TableDestPackage.h"
#include "ui/wizard/UIClassRegistry.h"

namespace quillmar::ui {

void RegisterDestinationPageClasses()
{
    RegisterUIClass<TTableDestUIPackage>(QStringLiteral("TableDestUIPackage"));
    RegisterUIClass<TTableDestController>(QStringLiteral("TableDestController"));
    RegisterUIClass<TFieldMapUIPackage>(QStringLiteral("FieldMapUIPackage"));
    RegisterUIClass<TTableFieldMapController>(QStringLiteral("TableFieldMapController"));
}

}  // namespace quillmar::ui
