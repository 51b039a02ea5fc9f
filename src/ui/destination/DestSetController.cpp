/*
 * Implements helpers for the destination controllers and the single-destination set controller.
 * T1ItemDestSetController creates its item controller on the first SetOptions, from the class name
 * the session factory gives for the destination type, and keeps it as a sub-controller. It
 * forwards UI init, source changes and result viewing to that controller, so SetOptions must run
 * before any of them.
 */
#include "ui/destination/DestSetController.h"

#include "connection/DBObjectFactory.h"
#include "foundation/Exceptions.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"
#include "ui/wizard/UIClassRegistry.h"

namespace quillmar::ui {

TDBObjectFactory* TDestController::ConnectedTarget() const
{
    // The connection is checked on each call, so once the target logs off, Dictionary answers
    // null.
    return FTarget && FTarget->Logon().IsConnected() ? FTarget : nullptr;
}

TDBDictionary* TDestController::Dictionary() const
{
    TDBObjectFactory* target = ConnectedTarget();
    return target ? &target->Dictionary() : nullptr;
}

TSourceSetOptions& TDestSetController::SourceSetOptions() const
{
    if (!FSources)
        throw Exception(QStringLiteral("TDestSetController: no source set options for ") + ClassName());
    return *FSources;
}

void T1ItemDestSetController::SetOptions(TDataConvertModel& options)
{
    TDataConvertController::SetOptions(options);
    auto& destinations = VerifiedCast<TDestSetOptions>(options);
    if (!FDest) {
        std::unique_ptr<TDataConvertController> created =
            NewController(FFactory.GetDestTypeClass(destinations.DestType(), QStringLiteral("DestController")));
        FDest = &VerifiedCast<TDestController>(*created);
        FDest->SetOnChange([this](QObject* sender) { Changed(sender); });
        AddSubController(std::move(created));
    }
    // Target and source are handed over on every call, before the item's SetOptions.
    // SourceSetOptions throws unless SetSourceSetOptions ran first.
    FDest->SetTarget(FTarget);
    FDest->SetSource(SourceSetOptions().ItemOptions());
    FDest->SetOptions(destinations.ItemOptions());
}

void T1ItemDestSetController::InitUIForSubControllers()
{
    FDest->Init(*UIPackage());
}

void T1ItemDestSetController::SourceChanged()
{
    FDest->SourceChanged();
}

void T1ItemDestSetController::ViewResult(QWidget* parent)
{
    FDest->ViewResult(parent);
}

}  // namespace quillmar::ui
