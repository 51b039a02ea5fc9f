#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "app/ConvertSessionCmdHandler.h"
#include "connection/DBObjectFactory.h"
#include "dbwrite/ConvertObjectFactory.h"
#include "engine/JsonToDBSessionObjectFactory.h"
#include "foundation/AppFolders.h"
#include "foundation/RunMode.h"
#include "session/ConvertSession.h"
#include "session/ConvertTypeOptions.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "tasks/BatchFileCreator.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/SessionManager.h"
#include "ui/run/ExecuteControllers.h"
#include "ui/wizard/ConvertDlg.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/Wizard1To1.h"
#include "ui/wizard/WizardNTo1.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;
using quillmar::test::S;

namespace {

// Records {"id": i, "name": "n<i>"} for i in [first, last]; the ids in
// `nameless` have a null name, which the table refuses.
QByteArray Records(int first, int last, const QList<int>& nameless = {})
{
    QByteArray text;
    for (int i = first; i <= last; ++i)
        text += nameless.contains(i) ? QStringLiteral("{\"id\": %1, \"name\": null}\n").arg(i).toUtf8()
                                     : QStringLiteral("{\"id\": %1, \"name\": \"n%1\"}\n").arg(i).toUtf8();
    return text;
}

// The lines of a run log without their time stamps, CR LF as LF.
QString LogWithoutStamps(const QByteArray& log)
{
    static const QRegularExpression stamp(S("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\\] "),
                                          QRegularExpression::MultilineOption);
    return QString::fromUtf8(log).replace(S("\r\n"), S("\n")).remove(stamp).trimmed();
}

// The summary and run pages of a wizard over a real SQLite table ORDERS
// whose NAME may not be null, with sessions written as files and loaded
// into the pages as the main window opens them.
class RunPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
        connection->Params().Database = dir.FilePath(S("dest.db"));
        connection->Open();
        TDbScript(*connection).Execute(S("create table ORDERS (ID integer, NAME varchar(30) not null)"));
        destination = std::make_unique<TDBConvertObjectFactory>(S("SQLite"), *connection);
        TDBConvertObjectFactory::SetDestination(destination.get());
    }

    void TearDown() override { TDBConvertObjectFactory::SetDestination(nullptr); }

    QString Session(const QString& name, const QByteArray& sourceKeys, const QByteArray& extraKeys = {})
    {
        const bool set = name.endsWith(S(".jin"));
        return dir.WriteFile(
        name,
        QByteArray("[Load]\r\nConvertType=") +
            (set ? "JsonSetToTable" : "JsonToTable") +
            "\r\nSourceType=" + (set ? "JsonSet" : "Json") +
            "\r\nDestType=Table\r\nSourceStoreType=File\r\n" + sourceKeys +
            "MapColumns=1\r\nColumns=1|2\r\nSelectedColumnNames=id|name\r\n"
            "DestTable=ORDERS\r\nLoadType=0\r\nDestFields=ID***|NAME***\r\n"
            "ErrorsToAllow=0\r\nLogFile=" +
            dir.FilePath(S("run.log")).toUtf8() + "\r\n" + extraKeys);
    }

    QString FileSession(const QByteArray& records, const QByteArray& extraKeys = {})
    {
        source = dir.WriteFile(S("orders.json"), records);
        return Session(S("orders.jif"), "SourceFile=" + source.toUtf8() + "\r\n", extraKeys);
    }

    template <typename Wizard>
    void Open(const char* convertType, const QString& sessionFile)
    {
        auto options = TConvertTypeOptions::FromConvertType(QLatin1String(convertType));
        options->SourceStoreType = S("File");
        wizard = std::make_unique<Wizard>(std::move(options), TWizardServices{*factory, manager});
        wizard->Build();
        if (!sessionFile.isEmpty())
            wizard->Configuration().LoadSession(sessionFile);
        // No application object in the tests: the run checks no connection
        // unless a test gives one.
        Execute().SetConnectionChecks({});
    }

    TConvertSessionExecuteController& Execute() const { return wizard->Configuration().ExecuteController(); }
    TWizardDlg& SummaryPage() const { return *wizard->Pages().at(wizard->Pages().size() - 2); }
    TWizardDlg& RunPage() const { return *wizard->Pages().back(); }
    template <typename T>
    T& OnSummary(const char* name) const
    {
        return FindControl<T>(SummaryPage(), QLatin1String(name));
    }
    template <typename T>
    T& OnRun(const char* name) const
    {
        return FindControl<T>(RunPage(), QLatin1String(name));
    }

    // Next on the summary page: returns when the run has ended.
    void RunFromSummary()
    {
        SummaryPage().show();
        FindControl<QPushButton>(SummaryPage(), S("btnNext")).click();
    }

    QStringList Rows(const QString& sql = S("select ID, NAME from ORDERS order by ID")) const
    {
        auto query = connection->CreateQuery();
        query->SetSQL(sql);
        QStringList rows;
        for (query->Open(); !query->Eof(); query->Next())
            rows << query->Value(0).AsString() + S("|") + query->Value(1).AsString();
        return rows;
    }

    QString Output() const { return OnRun<QPlainTextEdit>("memOutput").toPlainText(); }

    test::TempDir dir;
    QString source;
    std::unique_ptr<TDbConnection> connection;
    std::unique_ptr<TDBConvertObjectFactory> destination;
    std::unique_ptr<TJsonToDBSessionObjectFactory> factory = TJsonToDBSessionObjectFactory::Create();
    const TLogonBatchFileCreator creator{static_cast<TDBLogonOption*>(nullptr), nullptr};
    const TSessionManager manager{creator};
    std::unique_ptr<TConvertWizard> wizard;
};

}  // namespace

