#pragma once

#include "foundation/ClassRegistry.h"
#include "ui/wizard/DataConvertController.h"
#include "ui/wizard/UIPackage.h"

namespace quillmar::ui {

// UI packages and controllers are created by the class names the session
// object factory gives for each role and type ("JsonSourceUIPackage"),
// through the process-wide class registry.
template <typename T>
void RegisterUIClass(const QString& name)
{
    TClassRegistry::RegisterClass<T>(name);
}

// Unknown names raise "Can not find class type: ...", another class
// "Cast Error: ...".
std::unique_ptr<TPartUIPackage> NewUIPackage(const QString& name);
std::unique_ptr<TDataConvertController> NewController(const QString& name);

// Registers every package and controller class of the wizards; safe to call
// more than once.
void RegisterWizardClasses();

}  // namespace quillmar::ui
