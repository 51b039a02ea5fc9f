/*
 * The main MDI window. It wires every menu and toolbar action, hosts the query windows through the
 * form manager, and drives the object browser, wizards, logon and logoff. The target connection
 * lives in FFacade; each logon or logoff calls ApplyLogonState, which enables actions through
 * MainActions and sets the caption. The first show defers logon and the start dialog until the
 * window is on screen. Wizards and launcher creation need FSessionObjectFactory and
 * FBatchFileCreator; without them the actions only report that they are not available yet.
 */
#include "ui/MainForm.h"

#include "ui_MainForm.h"

#include "connection/DBObjectFactory.h"
#include "foundation/AppFolders.h"
#include "schema/DBDictionary.h"
#include "ui/BatchFileDialogs.h"
#include "ui/CreateTableStarts.h"
#include "ui/DBInfoDlg.h"
#include "ui/DBObjectView.h"
#include "ui/FormManager.h"
#include "ui/HelpTopics.h"
#include "ui/LogForm.h"
#include "ui/MainActions.h"
#include "ui/OracleLoadOptionDlg.h"
#include "ui/SqlForm.h"
#include "ui/StartOptions.h"
#include "ui/StartTaskDlg.h"
#include "ui/TaskListForm.h"
#include "ui/TaskServices.h"
#include "ui/SessionManager.h"
#include "ui/wizard/WizardStarter.h"
#include "session/ConvertSessionObjectFactory.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace quillmar::ui {

TMainForm::TMainForm(TDBObjectFactory& targetFactory, QWidget* parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TMainForm>()), FFacade(targetFactory)
{
    // setupUi must run first, because everything below reaches widgets through FUi.
    FUi->setupUi(this);
    // Query windows are placed in the mdiForms area through this manager.
    FFormManager = new TDBConvertFormManager(*FUi->mdiForms);
    SetUpObjectView();
    ConnectActions();
    // Runs after the actions are connected, so their enabled state matches the connection from the
    // start.
    ApplyLogonState();
    setWindowTitle(QStringLiteral("Quillmar"));
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() = default;

void TMainForm::ConnectActions()
{
    // Every action named in ActionsNotAvailableYet gets a handler that explains itself, so it does
    // not stay silent.
    for (QAction* action : findChildren<QAction*>()) {
        if (ActionsNotAvailableYet().contains(action->objectName()))
            connect(action, &QAction::triggered, this, [this, action] { SayNotAvailableYet(*action); });
    }
    ConnectWizardActions();
    connect(FUi->actExit, &QAction::triggered, this, &QWidget::close);
    connect(FUi->actSqlQuery, &QAction::triggered, this, [this] { NewQuery(); });
    connect(FUi->actOpenSqlFile, &QAction::triggered, this, [this] {
        const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Open Sql File"), {},
                                                              QStringLiteral("Sql File (*.sql)"));
        if (!fileName.isEmpty())
            OpenSqlFile(fileName);
    });
    connect(FUi->actLogon, &QAction::triggered, this, &TMainForm::Logon);
    connect(FUi->actLogoff, &QAction::triggered, this, &TMainForm::Logoff);
    connect(FUi->actDatabaseInfo, &QAction::triggered, this, &TMainForm::ShowDatabaseInformation);
    connect(FUi->actSettings, &QAction::triggered, this, &TMainForm::ShowSettings);
    connect(FUi->actSelectTask, &QAction::triggered, this, &TMainForm::ShowStartDialog);
    connect(FUi->actCreateBatchFile, &QAction::triggered, this, &TMainForm::CreateBatchFile);
    connect(FUi->actScheduledTasks, &QAction::triggered, this, &TMainForm::ShowScheduledTasks);
    QMdiArea* area = FUi->mdiForms;
    connect(FUi->actArrange, &QAction::triggered, area, &QMdiArea::tileSubWindows);
    connect(FUi->actCascade, &QAction::triggered, area, &QMdiArea::cascadeSubWindows);
    connect(FUi->actClose, &QAction::triggered, area, &QMdiArea::closeActiveSubWindow);
    connect(FUi->actMinimizeAll, &QAction::triggered, area, [area] {
        for (QMdiSubWindow* window : area->subWindowList())
            window->showMinimized();
    });
    connect(FUi->actTileHorizontally, &QAction::triggered, area, &QMdiArea::tileSubWindows);
    connect(FUi->actTileVertically, &QAction::triggered, area, &QMdiArea::tileSubWindows);
    connect(FUi->actHelpContent, &QAction::triggered, this, [this] { OpenManualPage(this, QStringLiteral("index.html")); });
    connect(FUi->actShowLog, &QAction::triggered, this, &TMainForm::ShowLog);
    connect(FUi->actOpenExceptionFile, &QAction::triggered, this,
            [this] { OpenFileWithShell(this, DataFolderPath() + QStringLiteral("exception.log")); });
    connect(FUi->actAbout, &QAction::triggered, this, &TMainForm::ShowAbout);
    // The toolbar button drops down both import wizards, and clicking the button itself starts the
    // 1-to-1 wizard.
    AttachDropDown(*FUi->actImportJson, {FUi->actImport1To1, FUi->actImportNTo1});
    AttachDropDown(*FUi->actOpenSession, {FUi->actOpen1To1Session, FUi->actOpenNTo1Session});
}