TEST_F(RunPagesTest, RowsSelectionIsSavedAsTheSessionKeepsIt)
{
    struct RowsCase {
        const char* Mode;
        int Count;
        int Skip;
        int SavedCount;
        int SavedSkip;
    };
    const RowsCase cases[] = {
        {"Part", 0, 10, 0, 10},
        {"Part", 5, 2, 5, 2},
        {"All", 5, 3, 0, 3},
    };
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 3)));
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        OnSummary<QComboBox>("cbbConvertRows").setCurrentText(QLatin1String(c.Mode));
        OnSummary<QSpinBox>("edtConvertRows").setValue(c.Count);
        OnSummary<QSpinBox>("edtSkipRows").setValue(c.Skip);
        EXPECT_EQ(OnSummary<QSpinBox>("edtSkipRows").isHidden(), c.Mode == std::string("All"));
        wizard->Configuration().SaveAll();
        const TConvertRowsSelectOptions& saved = wizard->Session().RowsSelectOptions();
        EXPECT_EQ(saved.LoadRowsType, QLatin1String(c.Mode));
        EXPECT_EQ(saved.LoadRows, c.SavedCount);
        EXPECT_EQ(saved.SkipRows, c.SavedSkip);
    }

    // A session's "part" in lower case shows the part controls when loaded.
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 3), "LoadRowsType=Part\r\nLoadRows=7\r\nSkipRows=4\r\n"));
    EXPECT_EQ(OnSummary<QComboBox>("cbbConvertRows").currentText(), S("Part"));
    EXPECT_FALSE(OnSummary<QSpinBox>("edtConvertRows").isHidden());
    EXPECT_EQ(OnSummary<QSpinBox>("edtConvertRows").value(), 7);
    EXPECT_EQ(OnSummary<QSpinBox>("edtSkipRows").value(), 4);
}

TEST_F(RunPagesTest, ANewImportProposesTodaysLogAndRefusesOneThatCannotBeWritten)
{
    Open<T1To1Wizard>("JsonToTable", {});
    QLineEdit& logFile = OnSummary<QLineEdit>("edtLogFile");
    EXPECT_EQ(logFile.text(), DataFolder() + QDate::currentDate().toString(S("yyyyMMdd")) + S(".log"));
    EXPECT_TRUE(logFile.isReadOnly());

    // A folder that is a file cannot hold a log, whoever runs the test.
    const QString blocked = dir.WriteFile(S("plain.txt"), "x") + S("/run.log");
    QString message;
    const test::TModalWatcher box([&](QWidget& modal) { message = test::TakeMessageBoxText(modal); });
    logFile.setText(blocked);
    EXPECT_TRUE(message.startsWith(S("Can not create log file \"") + blocked + S("\": "))) << message;
    EXPECT_TRUE(message.endsWith(S(", please select another file."))) << message;
    EXPECT_EQ(logFile.text(), QString());
}

