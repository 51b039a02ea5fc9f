#pragma once

namespace quillmar::ui {

// Registers the destination page's packages and controllers by the class
// names the session object factory gives.
void RegisterDestinationPageClasses();

}  // namespace quillmar::ui