void TMainForm::AttachDropDown(QAction& toolbarAction, const QList<QAction*>& choices)
{
    // The action must already be on tbMain as a tool button, because the button is used without a
    // null check.
    auto* button = qobject_cast<QToolButton*>(FUi->tbMain->widgetForAction(&toolbarAction));
    // Parented to the button, so the menu is destroyed with it.
    auto* menu = new QMenu(button);
    menu->addActions(choices);
    button->setMenu(menu);
    // With this mode the arrow opens the menu and the main part of the button triggers the action.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // The button itself does what the first choice does.
    connect(&toolbarAction, &QAction::triggered, choices.first(), &QAction::trigger);
}

void TMainForm::SetUpObjectView()
{
    // The object browser's context menu offers the two import wizards.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuObjects"));
    menu->addAction(FUi->actImport1To1);
    menu->addAction(FUi->actImportNTo1);
    FObjectView = new TDBObjectView(*FUi->tvDBObjects, *FUi->lblSchema, *FUi->cbbSchema, *menu);
    FObjectView->OnViewTableData = [this] { ViewTableData(); };
    // The schema is read when the callback runs, so it follows the browser's current selection.
    FObjectView->OnCreateTable = [this] { CreateNewTable(this, FFacade.Factory(), FObjectView->CurrentSchema()); };
    FObjectView->OnViewTableStruct = [this] {
        ShowTableStruct(this, FFacade.Factory(), FObjectView->CurrentSchema(), FObjectView->SelectedTable());
    };
}

TSqlForm& TMainForm::NewQuery()
{
    auto* form = new TSqlForm;
    form->SetConnection(FFacade.Factory());
    // The manager takes the new form into the MDI area under the title " Query".
    FFormManager->AddForm(form, QStringLiteral(" Query"));
    return *form;
}

void TMainForm::OpenSqlFile(const QString& fileName)
{
    TSqlForm& form = NewQuery();
    form.setWindowTitle(QLatin1Char(' ') + QFileInfo(fileName).fileName());
    // When the file cannot be loaded, the form's parent window is closed so no empty query window
    // remains.
    if (!form.LoadFile(fileName))
        form.parentWidget()->close();
}

void TMainForm::OpenQuery(const QString& sql)
{
    TSqlForm& form = NewQuery();
    // The SQL text itself becomes the title, and the query runs straight away.
    form.setWindowTitle(QLatin1Char(' ') + sql);
    form.SetSql(sql);
    form.Run();
}