TEST_F(RunPagesTest, ALoadedLogFileThatCannotBeWrittenKeepsTheRunOnTheSummaryPage)
{
    const QString blocked = dir.WriteFile(S("plain.txt"), "x") + S("/run.log");
    const QString session = FileSession(Records(1, 3));
    QByteArray text = dir.ReadFile(S("orders.jif"));
    text.replace(dir.FilePath(S("run.log")).toUtf8(), blocked.toUtf8());
    dir.WriteFile(S("orders.jif"), text);
    Open<T1To1Wizard>("JsonToTable", session);
    QString message;
    const test::TModalWatcher box([&](QWidget& modal) { message = test::TakeMessageBoxText(modal); });
    RunFromSummary();
    EXPECT_TRUE(message.startsWith(S("Can not create log file"))) << message;
    EXPECT_TRUE(SummaryPage().isVisible());
    EXPECT_FALSE(RunPage().isVisible());
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(RunPagesTest, ARunShowsTheRunLogsLinesAndSendsRejectedRecordsToTheBadFile)
{
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 10, {4, 7})));
    RunFromSummary();
    ASSERT_TRUE(RunPage().isVisible());

    EXPECT_EQ(Rows().size(), 8);
    EXPECT_FALSE(Rows().join(S(",")).contains(S("4|")));
    const QString output = Output();
    EXPECT_TRUE(output.contains(S("Write Data Error, at:  Row 4"))) << output;
    EXPECT_TRUE(output.contains(S("Write Data Error, at:  Row 7"))) << output;
    EXPECT_TRUE(
        output.contains(QRegularExpression(S("\n8 records    Elapsed: \\d\\d:\\d\\d:\\d\\d\\.  2 "
                                             "rows can not convert.\n"))))
        << output;
    EXPECT_TRUE(output.endsWith(S("Total Convert Records: 8\nEnd Convert"))) << output;
    // The page shows what the log file holds, line by line.
    EXPECT_EQ(output, LogWithoutStamps(dir.ReadFile(S("run.log"))));

    const QByteArray badFile = dir.ReadFile(S("orders_bad.txt"));
    EXPECT_EQ(badFile.count("\r\n"), 3) << badFile.toStdString();
    EXPECT_TRUE(badFile.contains("\"4\"") && badFile.contains("\"7\"")) << badFile.toStdString();

    // The page's own labels: the count and the notice of the errors.
    EXPECT_TRUE(OnRun<QLabel>("lblMessage").text().startsWith(S("8 records,    Elapsed: ")));
    EXPECT_TRUE(OnRun<QLabel>("lblNotify").text().startsWith(S("Error, please see log.    ")));
    EXPECT_EQ(OnRun<QProgressBar>("pbConvert").value(), 8);
    for (const char* idle : {"btnBack", "btnClose", "btnSaveSession", "btnView"})
        EXPECT_TRUE(OnRun<QPushButton>(idle).isEnabled()) << idle;
    EXPECT_FALSE(OnRun<QPushButton>("btnStop").isEnabled());
}

