#pragma once

namespace quillmar::ui {

// Registers the source pages' packages and controllers by class name
// ("JsonSourceUIPackage", "JsonSourceController", "FolderChoiceUIPackage",
// "FolderChoiceController"); safe to call more than once.
void RegisterSourcePageClasses();

}  // namespace quillmar::ui
