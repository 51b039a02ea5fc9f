/*
 * Maps each summary or run page role to a registered class name and builds its package or
 * controller through the class registry. PartName picks the name from the role and the convert
 * type's options. The two factories append "UIPackage" or "Controller" and create by that name, so
 * every name they can form must be among those RegisterRunPageClasses registers beforehand.
 * GiveRunPageSession then hands a created controller the session parts it needs.
 */
#include "ui/run/RunPageParts.h"

#include "session/ConvertSession.h"
#include "session/ConvertTypeOptions.h"
#include "ui/run/ExecuteControllers.h"
#include "ui/run/GridPreviewController.h"
#include "ui/run/MiscController.h"
#include "ui/run/RowsSelectController.h"
#include "ui/run/RunPackages.h"
#include "ui/run/SummaryPackages.h"
#include "ui/wizard/UIClassRegistry.h"

namespace quillmar::ui {

void RegisterRunPageClasses()
{
    // Each package is registered next to its controller, under the exact name that PartName plus
    // the factory's suffix produces.
    RegisterUIClass<TConvertRowsSelectUIPackage>(QStringLiteral("ConvertRowsSelectUIPackage"));
    RegisterUIClass<TConvertRowsSelectController>(QStringLiteral("ConvertRowsSelectController"));
    RegisterUIClass<TConvertMiscUIPackage>(QStringLiteral("ConvertMiscUIPackage"));
    RegisterUIClass<TConvertMiscController>(QStringLiteral("ConvertMiscController"));
    RegisterUIClass<TGridPreviewUIPackage>(QStringLiteral("GridPreviewUIPackage"));
    RegisterUIClass<TGridPreviewController>(QStringLiteral("GridPreviewController"));
    RegisterUIClass<TConvertExecuteUIPackage>(QStringLiteral("ConvertExecuteUIPackage"));
    RegisterUIClass<TNItemConvertExecuteUIPackage>(QStringLiteral("NItemConvertExecuteUIPackage"));
    RegisterUIClass<TConvertSessionExecuteController>(QStringLiteral("ConvertSessionExecuteController"));
    RegisterUIClass<TNItemConvertSessionExecuteController>(QStringLiteral("NItemConvertSessionExecuteController"));
}

namespace {

// The class name of a role's part, with "UIPackage" or "Controller" after it;
// empty for other roles.
QString PartName(TPackageRole role, const TConvertTypeOptions& options, bool controller)
{
    switch (role) {
        case TPackageRole::RowsSelect:
            return QStringLiteral("ConvertRowsSelect");
        case TPackageRole::Misc:
            return QStringLiteral("ConvertMisc");
        case TPackageRole::Preview:
            // Other destinations have nothing to preview: a bare part.
            return options.DestType == QLatin1String("Table") ? QStringLiteral("GridPreview") : QString();
        case TPackageRole::Execute: {
            // Example: a run of many items asking for the controller gives "NItem" +
            // "ConvertSessionExecute", and the factory adds "Controller". The package name has no
            // "Session" in it: "NItemConvertExecuteUIPackage".
            const QString items = options.Is1To1() ? QString() : QStringLiteral("NItem");
            return items + (controller ? QStringLiteral("ConvertSessionExecute") : QStringLiteral("ConvertExecute"));
        }
        default:
            return QString();
    }
}

}  // namespace

std::unique_ptr<TPartUIPackage> NewRunPagePackage(TPackageRole role, const TConvertTypeOptions& options)
{
    const QString name = PartName(role, options, false);
    // An empty name means the role has no part here, so nullptr is returned without asking the
    // registry.
    return name.isEmpty() ? nullptr : NewUIPackage(name + QStringLiteral("UIPackage"));
}

std::unique_ptr<TDataConvertController> NewRunPageController(TPackageRole role, const TConvertTypeOptions& options)
{
    const QString name = PartName(role, options, true);
    return name.isEmpty() ? nullptr : NewController(name + QStringLiteral("Controller"));
}

void GiveRunPageSession(TDataConvertController& controller, TConvertSession& session)
{
    // The two casts are checked independently, so a controller of both kinds is given both.
    if (auto* preview = dynamic_cast<TGridPreviewController*>(&controller))
        preview->SetSourceAndDest(session.SourceSetOptions().ItemOptions(), session.DestSetOptions().ItemOptions());
    if (auto* execute = dynamic_cast<TConvertSessionExecuteController*>(&controller))
        execute->SetSession(session);
}

}  // namespace quillmar::ui