TEST_F(RunPagesTest, StopEndsTheRunAtTheNextRecordAndKeepsTheCommittedRows)
{
    constexpr int total = 200000;
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, total)));
    const QString title = QGuiApplication::applicationDisplayName();
    bool stopEnabledWhileRunning = false;
    QTimer stopper;
    stopper.setInterval(5);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        // Stop once the run is well under way.
        if (!Execute().Running() || OnRun<QProgressBar>("pbConvert").value() < 2000)
            return;
        stopper.stop();
        stopEnabledWhileRunning = OnRun<QPushButton>("btnStop").isEnabled();
        OnRun<QPushButton>("btnStop").click();
        EXPECT_TRUE(OnRun<QPushButton>("btnClose").isEnabled());
    });
    stopper.start();
    RunFromSummary();
    EXPECT_TRUE(stopEnabledWhileRunning);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), S("QuillmarConvert Stop"));
    QGuiApplication::setApplicationDisplayName(title);

    const QString output = Output();
    EXPECT_TRUE(output.contains(S("Stopped"))) << output.left(2000);
    const QRegularExpressionMatch where =
        QRegularExpression(S("Stopped by the user before Row (\\d+)\\.")).match(output);
    ASSERT_TRUE(where.hasMatch()) << output.left(2000);
    const int stoppedAt = where.captured(1).toInt();
    EXPECT_GT(stoppedAt, 2000);
    EXPECT_LT(stoppedAt, total);
    // Every row before the one named is in the table, none after it.
    EXPECT_EQ(Rows(S("select count(*), max(ID) from ORDERS")),
              QStringList{QString::number(stoppedAt - 1) + S("|") + QString::number(stoppedAt - 1)});
    EXPECT_TRUE(output.contains(QString::number(stoppedAt - 1) + S(" records    Elapsed: "))) << output.left(2000);
    EXPECT_TRUE(LogWithoutStamps(dir.ReadFile(S("run.log"))).contains(where.captured(0)));
    EXPECT_TRUE(OnRun<QPushButton>("btnClose").isEnabled());
    EXPECT_FALSE(OnRun<QPushButton>("btnStop").isEnabled());
}

TEST_F(RunPagesTest, ClosingDuringARunAsksThenStopsAndClosesWhenTheRunHasEnded)
{
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 200000)));
    const QString title = QGuiApplication::applicationDisplayName();
    QString question;
    bool stillRunningAfterYes = false;
    QTimer closer;
    closer.setInterval(5);
    std::unique_ptr<test::TModalWatcher> answer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!Execute().Running() || OnRun<QProgressBar>("pbConvert").value() < 1000)
            return;
        closer.stop();
        answer = std::make_unique<test::TModalWatcher>([&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            question = box.text();
            box.button(QMessageBox::Yes)->click();
        });
        RunPage().close();
        stillRunningAfterYes = Execute().Running() && RunPage().isVisible();
    });
    closer.start();
    RunFromSummary();
    QGuiApplication::setApplicationDisplayName(title);
    EXPECT_EQ(question, S("The import is still running. Stop it and close the wizard?"));
    EXPECT_TRUE(stillRunningAfterYes);
    EXPECT_TRUE(wizard->Ended());
    EXPECT_FALSE(RunPage().isVisible());
    EXPECT_LT(Rows(S("select count(*), 0 from ORDERS")).value(0).section(QLatin1Char('|'), 0, 0).toInt(), 200000);
}

TEST_F(RunPagesTest, ALostConnectionStopsTheRunBeforeAnythingIsWritten)
{
    QDir(dir.Path()).mkdir(S("gone"));
    std::unique_ptr<TDBObjectFactory> target = TDBObjectFactory::Create(S("SQLite"));
    ASSERT_TRUE(target->Logon().LogonFromParams({S("dbtype=SQLite"), S("database=") + dir.FilePath(S("gone/x.db"))}));
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 5)));
    Execute().SetConnectionChecks({LogonCheck(target->Logon())});
    // The server went away: the connection is closed and cannot be opened again.
    target->Connection().Close();
    QDir(dir.FilePath(S("gone"))).removeRecursively();

    QString message;
    const test::TModalWatcher box([&](QWidget& modal) { message = test::TakeMessageBoxText(modal); });
    RunFromSummary();
    EXPECT_TRUE(message.startsWith(S("The connection to "))) << message;
    EXPECT_TRUE(message.contains(S("is lost"))) << message;
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(Output(), QString());
    EXPECT_FALSE(QFile::exists(dir.FilePath(S("run.log"))));
    EXPECT_TRUE(OnRun<QPushButton>("btnBack").isEnabled());
}

