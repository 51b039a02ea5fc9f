#include "ui/wizard/ConvertSessionViewConfiguration.h"

#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"
#include "ui/MainActions.h"
#include "ui/SessionManager.h"
#include "ui/run/ExecuteControllers.h"
#include "ui/run/RunPageParts.h"
#include "ui/wizard/ResultViewer.h"
#include "ui/wizard/SourceSetControllers.h"

#include <QMessageBox>

namespace quillmar::ui {

TConvertSessionSaveLoadAgent::TConvertSessionSaveLoadAgent(TConvertSession& session, const TSessionManager& manager,
                                                           std::function<bool()> validateAll,
                                                           std::function<void()> saveAll)
    : FSession(session), FManager(manager), FValidateAll(std::move(validateAll)), FSaveAll(std::move(saveAll))
{
}

bool TConvertSessionSaveLoadAgent::SaveSession(QWidget* parent)
{
    if (!FValidateAll())
        return false;
    FSaveAll();
    return FManager.SaveWithDialog(FSession, parent);
}

bool TConvertSessionSaveLoadAgent::CloseQuery(QWidget* parent)
{
    try {
        FSaveAll();
        if (!FManager.AskToSave(FSession, parent))
            return true;
        if (!FValidateAll())
            return false;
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
    if (options.Is1To1())
        return std::make_unique<T1ItemSourceSetController>(factory);
    if (options.IsNTo1() || options.IsNToN())
        return std::make_unique<TNItemSourceSetController>(factory);
    RaiseNoUIPackage("NewSourceSetController", options);
}

}  // namespace

TConvertSessionViewConfiguration::TConvertSessionViewConfiguration(TConvertSession& session,
                                                                   TConvertUIPackage& package,
                                                                   const TConvertSessionObjectFactory& factory,
                                                                   const TSessionManager& manager)
    : FSession(session)
{
    FControllers[static_cast<size_t>(TPackageRole::SourceSet)] =
        NewSourceSetController(session.ConvertTypeOptions(), factory);
    for (int role = 0; role < PackageRoleCount; ++role)
        if (!FControllers[static_cast<size_t>(role)])
            FControllers[static_cast<size_t>(role)] =
                NewRunPageController(static_cast<TPackageRole>(role), session.ConvertTypeOptions());
    // The destination and field map parts have no controllers of their own
    // yet; bare controllers keep their options in the list.
    for (auto& controller : FControllers)
        if (!controller)
            controller = std::make_unique<TDataConvertController>();

    Controller(TPackageRole::SourceSet).SetOptions(session.SourceSetOptions());
    Controller(TPackageRole::DestSet).SetOptions(session.DestSetOptions());
    Controller(TPackageRole::ItemMap).SetOptions(session.ItemMapOptions());
    Controller(TPackageRole::RowsSelect).SetOptions(session.RowsSelectOptions());
    Controller(TPackageRole::Misc).SetOptions(session.MiscOptions());
    for (const auto& controller : FControllers)
        GiveRunPageSession(*controller, session);
    FAgent = std::make_unique<TConvertSessionSaveLoadAgent>(
        session, manager, [this] { return ValidateAll(); }, [this] { SaveAll(); });

    for (int role = 0; role < PackageRoleCount; ++role)
        FControllers[static_cast<size_t>(role)]->Init(package.Package(static_cast<TPackageRole>(role)));
}

TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() = default;

TSourceSetController& TConvertSessionViewConfiguration::SourceSetController() const
{
    return VerifiedCast<TSourceSetController>(Controller(TPackageRole::SourceSet));
}

void TConvertSessionViewConfiguration::LoadSession(const QString& fileName)
{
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

void TConvertSessionViewConfiguration::ViewResult(QWidget* parent)
{
    if (auto* viewer = dynamic_cast<TResultViewer*>(&Controller(TPackageRole::DestSet))) {
        viewer->ViewResult();
        return;
    }
    QMessageBox::information(parent, QStringLiteral("Quillmar"), NotAvailableYetMessage(QStringLiteral("View")));
}

bool TConvertSessionViewConfiguration::ValidateAll()
{
    for (const auto& controller : FControllers)
        if (!controller->Validate())
            return false;
    return true;
}

}  // namespace quillmar::ui