void TMainForm::ViewTableData()
{
    const QString object = FObjectView->SelectedObject();
    // With no table or view selected, only a hint is shown.
    if (object.isEmpty()) {
        QMessageBox::information(this, QStringLiteral("Quillmar"), QStringLiteral("Please select a table or view."));
        return;
    }
    OpenQuery(FFacade.Factory().Dictionary().GetSelectAllText(FObjectView->CurrentSchema(), object));
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent also fires on restore and re-show; FShown makes the startup steps run only once.
    if (FShown)
        return;
    FShown = true;
    // After the window is on screen, so the logon dialog opens over it.
    QTimer::singleShot(0, this, &TMainForm::FirstShow);
}

void TMainForm::FirstShow()
{
    // With a connection already open, the object browser is filled; otherwise the logon dialog is
    // offered.
    if (FFacade.IsConnected())
        FObjectView->Show(FFacade.Factory());
    else
        Logon();
    // Re-checked after Logon, so the start dialog appears only if a connection now exists and the
    // setting asks for it.
    if (FFacade.IsConnected() && ShowStartDialogOnStart())
        ShowStartDialog();
}

void TMainForm::ApplyLogonState()
{
    // Only direct children with an object name are updated, because the table is keyed by name.
    const bool loggedOn = FFacade.IsConnected();
    // The window's own entries; the object browser keeps its entries itself.
    for (QAction* action : findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        if (!action->objectName().isEmpty())
            action->setEnabled(ActionEnabled(action->objectName(), loggedOn));
    setWindowTitle(MainCaption(loggedOn));
}

void TMainForm::Logon()
{
    if (FFacade.Logon(this))
        FObjectView->Show(FFacade.Factory());
    // Runs whether or not the logon succeeded, so the caption and actions always reflect the
    // actual state.
    ApplyLogonState();
}

void TMainForm::Logoff()
{
    // The query windows end their runs before the connection closes.
    FFormManager->CloseAll();
    FFacade.Logoff();
    FObjectView->Clear();
    ApplyLogonState();
}

void TMainForm::ShowStartDialog()
{
    TStartTaskDlg dialog(this);
    dialog.exec();
    // Each choice replays the matching action, so it takes the same path as the menu.
    switch (dialog.Choice()) {
    case TStartChoice::Wizard1To1:
        FUi->actImport1To1->trigger();
        break;
    case TStartChoice::WizardNTo1:
        FUi->actImportNTo1->trigger();
        break;
    case TStartChoice::Session1To1:
        // Without a recent file the action's own file dialog is shown; with one the session opens
        // directly.
        if (dialog.RecentFile().isEmpty())
            FUi->actOpen1To1Session->trigger();
        else
            OpenSessionFile(*FUi->actOpen1To1Session, dialog.RecentFile());
        break;
    case TStartChoice::SessionNTo1:
        if (dialog.RecentFile().isEmpty())
            FUi->actOpenNTo1Session->trigger();
        else
            OpenSessionFile(*FUi->actOpenNTo1Session, dialog.RecentFile());
        break;
    case TStartChoice::None:
        break;
    }
    // Brings the main window back to the front after the dialogs and wizards it may have started.
    raise();
}

void TMainForm::ConnectWizardActions()
{
    // A wizard runs modally: the main window comes back to front after it.
    const auto run = [this](const QAction& action, const auto& newWizard, const QString& sessionFile) {
        // Both services are required; if either is missing, the action only reports that it is not
        // available yet.
        if (!FSessionObjectFactory || !FBatchFileCreator) {
            SayNotAvailableYet(action);
            return;
        }
        // A new session manager is built for each run, on the stack, and lives only until the
        // wizard returns.
        const TSessionManager manager(*FBatchFileCreator);
        const TWizardServices services{*FSessionObjectFactory, manager, &FFacade.Factory()};
        // A factory may return no wizard, and then nothing runs, but the window is still raised.
        if (const std::unique_ptr<TConvertWizard> wizard = newWizard(services))
            RunWizard(*wizard, sessionFile);
        raise();
        activateWindow();
    };
    connect(FUi->actImport1To1, &QAction::triggered, this, [this, run] {
        run(*FUi->actImport1To1, [this](TWizardServices services) { return NewImport1To1Wizard(services, this); }, {});
    });
    connect(FUi->actImportNTo1, &QAction::triggered, this, [this, run] {
        run(*FUi->actImportNTo1, [](TWizardServices services) { return NewImportNTo1Wizard(services); }, {});
    });
    // Stored so that session files chosen from the start dialog take the same path;
    // OpenSessionFile depends on it being set here.
    FOpenSession = [run](const QAction& action, const QString& fileName) {
        run(action, [fileName](TWizardServices services) { return NewSessionWizard(services, fileName); }, fileName);
    };
    connect(FUi->actOpen1To1Session, &QAction::triggered, this,
            [this] { OpenSessionWithDialog(*FUi->actOpen1To1Session, QStringLiteral("JsonToTable")); });
    connect(FUi->actOpenNTo1Session, &QAction::triggered, this,
            [this] { OpenSessionWithDialog(*FUi->actOpenNTo1Session, QStringLiteral("JsonSetToTable")); });
}

void TMainForm::OpenSessionWithDialog(const QAction& action, const QString& convertType)
{
    if (!FSessionObjectFactory) {
        SayNotAvailableYet(action);
        return;
    }
    // The "Name (*.ext)|*.ext" filters of the sessions become Qt's form.
    const QString filter = FSessionObjectFactory->GetSessionFileSetting(convertType).FileFilter.section(QLatin1Char('|'), 0, 0);
    // The action's text, without its '&' markers, becomes the dialog title.
    const QString fileName = QFileDialog::getOpenFileName(this, action.text().remove(QLatin1Char('&')), {}, filter);
    if (!fileName.isEmpty())
        OpenSessionFile(action, fileName);
}

void TMainForm::OpenSessionFile(const QAction& action, const QString& fileName)
{
    FOpenSession(action, fileName);
}

void TMainForm::SayNotAvailableYet(const QAction& action, const QString& detail)
{
    QString text = NotAvailableYetMessage(action.text());
    if (!detail.isEmpty())
        text += QStringLiteral("\n") + detail;
    QMessageBox::information(this, QStringLiteral("Quillmar"), text);
}

void TMainForm::ShowSettings()
{
    // The settings dialog is given the connected database kind so it can offer that kind's column
    // types.
    TOracleLoadOptionDlg dialog(FFacade.Factory().DbType(), this);
    dialog.exec();
}

void TMainForm::ShowDatabaseInformation()
{
    // This program has only the target connection.
    QString target;
    // When not connected, the target text stays empty; the source text is always empty.
    if (FFacade.IsConnected())
        target = FFacade.Factory().Dictionary().GetConnectionDescription() + QLatin1Char('\n')
                 + FFacade.Factory().GetDbInfo().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TDBInfoDlg dialog(QString(), target, this);
    dialog.exec();
}

void TMainForm::ShowLog()
{
    // Only one log window is created and then reused; it is deleted when closed.
    if (!FLogForm) {
        FLogForm = new TLogForm(this);
        FLogForm->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Reloaded on every request, so reopening the window shows entries logged since it was last
    // shown.
    FLogForm->Refresh();
    FLogForm->show();
    FLogForm->raise();
}

void TMainForm::ShowAbout()
{
    QMessageBox::about(this, QStringLiteral("About Quillmar"),
                       QStringLiteral("<p><b>Quillmar</b></p><p>%1</p><p>Loads JSON into Oracle, SQLite and "
                                      "PostgreSQL tables.</p>")
                           .arg(AboutVersionLine(QStringLiteral(QUILLMAR_VERSION))));
}

void TMainForm::CreateBatchFile()
{
    if (FBatchFileCreator)
        ui::CreateBatchFile(*FBatchFileCreator, this);
    else
        SayNotAvailableYet(*FUi->actCreateBatchFile);
}

void TMainForm::ShowScheduledTasks()
{
    // The task list runs modally with a scheduler made for this call.
    TTaskListForm form(NewTaskScheduler(), this);
    form.exec();
}

}  // namespace quillmar::ui
