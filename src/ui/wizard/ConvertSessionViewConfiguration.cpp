/*
 * Builds and wires the controllers of one convert session's wizard pages. The constructor makes a
 * controller for each package role, choosing those of the source set, destination set and field
 * map by the convert type. It fills the other roles from the run page's parts, and any role still
 * left with a plain TDataConvertController. It then gives each controller its options, the session
 * and its package, and links their change events. The save/load agent gets validation and saving
 * as callbacks into the configuration, so a save from the run page first checks and stores every
 * controller's options.
 */
#include "ui/wizard/ConvertSessionViewConfiguration.h"

#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"
#include "ui/MainActions.h"
#include "ui/SessionManager.h"
#include "ui/destination/DestSetController.h"
#include "ui/destination/FieldMapController.h"
#include "ui/run/ExecuteControllers.h"
#include "ui/run/GridPreviewController.h"
#include "ui/run/RunPageParts.h"
#include "ui/wizard/SourceController.h"
#include "ui/wizard/SourceSetControllers.h"
#include "ui/wizard/UIClassRegistry.h"


namespace quillmar::ui {

TConvertSessionSaveLoadAgent::TConvertSessionSaveLoadAgent(TConvertSession& session, const TSessionManager& manager,
                                                           std::function<bool()> validateAll,
                                                           std::function<void()> saveAll)
    : FSession(session), FManager(manager), FValidateAll(std::move(validateAll)), FSaveAll(std::move(saveAll))
{
}

bool TConvertSessionSaveLoadAgent::SaveSession(QWidget* parent)
{
    // Validation comes first, so a page with invalid input leaves the session unchanged and no
    // dialog opens.
    if (!FValidateAll())
        return false;
    FSaveAll();
    return FManager.SaveWithDialog(FSession, parent);
}

bool TConvertSessionSaveLoadAgent::CloseQuery(QWidget* parent)
{
    try {
        // The views' options go into the session before AskToSave, so the question sees the
        // current state.
        FSaveAll();
        // When AskToSave answers false the wizard closes without saving.
        if (!FManager.AskToSave(FSession, parent))
            return true;
        if (!FValidateAll())
            return false;
        // The save dialog's result is not checked: once validation passed, the wizard closes
        // whether or not a file was written.
        FManager.SaveWithDialog(FSession, parent);
    } catch (const std::exception&) {
        // Closing must stay possible whatever went wrong on the way.
    }
    return true;
}

namespace {

std::unique_ptr<TDataConvertController> NewSourceSetController(const TConvertTypeOptions& options,
                                                               const TConvertSessionObjectFactory& factory)
{
    // One source gets the single-item controller; N-to-1 and N-to-N share the set controller; any
    // other type throws.
    if (options.Is1To1())
        return std::make_unique<T1ItemSourceSetController>(factory);
    if (options.IsNTo1() || options.IsNToN())
        return std::make_unique<TNItemSourceSetController>(factory);
    RaiseNoUIPackage("NewSourceSetController", options);
}

// One destination, also for a set of sources; many destinations have no
// page in this program.
std::unique_ptr<TDataConvertController> NewDestSetController(const TConvertTypeOptions& options,
                                                             const TConvertSessionObjectFactory& factory,
                                                             TDBObjectFactory* target)
{
    // Any other type gets a plain TDataConvertController.
    if (options.Is1To1() || options.IsNTo1())
        return std::make_unique<T1ItemDestSetController>(factory, target);
    return std::make_unique<TDataConvertController>();
}

std::unique_ptr<TDataConvertController> NewFieldMapController(const TConvertTypeOptions& options)
{
    // Set destinations map no fields and get a plain controller; any other destination's
    // controller is looked up by name, its DestType followed by "FieldMapController".
    if (options.DestType == QLatin1String("MongoCollectionSet") || options.DestType == QLatin1String("TableSet"))
        return std::make_unique<TDataConvertController>();
    return NewController(options.DestType + QStringLiteral("FieldMapController"));
}

}  // namespace

TConvertSessionViewConfiguration::TConvertSessionViewConfiguration(TConvertSession& session,
                                                                   TConvertUIPackage& package,
                                                                   const TConvertSessionObjectFactory& factory,
                                                                   const TSessionManager& manager,
                                                                   TDBObjectFactory* target)
    : FSession(session)
{
    const TConvertTypeOptions& type = session.ConvertTypeOptions();
    FControllers[static_cast<size_t>(TPackageRole::SourceSet)] = NewSourceSetController(type, factory);
    FControllers[static_cast<size_t>(TPackageRole::DestSet)] = NewDestSetController(type, factory, target);
    FControllers[static_cast<size_t>(TPackageRole::FieldMap)] = NewFieldMapController(type);
    // Roles not chosen above get a run page controller, and any role that still has none gets a
    // plain one, so Controller never dereferences null.
    for (int role = 0; role < PackageRoleCount; ++role)
        if (!FControllers[static_cast<size_t>(role)])
            FControllers[static_cast<size_t>(role)] = NewRunPageController(static_cast<TPackageRole>(role), type);
    for (auto& controller : FControllers)
        if (!controller)
            controller = std::make_unique<TDataConvertController>();

    // The destination set receives the source set's options before its own; the field map receives
    // the item options of both sides.
    Controller(TPackageRole::SourceSet).SetOptions(session.SourceSetOptions());
    if (auto* destinations = dynamic_cast<TDestSetController*>(&Controller(TPackageRole::DestSet)))
        destinations->SetSourceSetOptions(session.SourceSetOptions());
    Controller(TPackageRole::DestSet).SetOptions(session.DestSetOptions());
    Controller(TPackageRole::ItemMap).SetOptions(session.ItemMapOptions());
    if (auto* fieldMap = dynamic_cast<TFieldMapController*>(&Controller(TPackageRole::FieldMap)))
        fieldMap->SetItemOptions(session.SourceSetOptions().ItemOptions(), session.DestSetOptions().ItemOptions());
    Controller(TPackageRole::RowsSelect).SetOptions(session.RowsSelectOptions());
    Controller(TPackageRole::Misc).SetOptions(session.MiscOptions());
    for (const auto& controller : FControllers)
        GiveRunPageSession(*controller, session);
    // The execute controller gets a callback that, when a run starts, asks the source item
    // controller to make way and returns its thread pool, or null when there is no item source; it
    // captures this, which owns that controller.
    if (auto* execute = dynamic_cast<TConvertSessionExecuteController*>(&Controller(TPackageRole::Execute)))
        execute->SetMakeWayForRun([this]() -> QThreadPool* {
            TSourceController* source = SourceSetController().ItemSourceController();
            return source ? source->MakeWayForRun() : nullptr;
        });
    // The agent's callbacks capture this; the configuration owns the agent.
    FAgent = std::make_unique<TConvertSessionSaveLoadAgent>(
        session, manager, [this] { return ValidateAll(); }, [this] { SaveAll(); });

    // Init runs only after every controller has its options and session, and the change events are
    // linked after it.
    for (int role = 0; role < PackageRoleCount; ++role)
        FControllers[static_cast<size_t>(role)]->Init(package.Package(static_cast<TPackageRole>(role)));
    WireDestinationCascade();
}

void TConvertSessionViewConfiguration::WireDestinationCascade()
{
    auto* destinations = dynamic_cast<TDestSetController*>(&Controller(TPackageRole::DestSet));
    auto* fieldMap = dynamic_cast<TFieldMapController*>(&Controller(TPackageRole::FieldMap));
    auto* preview = dynamic_cast<TGridPreviewController*>(&Controller(TPackageRole::Preview));
    // Each pointer is null when its role's controller is not of that class, so each step checks
    // before calling.
    Controller(TPackageRole::SourceSet).SetOnChange([destinations, fieldMap, preview](QObject*) {
        if (destinations)
            destinations->SourceChanged();
        if (fieldMap)
            fieldMap->SourceRefresh();
        if (preview)
            preview->RefreshRows();
    });
    Controller(TPackageRole::DestSet).SetOnChange([fieldMap](QObject*) {
        if (fieldMap)
            fieldMap->DestRefresh();
    });
    Controller(TPackageRole::FieldMap).SetOnChange([preview](QObject*) {
        if (preview)
            preview->RefreshHeader();
    });
}

void TConvertSessionViewConfiguration::ViewResult(QWidget* parent)
{
    if (auto* destinations = dynamic_cast<TDestSetController*>(&Controller(TPackageRole::DestSet)))
        destinations->ViewResult(parent);
}

TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() = default;

TSourceSetController& TConvertSessionViewConfiguration::SourceSetController() const
{
    return VerifiedCast<TSourceSetController>(Controller(TPackageRole::SourceSet));
}

void TConvertSessionViewConfiguration::LoadSession(const QString& fileName)
{
    // The session opens the new file before the controllers load, so they read its options.
    FSession.Open(fileName);
    for (const auto& controller : FControllers)
        controller->LoadSessionOptions();
}

void TConvertSessionViewConfiguration::SaveAll()
{
    for (const auto& controller : FControllers)
        controller->SaveSessionOptions();
}

TConvertSessionExecuteController& TConvertSessionViewConfiguration::ExecuteController() const
{
    return VerifiedCast<TConvertSessionExecuteController>(Controller(TPackageRole::Execute));
}

bool TConvertSessionViewConfiguration::Execute()
{
    return ExecuteController().Execute();
}

void TConvertSessionViewConfiguration::Stop()
{
    ExecuteController().Stop();
}

bool TConvertSessionViewConfiguration::ValidateAll()
{
    // Controllers after the first failing one are not validated.
    for (const auto& controller : FControllers)
        if (!controller->Validate())
            return false;
    return true;
}

}  // namespace quillmar::ui
