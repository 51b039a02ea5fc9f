#pragma once

#include "ui/wizard/ConvertUIPackage.h"
#include "ui/wizard/DataConvertController.h"

#include <array>
#include <memory>

class QWidget;

namespace quillmar {
class TConvertSession;
class TConvertSessionObjectFactory;
class TDBObjectFactory;
}  // namespace quillmar

namespace quillmar::ui {

class TConvertSessionExecuteController;
class TSessionManager;
class TSourceSetController;

// Saving the session from the wizard's run page.
class TConvertSessionSaveLoadAgent {
public:
    // validateAll, saveAll: the configuration's, run before saving.
    TConvertSessionSaveLoadAgent(TConvertSession& session, const TSessionManager& manager,
                                 std::function<bool()> validateAll, std::function<void()> saveAll);

    // Checks and saves the views, then the save dialog; true when the
    // session file exists afterwards.
    bool SaveSession(QWidget* parent);
    // May the wizard close? Asks whether to save a changed session first;
    // a failing check after Yes keeps the wizard open.
    bool CloseQuery(QWidget* parent);

private:
    TConvertSession& FSession;
    const TSessionManager& FManager;
    std::function<bool()> FValidateAll;
    std::function<void()> FSaveAll;
};

// The controllers of one session's pages, one per role, each bound to its
// options and its package.
class TConvertSessionViewConfiguration {
public:
    TConvertSessionViewConfiguration(TConvertSession& session, TConvertUIPackage& package,
                                     const TConvertSessionObjectFactory& factory, const TSessionManager& manager,
                                     TDBObjectFactory* target = nullptr);
    ~TConvertSessionViewConfiguration();

    TDataConvertController& Controller(TPackageRole role) const { return *FControllers[static_cast<size_t>(role)]; }
    TSourceSetController& SourceSetController() const;

    // Opens the session file and loads every view from it.
    void LoadSession(const QString& fileName);
    void SaveAll();
    // Stops at the first controller that fails.
    bool ValidateAll();
    // The run page's run: returns when it has ended.
    bool Execute();
    // Asks a running run to end before its next record.
    void Stop();
    TConvertSessionExecuteController& ExecuteController() const;
    bool SaveSession(QWidget* parent) { return FAgent->SaveSession(parent); }
    bool CloseQuery(QWidget* parent) { return FAgent->CloseQuery(parent); }
    // The destination's data as it is now, in a window of its own.
    void ViewResult(QWidget* parent);

private:
    // A new source preselects its table, remaps the fields and shows its
    // rows in the preview; a new destination remaps the fields; a new map
    // heads the preview's columns.
    void WireDestinationCascade();

    TConvertSession& FSession;
    std::array<std::unique_ptr<TDataConvertController>, PackageRoleCount> FControllers;
    std::unique_ptr<TConvertSessionSaveLoadAgent> FAgent;
};

}  // namespace quillmar::ui
