/*
 * Renders the manual's windows as PNG files into the folder named by the single argument, under a
 * throw-away home so no real settings show. Each window is filled with sample content: a SQLite
 * database with order tables, a scheduler with two made-up tasks, generated JSON exports and an
 * example orders file. It is then shown, its events run, and its drawing saved through Save or
 * Grab. Most windows live in their own block and are gone before the next is built. The wizard
 * walk drives one import from source page to run page, with modal watchers grabbing and closing
 * the dialogs it opens. The exit status is 2 on bad usage or home, 1 if any image or sample file
 * failed, else 0.
 */
#include "access/DbValue.h"
#include "engine/JsonToDBSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "connection/UniDBLogon.h"
#include "connection/DBObjectFactory.h"
#include "kinds/DatabaseKinds.h"
#include "schema/DBDictionary.h"
#include "foundation/Logger.h"
#include "support/TestHome.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorRegistry.h"
#include "ui/CreateTableDesign.h"
#include "ui/CreateTableDlg.h"
#include "ui/CreateTableDriver.h"
#include "ui/ModalWatcher.h"
#include "ui/DBInfoDlg.h"
#include "ui/DBLogonForm.h"
#include "ui/DesktopApplication.h"
#include "ui/ErrorReportDlg.h"
#include "ui/FindControl.h"
#include "ui/FormManager.h"
#include "ui/LogForm.h"
#include "ui/MainForm.h"
#include "ui/OracleLoadOptionDlg.h"
#include "ui/RenameTabDlg.h"
#include "ui/SessionSaveDlg.h"
#include "ui/PanDBGrid.h"
#include "ui/SqlForm.h"
#include "ui/SqlMessageForm.h"
#include "ui/TextViewForm.h"
#include "ui/StartOptions.h"
#include "ui/StartTaskDlg.h"
#include "connection/OracleDBLogonOption.h"
#include "tasks/BatchFileCreator.h"
#include "ui/BatchFileDialogs.h"
#include "ui/NewTaskWizard.h"
#include "ui/PropsDlg.h"
#include "ui/SessionManager.h"
#include "ui/TaskListForm.h"
#include "ui/source/JsonSourceController.h"
#include "ui/source/JsonSourceView.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/OpenUrlDlg.h"
#include "ui/wizard/SelectSourceFileTypeDlg.h"
#include "ui/wizard/SourceSetControllers.h"
#include "ui/wizard/Wizard1To1.h"
#include "ui/wizard/WizardNTo1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTableView>
#include <QToolButton>
#include <QMessageBox>

#include <cstdio>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

// Saves what a shown window draws, once it has laid itself out.
bool Grab(QWidget& window, const QString& folder, const char* name)
{
    // Five rounds of events let the shown window lay itself out and paint before it is grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The file is the folder, the name given, and .png.
    const QString file = folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png");
    // grab() draws the widget into a pixmap; save returns false if the file cannot be written.
    const bool saved = window.grab().save(file);
    // Every file is reported as written or failed, so a run shows which shots are missing.
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(file));
    return saved;
}

// Shows the window, saves what it draws and hides it again.
bool Save(QWidget& window, const QString& folder, const char* name)
{
    // Save hides the window afterwards, so a window grabbed more than once must be shown again
    // before its next shot.
    window.show();
    const bool saved = Grab(window, folder, name);
    window.hide();
    return saved;
}

