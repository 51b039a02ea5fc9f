#include "ui/wizard/UIPackage.h"

namespace quillmar::ui {

void TUIPackage::BindToForm(QWidget& /*form*/) {}

}  // namespace quillmar::ui