TEST_F(RunPagesTest, ASavedSessionRunsUnattendedIntoTheSameRows)
{
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 20, {9})));
    OnSummary<QComboBox>("cbbConvertRows").setCurrentText(S("Part"));
    OnSummary<QSpinBox>("edtConvertRows").setValue(10);
    OnSummary<QSpinBox>("edtSkipRows").setValue(5);
    RunFromSummary();
    const QStringList windowRows = Rows();
    ASSERT_EQ(windowRows.size(), 9);  // rows 6 to 15 without 9
    EXPECT_EQ(windowRows.first(), S("6|n6"));

    const QString saved = dir.FilePath(S("saved.jif"));
    const test::TModalWatcher save([&](QWidget& dialog) {
        FindControl<QLineEdit>(dialog, S("edtSessionFile")).setText(saved);
        FindControl<QPushButton>(dialog, S("btnOK")).click();
    });
    OnRun<QPushButton>("btnSaveSession").click();
    ASSERT_TRUE(QFile::exists(saved));

    TDbScript(*connection).Execute(S("delete from ORDERS"));
    SetWindowModeRun(false);
    TConvertSessionCmdHandler(*factory).Run(saved, dir.FilePath(S("unattended.log")));
    SetWindowModeRun(true);
    EXPECT_EQ(Rows(), windowRows);
    // The window's run log and the unattended one tell the same story.
    const QString windowLog = LogWithoutStamps(dir.ReadFile(S("run.log")));
    const QString unattendedLog = LogWithoutStamps(dir.ReadFile(S("unattended.log")));
    EXPECT_TRUE(unattendedLog.contains(S("9 records    Elapsed: "))) << unattendedLog;
    EXPECT_TRUE(windowLog.contains(S("9 records    Elapsed: "))) << windowLog;
    EXPECT_TRUE(unattendedLog.endsWith(S("Total Convert Records: 9\nEnd Convert"))) << unattendedLog;
    EXPECT_TRUE(windowLog.endsWith(S("Total Convert Records: 9\nEnd Convert"))) << windowLog;
}

TEST_F(RunPagesTest, TheFolderRunShowsTheFilesProgress)
{
    QDir(dir.Path()).mkdir(S("in"));
    const QString folder = dir.FilePath(S("in"));
    for (int file = 0; file < 3; ++file)
        dir.WriteFile(S("in/part%1.json").arg(file), Records(file * 10 + 1, file * 10 + 4));
    Open<TNTo1Wizard>("JsonSetToTable",
                      Session(S("orders.jin"), "DataFolder=" + folder.toUtf8() + "\r\nFilter=*.json\r\n"));
    RunFromSummary();

    EXPECT_EQ(Rows().size(), 12);
    EXPECT_EQ(OnRun<QProgressBar>("pbBatch").value(), 3);
    EXPECT_EQ(OnRun<QProgressBar>("pbBatch").maximum(), 3);
    const QString batch = OnRun<QLabel>("lblBatchMessage").text();
    EXPECT_TRUE(batch.startsWith(S("3 files / 3 files    Elapsed: "))) << batch;
    EXPECT_TRUE(batch.endsWith(S("    Total Records: 12"))) << batch;
    const QString output = Output();
    for (const char* line : {"Total 3 files", "Converted 3 files", "Succeeded 3 files", "Failed (partly) 0 files"})
        EXPECT_TRUE(output.contains(QLatin1String(line))) << line;
}

TEST_F(RunPagesTest, ThePreviewShowsTheSampleUnderTheMappedFields)
{
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 3)));
    SummaryPage().show();
    const QTableView& grid = OnSummary<QTableView>("grdPreview");
    const QAbstractItemModel& model = *grid.model();
    ASSERT_EQ(model.columnCount(), 3);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), S("ID"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), S("NAME"));
    EXPECT_EQ(model.index(0, 0).data().toString(), S("1"));
    EXPECT_EQ(model.index(2, 2).data().toString(), S("n3"));
    EXPECT_EQ(grid.columnWidth(0), 20);
    for (int column = 1; column < 3; ++column)
        EXPECT_LE(grid.columnWidth(column), 200);
}