// Made-up tasks for the task windows, so no real crontab shows.
class TSampleScheduler : public TTaskScheduler {
public:
    // Builds two tasks relative to now: a daily one at 2:30 that ran yesterday, and a weekly one
    // at 6:00 on Monday and Thursday that has never run.
    TSampleScheduler()
    {
        const QDateTime now = QDateTime::currentDateTime();
        TScheduledTask orders;
        orders.Name = QStringLiteral("orders every night");
        orders.ApplicationName = QStringLiteral("/home/anna/jobs/orders.sh");
        orders.Creator = QStringLiteral("anna");
        orders.AccountName = QStringLiteral("anna");
        orders.Trigger.Kind = TTriggerKind::Daily;
        orders.Trigger.BeginDate = now.date();
        orders.Trigger.StartTime = QTime(2, 30);
        orders.Status = task_status::Ready;
        orders.LastRunTime = QDateTime(now.date().addDays(-1), QTime(2, 30));
        // Copied from the daily task, so it keeps its creator, account and begin date and changes
        // only what follows.
        TScheduledTask weekly = orders;
        weekly.Name = QStringLiteral("customers weekly");
        weekly.ApplicationName = QStringLiteral("/home/anna/jobs/customers.sh");
        weekly.Trigger.Kind = TTriggerKind::Weekly;
        weekly.Trigger.StartTime = QTime(6, 0);
        weekly.Trigger.WeekDays = week_day::Monday | week_day::Thursday;
        weekly.Status = task_status::HasNotRun;
        weekly.LastRunTime = QDateTime();
        // The trigger text and next run are computed from each task's own trigger, so the lists
        // show matching values.
        for (TScheduledTask* task : {&orders, &weekly}) {
            task->TriggerText = TriggerString(task->Trigger);
            task->NextRunTime = NextRunTime(task->Trigger, now);
            FTasks << *task;
        }
    }
    // The overrides return fixed values or do nothing, so windows built on this scheduler can read
    // tasks but not change them.
    QString TargetComputer() const override { return QStringLiteral("workstation"); }
    QList<TScheduledTask> Tasks() override { return FTasks; }
    QString CheckTrigger(const TTaskTrigger&) const override { return {}; }
    void SaveTask(const TScheduledTask&) override {}
    bool DeleteTask(const QString&) override { return false; }
    void RunNow(const QString&) override {}

private:
    QList<TScheduledTask> FTasks;
};

// Emits the combo's activation signal, as a user's pick does, so the form switches to that kind's
// settings.
void ShowKind(TDBLogonForm& form, const QString& kind)
{
    Q_EMIT FindControl<QComboBox>(form, QStringLiteral("cbbDbKind")).textActivated(kind);
}

// A day's orders as a shop's export writes them: the records under a key,
// each with a nested customer and a list of items.
QByteArray SampleOrders(int day)
{
    // Five names and five cities; order i takes entry i % 5 of each, so the pairs repeat every
    // five orders.
    const char* customers[] = {"Ada Lovelace", "Alan Turing", "Grace Hopper", "Edsger Dijkstra", "Barbara Liskov"};
    const char* cities[] = {"London", "Manchester", "Arlington", "Austin", "Boston"};
    QByteArray text = "{\"exported\": \"2026-12-" + QByteArray::number(day) + "\", \"data\": {\"orders\": [\n";
    // Fourteen orders per day. For day 12 and i = 3: id 1203, total 41.39 (20 + 3·7, cents 3·13 %
    // 100 = 39), item BK-109, quantity 1.
    for (int i = 0; i < 14; ++i) {
        text += QStringLiteral("  {\"id\": %1, \"ordered\": \"2026-12-%2\", \"total\": %3.%4, "
                               "\"customer\": {\"name\": \"%5\", \"city\": \"%6\"}, "
                               "\"items\": [{\"sku\": \"BK-%7\", \"quantity\": %8}]}%9\n")
                    .arg(day * 100 + i)
                    .arg(day)
                    .arg(20 + i * 7)
                    .arg(i * 13 % 100, 2, 10, QLatin1Char('0'))
                    .arg(QLatin1String(customers[i % 5]), QLatin1String(cities[i % 5]))
                    .arg(100 + i * 3)
                    .arg(i % 3 + 1)
                    .arg(QLatin1String(i < 13 ? "," : ""))
                    .toUtf8();
    }
    // Closes the orders list, the data object and the outer object.
    return text + "]}}\n";
}

// Only valid for wizards whose item source controller is the JSON one; the cast is not checked.
TJsonSourceView& JsonView(const TConvertWizard& wizard)
{
    return static_cast<TJsonSourceController&>(*wizard.Configuration().SourceSetController().ItemSourceController())
        .JsonView();
}

// Runs the window's events until the JSON file page has read its file.
void WaitForReading(const TConvertWizard& wizard)
{
    // Runs events at least once, so a read just queued has begun before IsReading is first asked.
    do
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    while (JsonView(wizard).IsReading());
}

// A check message over a wizard page would hold the tool forever: say what
// it said and close it.
void CloseMessageBoxesFromNowOn()
{
    // Parented to the application, so it lives until the tool exits and keeps checking every 500
    // ms.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        // Only message boxes are closed; other modal dialogs are left to the watchers that expect
        // them.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("message: %s\n", qPrintable(box->text()));
            box->reject();
        }
    });
    timer->start(500);
}

}  // namespace

