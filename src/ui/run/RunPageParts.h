#pragma once

#include "ui/wizard/ConvertUIPackage.h"
#include "ui/wizard/DataConvertController.h"

#include <memory>

namespace quillmar {
class TConvertSession;
class TConvertTypeOptions;
}  // namespace quillmar

namespace quillmar::ui {

// Registers the summary and run pages' packages and controllers by class
// name ("ConvertRowsSelectUIPackage", "ConvertExecuteController", ...);
// safe to call more than once.
void RegisterRunPageClasses();

// The package of a summary or run page role for the convert type: rows
// select, misc, preview (a grid for a table destination) and execute (of
// one item or of many). Nothing for the other roles.
std::unique_ptr<TPartUIPackage> NewRunPagePackage(TPackageRole role, const TConvertTypeOptions& options);
std::unique_ptr<TDataConvertController> NewRunPageController(TPackageRole role, const TConvertTypeOptions& options);
// Gives a summary or run page controller what it needs of the session
// beyond its options; other controllers are left alone. Before Init.
void GiveRunPageSession(TDataConvertController& controller, TConvertSession& session);

}  // namespace quillmar::ui
