/*
 * Reads and writes the start-dialog flag as a registry string; only the exact text "-1", after
 * trimming, hides the dialog, while any other text or a missing value shows it.
 */
#include "ui/StartOptions.h"

#include "foundation/UserRegistry.h"

namespace quillmar::ui {

namespace {

const QString NotShowLaunch = QStringLiteral("NotShowLaunch");

}  // namespace

bool ShowStartDialogOnStart()
{
    return ReadRegistryString(registry_keys::Quillmar, NotShowLaunch).trimmed() != QLatin1String("-1");
}

void SetNotShowOnStart(bool notShow)
{
    WriteRegistryString(registry_keys::Quillmar, NotShowLaunch, notShow ? QStringLiteral("-1") : QStringLiteral("0"));
}

}  // namespace quillmar::ui
