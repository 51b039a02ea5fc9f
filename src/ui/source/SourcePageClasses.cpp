/*
 * Makes the JSON source and folder choice pages' packages and controllers creatable by class name,
 * registering each type under the name the wizard looks it up by.
 */
#include "ui/source/SourcePageClasses.h"

#include "ui/source/FolderChoiceController.h"
#include "ui/source/FolderChoicePackage.h"
#include "ui/source/JsonSourceController.h"
#include "ui/source/JsonSourcePackage.h"
#include "ui/wizard/UIClassRegistry.h"

namespace quillmar::ui {

void RegisterSourcePageClasses()
{
    RegisterUIClass<TJsonSourceUIPackage>(QStringLiteral("JsonSourceUIPackage"));
    RegisterUIClass<TJsonSourceController>(QStringLiteral("JsonSourceController"));
    RegisterUIClass<TFolderChoiceUIPackage>(QStringLiteral("FolderChoiceUIPackage"));
    RegisterUIClass<TFolderChoiceController>(QStringLiteral("FolderChoiceController"));
}

}  // namespace quillmar::ui
