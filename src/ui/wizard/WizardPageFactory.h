#pragma once

#include <QString>

#include <memory>

namespace quillmar {
class TConvertSessionObjectFactory;
}

namespace quillmar::ui {

class TWizardDlg;

// The page serving `page` ("Source", "SourceSet", "Dest", "Summary",
// "Convert"...) for an item type, as the session object factory names it;
// an unknown combination raises "Error ItemType/DlgType: ...".
std::unique_ptr<TWizardDlg> CreateWizardDialog(const TConvertSessionObjectFactory& factory, const QString& itemType,
                                               const QString& page);

}  // namespace quillmar::ui
