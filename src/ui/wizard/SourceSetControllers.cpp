/*
 * Builds and wires the source-side controllers. A set controller creates each item's source
 * controller through the class registry, from the class names the session object factory gives. It
 * makes itself that controller's change listener and keeps it as a sub-controller. The single-item
 * variant creates its source controller once and passes the item options on every SetOptions. The
 * many-item variant adds a chooser controller and, for file items, a first-file controller that is
 * pointed at the chooser's first item whenever the chooser changes. SetOptions must run before
 * InitUIForSubControllers, which dereferences the created pointers.
 */
#include "ui/wizard/SourceSetControllers.h"

#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "session/SourceSetOptions.h"
#include "ui/wizard/ConvertUIPackage.h"
#include "ui/wizard/SourceController.h"
#include "ui/wizard/UIClassRegistry.h"

namespace quillmar::ui {

TSourceController& TSourceSetController::AddSourceController(const QString& sourceType, const QString& setType)
{
    std::unique_ptr<TDataConvertController> created =
        NewController(FFactory.GetSourceTypeClass(sourceType, QStringLiteral("SourceController")));
    // If the registered class is not a source controller, VerifiedCast throws a "Cast Error".
    // `created` still owns the object then, so it is freed.
    auto& source = VerifiedCast<TSourceController>(*created);
    source.SetSetType(setType);
    // The item's change has refreshed the item's options already: the set
    // passes it on without reading the source once more.
    source.SetOnChange([this](QObject* sender) {
        DoSaveSessionOptions();
        Notify(sender);
    });
    // The reference is taken before `created` is moved away, since the unique_ptr is empty after
    // the move.
    AddSubController(std::move(created));
    return source;
}

void TSourceSetController::RefreshOptions(std::function<void()> then)
{
    // When an item source controller exists, the whole refresh, continuation included, goes to it.
    // Otherwise the base refresh runs.
    if (TSourceController* item = ItemSourceController())
        item->RefreshOptions(std::move(then));
    else
        TDataConvertController::RefreshOptions(std::move(then));
}

void T1ItemSourceSetController::SetOptions(TDataConvertModel& options)
{
    TDataConvertController::SetOptions(options);
    auto& sources = VerifiedCast<T1ItemSourceSetOptions>(options);
    // The source controller is created only on the first SetOptions. Later calls reuse it, so the
    // source type seen first stays in force.
    if (!FSource)
        FSource = &AddSourceController(sources.SourceType(), QStringLiteral("SetType1To1"));
    FSource->SetOptions(sources.ItemOptions());
}

void T1ItemSourceSetController::InitUIForSubControllers()
{
    // FSource is null until SetOptions has run, so this must come after it.
    FSource->Init(*UIPackage());
}

void TNItemSourceSetController::SetOptions(TDataConvertModel& options)
{
    TDataConvertController::SetOptions(options);
    auto& sources = VerifiedCast<TNItemSourceSetOptions>(options);
    // The chooser's and the first file's class names are looked up under the type TypeWithoutSet
    // derives from the set's source type.
    const QString itemType = TypeWithoutSet(sources.SourceType());
    if (!FChoice) {
        FChoice = &AddSubController(
            NewController(Factory().GetSourceTypeClass(itemType, QStringLiteral("SourceSetChoiceController"))));
        // Any change reported by the chooser re-points the first-file controller through
        // FolderChanged.
        FChoice->SetOnChange([this](QObject* /*sender*/) { FolderChanged(); });
        // Only file item types get a first-file controller. For other types FFirstFile stays null
        // and ItemSourceController returns nothing.
        if (TConvertSessionObjectFactory::IsFileType(itemType))
            FFirstFile = &AddSourceController(itemType, sources.SetType());
    }
    FChoice->SetOptions(sources.Chooser());
    if (FFirstFile)
        FFirstFile->SetOptions(sources.ItemOptions());
}

void TNItemSourceSetController::InitUIForSubControllers()
{
    auto& package = PackageAs<TNItemSourceSetUIPackage>();
    FChoice->Init(package.ChoicePackage());
    // Non-file sets have no first-file package to initialize.
    if (FFirstFile)
        FFirstFile->Init(*package.FirstFilePackage());
}

void TNItemSourceSetController::FolderChanged()
{
    if (!FFirstFile)
        return;
    const auto& chooser = OptionsAs<TNItemSourceSetOptions>().Chooser();
    // An empty chooser passes an empty file name, so the first-file controller does not keep a
    // file from the previous folder.
    FFirstFile->SetDataFile(chooser.ItemCount() > 0 ? chooser.ItemPath(chooser.FirstItem()) : QString());
}

}  // namespace quillmar::ui
