#pragma once

#include "ui/DBFacade.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

namespace Ui {
class TMainForm;
}

namespace quillmar {
class TConvertSessionObjectFactory;
class TLogonBatchFileCreator;
}

namespace quillmar::ui {

class TDBConvertFormManager;
class TDBObjectView;
class TLogForm;
class TSqlForm;

// The main window: menus, toolbar, the object browser pane and the tabbed
// child windows. On its first showing it logs on and offers the start
// dialog.
class TMainForm : public QMainWindow {
public:
    explicit TMainForm(TDBObjectFactory& targetFactory, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The logon dialog; the logged-on entries follow the result.
    void Logon();
    // Closes the connection and every child window.
    void Logoff();
    bool IsLoggedOn() const { return FFacade.IsConnected(); }
    void ShowStartDialog();
    TDBConvertFormManager& FormManager() const { return *FFormManager; }
    // The application's batch file creator, for "Create Batch File".
    void SetBatchFileCreator(const TLogonBatchFileCreator& creator) { FBatchFileCreator = &creator; }
    // The application's, for the import wizards.
    void SetSessionObjectFactory(TConvertSessionObjectFactory& factory) { FSessionObjectFactory = &factory; }
    // Opens a session file (".jif", ".jin") in its wizard.
    void OpenSessionFile(const QAction& action, const QString& fileName);
    TDBObjectView& ObjectView() const { return *FObjectView; }

    // Query windows on the target connection: empty, with a file loaded,
    // or running a statement at once.
    TSqlForm& NewQuery();
    void OpenSqlFile(const QString& fileName);
    void OpenQuery(const QString& sql);
    // The selected table's or view's rows in a new query window.
    void ViewTableData();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FirstShow();
    void ApplyLogonState();
    void ConnectActions();
    // A toolbar button that does the first choice and drops down all of them.
    void AttachDropDown(QAction& toolbarAction, const QList<QAction*>& choices);
    void SetUpObjectView();
    void SayNotAvailableYet(const QAction& action, const QString& detail = {});
    void ShowSettings();
    void ShowDatabaseInformation();
    void ShowLog();
    void ShowAbout();
    void CreateBatchFile();
    void ShowScheduledTasks();
    void ConnectWizardActions();
    void OpenSessionWithDialog(const QAction& action, const QString& convertType);

    std::unique_ptr<Ui::TMainForm> FUi;
    TDBFacade FFacade;
    TDBConvertFormManager* FFormManager;  // owned by the child-window area
    TDBObjectView* FObjectView;           // owned by the object tree
    QPointer<TLogForm> FLogForm;
    const TLogonBatchFileCreator* FBatchFileCreator = nullptr;  // the application's
    TConvertSessionObjectFactory* FSessionObjectFactory = nullptr;  // the application's
    std::function<void(const QAction&, const QString&)> FOpenSession;
    bool FShown = false;
};

}  // namespace quillmar::ui