// Renders the windows of the manual into the folder given, with a throw-away
// home so no real settings show.
int main(int argc, char** argv)
{
    // The home must be set up before the application and settings exist; exactly one argument, the
    // output folder, is required.
    QTemporaryDir home;
    if (argc != 2 || !test::UseThrowAwayHome(home))
        return 2;
    TDesktopApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds when the folder is already there.
    QDir().mkpath(folder);
    // Every shot and sample file is and-ed in, so one failure turns the exit status to 1 while the
    // rest still render.
    bool ok = true;

    // The database kinds are registered before any factory or logon form is built.
    RegisterDatabaseKinds();
    const auto factory = TDBObjectFactory::Create(QStringLiteral("Oracle"));
    auto& logon = dynamic_cast<TUniDBLogon&>(factory->Logon());
    {
        TDBLogonForm form(logon);
        form.show();
        ShowKind(form, QStringLiteral("SQLite"));
        auto& fields = *FindControl<QStackedWidget>(form, QStringLiteral("stkSettings")).currentWidget();
        FindControl<QLineEdit>(fields, QStringLiteral("edtDatabase")).setText(QStringLiteral("/home/anna/data/orders.db"));
        // The SQLite page shows a sample database path rather than an empty field.
        ok &= Save(form, folder, "logon-sqlite");
        form.show();
        ShowKind(form, QStringLiteral("PostgreSQL"));
        ok &= Save(form, folder, "logon-postgresql");
        form.show();
        FindControl<QCheckBox>(form, QStringLiteral("chkUseSSH")).setChecked(true);
        FindControl<QLineEdit>(form, QStringLiteral("edtSSHHost")).setText(QStringLiteral("gateway.example.com"));
        FindControl<QLineEdit>(form, QStringLiteral("edtSSHUserName")).setText(QStringLiteral("anna"));
        ok &= Save(form, folder, "logon-ssh");
        // Unchecked again so the Oracle shot shows no tunnel fields.
        FindControl<QCheckBox>(form, QStringLiteral("chkUseSSH")).setChecked(false);
        form.show();
        ShowKind(form, QStringLiteral("Oracle"));
        ok &= Save(form, folder, "logon-oracle");
    }
    // After the logon form is gone, the shared logon connects to a SQLite file in the throw-away
    // home, which the following windows use.
    logon.LogonFromParams({QStringLiteral("dbtype=sqlite"), QStringLiteral("database=") + QDir::homePath() + QStringLiteral("/orders.db")});
    SetNotShowOnStart(true);
    // Two tables and a view give the main window something to list, and the first table gives the
    // queries three rows.
    factory->ScriptExecutor().ExecuteScript(QStringLiteral(
        "create table ORDERS (ID integer primary key, CUSTOMER text, TOTAL numeric, ORDERED date);\n"
        "insert into ORDERS values (1, 'Ada Lovelace', 120.50, '2026-11-02');\n"
        "insert into ORDERS values (2, 'Alan Turing', 89.90, '2026-11-03');\n"
        "insert into ORDERS values (3, 'Grace Hopper', 310.00, '2026-11-05');\n"
        "create table ORDER_ITEMS (ORDER_ID integer, SKU text, QUANTITY integer);\n"
        "create view BIG_ORDERS as select * from ORDERS where TOTAL > 100;\n"));
    {
        TMainForm form(*factory);
        // Fixed size, so every run draws the main window alike.
        form.resize(952, 666);
        ok &= Save(form, folder, "main-window");
        // Shown again, since Save hid it.
        form.show();
        TSqlForm& query = form.NewQuery();
        query.SetSql(QStringLiteral("select CUSTOMER, TOTAL, ORDERED\nfrom ORDERS\norder by TOTAL desc"));
        // The query runs without blocking; events run in 50 ms slices until it is done.
        query.Run();
        while (query.IsRunning())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        ok &= Save(form, folder, "sql-window");
        query.SetSql(QStringLiteral("select * from ORDERS order by ID"));
        query.Run();
        while (query.IsRunning())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        QAbstractItemModel& rows = *FindControl<TPanDBGrid>(query, QStringLiteral("grdResult")).model();
        // Row 1, column 2 is given a new total, so the edit shot shows a changed cell.
        rows.setData(rows.index(1, 2), QStringLiteral("95.00"));
        form.show();
        ok &= Save(form, folder, "sql-edit");
        TTextViewForm text;
        // A two-line memo value for the text window.
        text.ShowValue(TDbValue::FromString(QStringLiteral("Deliver to the back door.\nRing twice."), TFieldType::ftMemo));
        ok &= Save(text, folder, "text-window");
    }
    {
        // The connection description and the database information, with CR LF turned into LF for
        // display.
        TDBInfoDlg dialog(QString(), factory->Dictionary().GetConnectionDescription() + QLatin1Char('\n')
                                         + factory->GetDbInfo().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        ok &= Save(dialog, folder, "database-information");
    }
    {
        // The creator matching the logged-on database kind, as shared by the design and dialog
        // below.
        const std::unique_ptr<TTableCreator> creator = CreateTableCreator(factory->DbType());
        TCreateTableDesign design(*creator);
        design.SetTableName(QStringLiteral("customers"));
        design.LoadFromFields(TNameValueList::FromLines({QStringLiteral("id=integer"), QStringLiteral("name=varchar(100)"),
                                                         QStringLiteral("email=varchar(255)"),
                                                         QStringLiteral("joined=date")}));
        // The id column is made both not null and the primary key.
        design.Columns[0].NotNull = design.Columns[0].PrimaryKey = true;
        design.Columns[3].DefaultValue = QStringLiteral("CURRENT_DATE");
        // One unique index on the email column.
        design.Indexes = {{QStringLiteral("ux_email"), QStringLiteral("email"), true}};
        TCreateTableDlg dialog(*creator, factory->DbType());
        dialog.SetDesign(design);
        ok &= Save(dialog, folder, "create-table");
        dialog.show();
        // Switches the dialog to its SQL view for the second shot.
        FindControl<QAction>(dialog, QStringLiteral("actViewSql")).trigger();
        ok &= Save(dialog, folder, "create-table-sql");
        TSqlMessageForm message(factory->DbType());
        message.SetMessage(QStringLiteral("Table created."), false);
        // The message form shows the creator's full statement text.
        message.SetSql(creator->GetFullText());
        ok &= Save(message, folder, "sql-message");
    }
    {
        TStartTaskDlg dialog;
        ok &= Save(dialog, folder, "start-dialog");
    }
    {
        TOracleLoadOptionDlg dialog(QStringLiteral("Oracle"));
        ok &= Save(dialog, folder, "settings");
    }
    {
        TSessionSaveDlg dialog(QStringLiteral("Save Session (orders.json  into ORDERS)"), QStringLiteral("orders import"),
                               QStringLiteral("1 To 1 Json Import Session (*.jif)|*.jif"), QStringLiteral("jif"));
        ok &= Save(dialog, folder, "save-session");
    }
    {
        TLogForm dialog;
        dialog.resize(640, 320);
        ok &= Save(dialog, folder, "log-window");
    }
    {
        TRenameTabDlg dialog(QStringLiteral(" orders.sql"));
        ok &= Save(dialog, folder, "rename-tab");
    }
    {
        // A made-up failure and system description fill the error report.
        const QString message = QStringLiteral("Can not write the run log /home/anna/logs/orders.log: No space left on device");
        TErrorReportDlg dialog(message, ErrorReportText(message, QStringLiteral("Debian GNU/Linux 12 (bookworm)\r\n"
                                                                                "System Language: English\r\n"
                                                                                "System Decimal Separator: ."),
                                                        QString()));
        ok &= Save(dialog, folder, "error-report");
    }
    {
        TOracleDBLogonOption target;
        target.Username = QStringLiteral("anna");
        target.Password = QStringLiteral("secret");
        target.Database = QStringLiteral("ORCL");
        target.Mode = QStringLiteral("normal");
        target.Protocol = TOracleDBLogonOption::OciConnect;
        // The batch file dialog gets only the target's options, with no source options.
        const TLogonBatchFileCreator creator(nullptr, &target);
        const auto dialog = NewDialog(creator, nullptr);
        dialog->SetSessionFile(QStringLiteral("/home/anna/jobs/orders.jif"));
        // The info panels are filled after the session file is set, so they show it.
        dialog->FillInfoPanels();
        ok &= Save(*dialog, folder, "batch-file");
    }
    {
        // The list takes its own scheduler instance.
        TTaskListForm form(std::make_unique<TSampleScheduler>());
        form.resize(1040, 300);
        ok &= Save(form, folder, "task-list");
    }
    {
        TSampleScheduler scheduler;
        TNewTaskWizard wizard(scheduler, QStringLiteral("/home/anna/jobs/orders.sh"));
        wizard.show();
        FindControl<QListWidget>(wizard, QStringLiteral("lbTriggers")).setCurrentRow(2);
        FindControl<QLineEdit>(wizard, QStringLiteral("edtTaskName")).setText(QStringLiteral("orders weekly"));
        // Two steps forward lead to the page with the start time and week days.
        wizard.next();
        wizard.next();
        FindControl<QTimeEdit>(wizard, QStringLiteral("dtpStartTime")).setTime(QTime(2, 30));
        FindControl<QCheckBox>(wizard, QStringLiteral("chkMonday")).setChecked(true);
        FindControl<QCheckBox>(wizard, QStringLiteral("chkFriday")).setChecked(true);
        ok &= Save(wizard, folder, "task-wizard");
    }
    {
        TSampleScheduler scheduler;
        // The first sample task, with the second tab shown.
        TPropsDlg dialog(scheduler, scheduler.Tasks().first());
        FindControl<QTabWidget>(dialog, QStringLiteral("pcProps")).setCurrentIndex(1);
        ok &= Save(dialog, folder, "task-properties");
    }
    {
        // The import wizards' source pages over a folder of sample exports.
        const QString samples = QDir::homePath() + QStringLiteral("/exports");
        // Three days of sample exports for the JSON pages.
        QDir().mkpath(samples);
        for (int day = 12; day <= 14; ++day) {
            QFile file(samples + QStringLiteral("/orders-2026-12-%1.json").arg(day));
            // A file that cannot be opened or written clears ok.
            ok &= file.open(QIODevice::WriteOnly) && file.write(SampleOrders(day)) > 0;
        }
        const auto sessionFactory = TJsonToDBSessionObjectFactory::Create();
        // The session manager here has no logon options for source or target.
        const TLogonBatchFileCreator creator{static_cast<TDBLogonOption*>(nullptr), nullptr};
        const TSessionManager manager{creator};
        // Builds options for a convert type with the given source store type.
        const auto newOptions = [](const char* convertType, const char* storeType) {
            auto options = TConvertTypeOptions::FromConvertType(QLatin1String(convertType));
            options->SourceStoreType = QLatin1String(storeType);
            return options;
        };
        // Services without a destination connection, for the pages that need none.
        const TWizardServices services{*sessionFactory, manager};
        {
            TSelectSourceFileTypeDlg dialog;
            ok &= Save(dialog, folder, "select-convert-type");
        }
        {
            T1To1Wizard wizard(newOptions("JsonToTable", "File"), services);
            wizard.Build();
            TWizardDlg& page = wizard.SourcePage();
            page.show();
            FindControl<QLineEdit>(page, QStringLiteral("edtDataFile"))
                .setText(samples + QStringLiteral("/orders-2026-12-14.json"));
            WaitForReading(wizard);
            // Points the view at the orders list under data, two levels deep, then waits for the
            // re-read.
            JsonView(wizard).SetValueNode(QStringLiteral("{}|data|orders"));
            JsonView(wizard).SetSubLevel(2);
            WaitForReading(wizard);
            ok &= Save(page, folder, "json-file-page");
            page.show();
            // The same page again, showing the file's text.
            FindControl<QComboBox>(page, QStringLiteral("cbbShowAs")).setCurrentText(QStringLiteral("File"));
            ok &= Save(page, folder, "json-file-page-text");
        }
        {
            // The whole walk: the example orders into a new SQLite table
            // created from their sample, then the rows in a query window.
            const auto shop = TDBObjectFactory::Create(QStringLiteral("SQLite"));
            // The walk imports into its own SQLite file in the home, apart from the one the
            // earlier windows used.
            ok &= shop->Logon().LogonFromParams(
                {QStringLiteral("dbtype=sqlite"), QStringLiteral("database=") + QDir::homePath() + "/shop.db"});
            const QString orders = QDir::homePath() + QStringLiteral("/orders.json");
            // The example file is copied into the home; the copy fails if the target exists, which
            // a fresh home avoids.
            ok &= QFile::copy(QStringLiteral(QUILLMAR_TEST_DATA_DIR "/../examples/orders.json"), orders);
            T1To1Wizard wizard(newOptions("JsonToTable", "File"), TWizardServices{*sessionFactory, manager, shop.get()});
            wizard.Build();
            TWizardDlg& source = wizard.SourcePage();
            source.show();
            FindControl<QLineEdit>(source, QStringLiteral("edtDataFile")).setText(orders);
            WaitForReading(wizard);
            // As the user sets it: one level down, so the customer's members
            // become columns of their own.
            FindControl<QComboBox>(source, QStringLiteral("cbbSubLevel")).setCurrentText(QStringLiteral("2"));
            // Changing the level starts a new read, waited for before the grab.
            WaitForReading(wizard);
            // Grab rather than Save keeps the page shown, since the walk goes on from it.
            ok &= Grab(source, folder, "walk-source");
            FindControl<QAbstractButton>(source, QStringLiteral("btnNext")).click();
            QWidget& destination = *wizard.Pages().at(1);
            auto& fields = FindControl<QTableWidget>(destination, QStringLiteral("grdFields"));
            // Waits up to 250 rounds of 20 ms for the destination page to list at least eight
            // fields.
            for (int i = 0; i < 250 && fields.rowCount() < 8; ++i)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            {
                // The create-table dialog is grabbed, then confirmed, creating the table for the
                // import.
                const test::TModalWatcher createTable([&](QWidget& modal) {
                    if (auto* dialog = dynamic_cast<TCreateTableDlg*>(&modal)) {
                        ok &= Grab(*dialog, folder, "walk-create-table");
                        test::PressOk(*dialog);
                    }
                });
                // The watcher must exist before the click, since the dialog opens inside it.
                FindControl<QToolButton>(destination, QStringLiteral("btnNewTable")).click();
            }
            auto& loadType = FindControl<QComboBox>(destination, QStringLiteral("cbbLoadType"));
            // Append is chosen by its text, not a fixed index.
            loadType.setCurrentIndex(loadType.findText(QStringLiteral("Append")));
            // The orders' dates come in several notations: each is read by
            // its own.
            for (int row = 0; row < fields.rowCount(); ++row)
                if (fields.item(row, 1)->text() == QLatin1String("placed"))
                    fields.item(row, 3)->setText(QStringLiteral("detect per record"));
            // The walk's destination page, with each date field set to detect its notation per
            // record.
            ok &= Grab(destination, folder, "destination-page");
            // From here on, message boxes over the pages are closed, since no watcher waits for
            // them.
            CloseMessageBoxesFromNowOn();
            FindControl<QAbstractButton>(destination, QStringLiteral("btnNext")).click();
            QWidget& summary = *wizard.Pages().at(2);
            ok &= Grab(summary, folder, "summary-page");
            FindControl<QAbstractButton>(summary, QStringLiteral("btnNext")).click();
            QWidget& run = *wizard.Pages().at(3);
            auto& view = FindControl<QPushButton>(run, QStringLiteral("btnView"));
            // View becomes usable only after the run has ended; the wait gives up after 250 rounds
            // of 20 ms.
            for (int i = 0; i < 250 && !view.isEnabled(); ++i)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            ok &= Grab(run, folder, "run-page");
            {
                // The rows window is grabbed once its grid has rows, or after the wait runs out,
                // then closed.
                const test::TModalWatcher rows([&](QWidget& modal) {
                    auto* grid = modal.findChild<QTableView*>();
                    for (int i = 0; i < 250 && grid && grid->model() && grid->model()->rowCount() == 0; ++i)
                        QApplication::processEvents(QEventLoop::AllEvents, 20);
                    ok &= Grab(modal, folder, "walk-view-rows");
                    modal.close();
                });
                view.click();
            }
            // Hidden so it does not stay open while the remaining wizards are built.
            run.hide();
        }
        {
            T1To1Wizard wizard(newOptions("JsonToTable", "Url"), services);
            wizard.Build();
            // The URL page is saved with a sample address filled in.
            FindControl<QLineEdit>(*wizard.UrlPage(), QStringLiteral("edtUrl"))
                .setText(QStringLiteral("https://shop.example.com/exports/orders.json?day=2026-12-14"));
            ok &= Save(*wizard.UrlPage(), folder, "url-page");
        }
        {
            TNTo1Wizard wizard(newOptions("JsonSetToTable", "File"), services);
            wizard.Build();
            TWizardDlg& page = wizard.FolderPage();
            page.show();
            FindControl<QLineEdit>(page, QStringLiteral("edtDataFolder")).setText(samples);
            // Preview lists the folder's files; twenty rounds of events give the list time to
            // fill.
            FindControl<QPushButton>(page, QStringLiteral("btnPreview")).click();
            for (int i = 0; i < 20; ++i)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            ok &= Save(page, folder, "folder-page");
        }
    }
    // 0 only if every shot and sample file succeeded.
    return ok ? 0 : 1;
}
