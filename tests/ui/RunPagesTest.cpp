/*
 * Drives the import wizard's summary and run pages against a SQLite destination file. The tests
 * cover how the rows selection is shown and saved, how the log file is proposed and refused, and
 * what a run writes to the table, the run log and the bad file. They also cover how Stop, closing,
 * a lost connection, the error report and the source page's reading thread act on a running
 * import. Each test opens a wizard over a session built by the fixture, usually starts the run
 * from the summary page, then reads back the page's controls, the table rows and the log. Timers
 * polled every 5 ms fire while RunFromSummary is still inside its call, so they can act on a run
 * in progress.
 */
#include "access/DbDriverRegistry.h"
#include "access/DbScript.h"
#include "app/ConvertSessionCmdHandler.h"
#include "connection/DBObjectFactory.h"
#include "foundation/AppFolders.h"
#include "foundation/Logger.h"
#include "foundation/RunMode.h"
#include "session/ConvertSession.h"
#include "support/QtPrinting.h"
#include "ui/ModalWatcher.h"
#include "ui/RunPagesFixture.h"
#include "ui/source/JsonSourceController.h"
#include "ui/source/JsonSourceLoader.h"
#include "ui/source/JsonSourceView.h"
#include "ui/wizard/SourceSetControllers.h"
#include "ui/wizard/Wizard1To1.h"
#include "ui/wizard/WizardNTo1.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTableView>
#include <QThreadPool>

#include <future>

using namespace quillmar;
using namespace quillmar::test;
using namespace quillmar::ui;

namespace {

// A run that stops or closes halfway needs one still going when the page
// first shows its progress (refreshed a few times a second): of this many
// records, even a fast import has most left then.
constexpr int LONG_RUN_RECORDS = 1000000;

// The pages over a SQLite file.
class RunPagesTest : public RunPagesFixture {
protected:
    // Gives the fixture its destination: a SQLite database file dest.db in the fixture's folder,
    // already opened when returned, so the rows a run writes can be read back through it.
    std::unique_ptr<TDbConnection> NewConnection() override
    {
        auto sqlite = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
        // The database file must be set before Open, which connects to whatever the parameters
        // name at that moment.
        sqlite->Params().Database = dir.FilePath(S("dest.db"));
        sqlite->Open();
        return sqlite;
    }
    // Reports the same kind as the connection above, so the wizard's destination and this
    // connection agree.
    QString DbType() const override { return S("SQLite"); }
};

}  // namespace

// Each case sets mode, count and skip on the summary page, saves, and compares what the session
// holds. In All mode the count is saved as 0 while the skip keeps the typed value, so {"All", 5,
// 3} is saved as count 0 and skip 3.
TEST_F(RunPagesTest, RowsSelectionIsSavedAsTheSessionKeepsIt)
{
    struct RowsCase {
        const char* Mode;
        int Count;
        int Skip;
        int SavedCount;
        int SavedSkip;
    };
    // A Part with a count of 0 is kept as given, 0 and 10, rather than replaced.
    const RowsCase cases[] = {
        {"Part", 0, 10, 0, 10},
        {"Part", 5, 2, 5, 2},
        {"All", 5, 3, 0, 3},
    };
    // One wizard serves all cases, so every case sets all three controls itself rather than
    // relying on what the previous case left.
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 3)));
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        OnSummary<QComboBox>("cbbConvertRows").setCurrentText(QLatin1String(c.Mode));
        OnSummary<QSpinBox>("edtConvertRows").setValue(c.Count);
        OnSummary<QSpinBox>("edtSkipRows").setValue(c.Skip);
        // The skip box is hidden in All mode and shown in Part mode, even though its value is
        // still saved.
        EXPECT_EQ(OnSummary<QSpinBox>("edtSkipRows").isHidden(), c.Mode == std::string("All"));
        // SaveAll is what moves the page's controls into the session read just below.
        wizard->Configuration().SaveAll();
        const TConvertRowsSelectOptions& saved = wizard->Session().RowsSelectOptions();
        EXPECT_EQ(saved.LoadRowsType, QLatin1String(c.Mode));
        EXPECT_EQ(saved.LoadRows, c.SavedCount);
        EXPECT_EQ(saved.SkipRows, c.SavedSkip);
    }
}

// Each case loads a session file carrying the given raw keys. A missing or empty LoadRowsType
// shows as All with both numbers 0, and a lower-case part still shows as Part with its count and
// skip.
TEST_F(RunPagesTest, AHandWrittenRowsSelectionShowsAsItLoadsAndIsSavedUnchanged)
{
    struct LoadedCase {
        const char* Name;
        QByteArray Keys;
        const char* Shown;
        bool Part;
        int Count;
        int Skip;
    };
    // The keys are session-file lines, each ending in CR LF, added to what FileSession writes for
    // the three records.
    const LoadedCase cases[] = {
        {"no mode", "", "All", false, 0, 0},
        {"an empty mode", "LoadRowsType=\r\n", "All", false, 0, 0},
        {"Part", "LoadRowsType=Part\r\nLoadRows=7\r\nSkipRows=4\r\n", "Part", true, 7, 4},
        {"part in lower case", "LoadRowsType=part\r\nLoadRows=7\r\nSkipRows=4\r\n", "Part", true, 7, 4},
    };
    for (const LoadedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh wizard per case, so the controls show only what this case's file loaded.
        Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 3), c.Keys));
        EXPECT_EQ(OnSummary<QComboBox>("cbbConvertRows").currentText(), QLatin1String(c.Shown));
        EXPECT_EQ(OnSummary<QSpinBox>("edtConvertRows").isHidden(), !c.Part);
        EXPECT_EQ(OnSummary<QSpinBox>("edtConvertRows").value(), c.Count);
        EXPECT_EQ(OnSummary<QSpinBox>("edtSkipRows").value(), c.Skip);
        // Saved through the pages, the session still equals its file: the
        // wizard does not ask to save what nobody changed.
        wizard->Configuration().SaveAll();
        // The loaded mode survives the save: IsPart is true only for the two Part cases.
        EXPECT_EQ(wizard->Session().RowsSelectOptions().IsPart(), c.Part);
        EXPECT_FALSE(wizard->Session().IsModified());
    }
}

// With no session, the summary page proposes a dated log name in the data folder, and refuses a
// path whose folder cannot be created.
TEST_F(RunPagesTest, ANewImportProposesTodaysLogAndRefusesOneThatCannotBeWritten)
{
    Open<T1To1Wizard>("JsonToTable", {});
    QLineEdit& logFile = OnSummary<QLineEdit>("edtLogFile");
    // The expected name is the data folder, today's date as yyyyMMdd, then .log.
    EXPECT_EQ(logFile.text(), DataFolder() + QDate::currentDate().toString(S("yyyyMMdd")) + S(".log"));
    // The field cannot be typed into; the test sets its text directly to reach the check.
    EXPECT_TRUE(logFile.isReadOnly());

    // A folder that is a file cannot hold a log, whoever runs the test.
    const QString blocked = dir.WriteFile(S("plain.txt"), "x") + S("/run.log");
    // The box guard collects the text of a message box shown while it lives, so the refusal from
    // setText lands in message.
    QString message;
    const TBoxText box(message);
    // Setting the text runs the check at once; a path under a plain file cannot be created whoever
    // runs the test.
    logFile.setText(blocked);
    EXPECT_TRUE(message.startsWith(S("Can not create log file \"") + blocked + S("\": "))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(S(", please select another file."))) << message.toStdString();
    // A refused name is cleared rather than kept in the field.
    EXPECT_EQ(logFile.text(), QString());
}

// The same refusal for a log path loaded from a session: the run does not start and nothing is
// imported.
TEST_F(RunPagesTest, ALoadedLogFileThatCannotBeWrittenKeepsTheRunOnTheSummaryPage)
{
    const QString blocked = dir.WriteFile(S("plain.txt"), "x") + S("/run.log");
    const QString session = FileSession(Records(1, 3));
    QByteArray text = dir.ReadFile(S("orders.jif"));
    // FileSession wrote the log as run.log in the fixture's folder; replacing those bytes in the
    // saved file points the session's log at the blocked path.
    text.replace(dir.FilePath(S("run.log")).toUtf8(), blocked.toUtf8());
    dir.WriteFile(S("orders.jif"), text);
    Open<T1To1Wizard>("JsonToTable", session);
    QString message;
    const TBoxText box(message);
    // The refusal keeps the wizard on the summary page, with the run page never shown.
    RunFromSummary();
    EXPECT_TRUE(message.startsWith(S("Can not create log file"))) << message.toStdString();
    EXPECT_TRUE(SummaryPage().isVisible());
    EXPECT_FALSE(RunPage().isVisible());
    EXPECT_TRUE(Rows().isEmpty());
}

// Of ten records, 4 and 7 are rejected: eight rows reach the table, both failures are logged, and
// the rejected records go to the bad file.
TEST_F(RunPagesTest, ARunShowsTheRunLogsLinesAndSendsRejectedRecordsToTheBadFile)
{
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 10, {4, 7})));
    RunFromSummary();
    ASSERT_TRUE(RunPage().isVisible());

    // 10 records minus the two rejected gives 8 rows.
    EXPECT_EQ(Rows().size(), 8);
    // Rows come as ID|NAME, so a missing "4|" means record 4 never reached the table.
    EXPECT_FALSE(Rows().join(S(",")).contains(S("4|")));
    const QString output = Output();
    EXPECT_TRUE(output.contains(S("Write Data Error, at:  Row 4"))) << output.toStdString();
    EXPECT_TRUE(output.contains(S("Write Data Error, at:  Row 7"))) << output.toStdString();
    // The summary line gives the count, an hh:mm:ss elapsed time and the number of rows that could
    // not convert.
    EXPECT_TRUE(
        output.contains(QRegularExpression(S("\n8 records    Elapsed: \\d\\d:\\d\\d:\\d\\d\\.  2 "
                                             "rows can not convert.\n"))))
        << output.toStdString();
    EXPECT_TRUE(output.endsWith(S("Total Convert Records: 8\nEnd Convert"))) << output.toStdString();
    // The page shows what the log file holds, line by line.
    EXPECT_EQ(output, LogWithoutStamps(dir.ReadFile(S("run.log"))));

    // The bad file holds three CR LF-ended lines, with both rejected IDs quoted among them.
    const QByteArray badFile = dir.ReadFile(S("orders_bad.txt"));
    EXPECT_EQ(badFile.count("\r\n"), 3) << badFile.toStdString();
    EXPECT_TRUE(badFile.contains("\"4\"") && badFile.contains("\"7\"")) << badFile.toStdString();

    // The page's own labels: the count and the notice of the errors.
    EXPECT_TRUE(OnRun<QLabel>("lblMessage").text().startsWith(S("8 records,    Elapsed: ")));
    EXPECT_TRUE(OnRun<QLabel>("lblNotify").text().startsWith(S("Error, please see log.    ")));
    // The progress bar ends at the records written (8), not the ten read.
    EXPECT_EQ(OnRun<QProgressBar>("pbConvert").value(), 8);
    // Once the run has ended every button but Stop is usable again.
    for (const char* idle : {"btnBack", "btnClose", "btnSaveSession", "btnView"})
        EXPECT_TRUE(OnRun<QPushButton>(idle).isEnabled()) << idle;
    EXPECT_FALSE(OnRun<QPushButton>("btnStop").isEnabled());
}

// A million-record run, stopped once past row 2000, ends at a row boundary: the table holds
// exactly the rows before the one the log names.
TEST_F(RunPagesTest, StopEndsTheRunAtTheNextRecordAndKeepsTheCommittedRows)
{
    constexpr int total = LONG_RUN_RECORDS;
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, total)));
    const QString title = QGuiApplication::applicationDisplayName();
    bool stopEnabledWhileRunning = false;
    // Polled every 5 ms during RunFromSummary; it acts once, when the run is going and past 2000
    // rows.
    QTimer stopper;
    stopper.setInterval(5);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        // Stop once the run is well under way.
        if (!Execute().Running() || OnRun<QProgressBar>("pbConvert").value() < 2000)
            return;
        // Stopped first so the click happens only once.
        stopper.stop();
        // Taken before the click, because the click disables Stop.
        stopEnabledWhileRunning = OnRun<QPushButton>("btnStop").isEnabled();
        OnRun<QPushButton>("btnStop").click();
        // Close becomes usable as soon as Stop is clicked.
        EXPECT_TRUE(OnRun<QPushButton>("btnClose").isEnabled());
    });
    stopper.start();
    RunFromSummary();
    EXPECT_TRUE(stopEnabledWhileRunning);
    // Stopping changes the application's display name; the original is put back right after so
    // later tests see it unchanged.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), S("QuillmarConvert Stop"));
    QGuiApplication::setApplicationDisplayName(title);

    const QString output = Output();
    EXPECT_TRUE(output.contains(S("Stopped"))) << output.left(2000).toStdString();
    // The log names the first row not written, as in "Stopped by the user before Row 2345.".
    const QRegularExpressionMatch where =
        QRegularExpression(S("Stopped by the user before Row (\\d+)\\.")).match(output);
    ASSERT_TRUE(where.hasMatch()) << output.left(2000).toStdString();
    const int stoppedAt = where.captured(1).toInt();
    // The stop must fall strictly inside the run: after the 2000 rows waited for, before the last
    // record.
    EXPECT_GT(stoppedAt, 2000);
    EXPECT_LT(stoppedAt, total);
    // Every row before the one named is in the table, none after it.
    EXPECT_EQ(Rows(S("select count(*), max(ID) from ORDERS")),
              QStringList{QString::number(stoppedAt - 1) + S("|") + QString::number(stoppedAt - 1)});
    // IDs start at 1 with none skipped, so stopping before Row 2345 leaves 2344 rows with max ID
    // 2344, and the output counts 2344 records.
    EXPECT_TRUE(output.contains(QString::number(stoppedAt - 1) + S(" records    Elapsed: "))) << output.left(2000).toStdString();
    EXPECT_TRUE(LogWithoutStamps(dir.ReadFile(S("run.log"))).contains(where.captured(0)));
    EXPECT_TRUE(OnRun<QPushButton>("btnClose").isEnabled());
    EXPECT_FALSE(OnRun<QPushButton>("btnStop").isEnabled());
}

// Closing the run page mid-run asks first; after Yes, the run is stopped, the page waits for it to
// end, declines the save question and the wizard ends.
TEST_F(RunPagesTest, ClosingDuringARunAsksThenStopsAndClosesWhenTheRunHasEnded)
{
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, LONG_RUN_RECORDS)));
    const QString title = QGuiApplication::applicationDisplayName();
    QString question;
    bool stillRunningAfterYes = false;
    QTimer closer;
    closer.setInterval(5);
    std::unique_ptr<TDialogWatcher> answer;
    std::unique_ptr<TDialogWatcher> saveQuestion;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Acts once the run is going and past 1000 rows, then stops polling.
        if (!Execute().Running() || OnRun<QProgressBar>("pbConvert").value() < 1000)
            return;
        closer.stop();
        // Answers the close question; the save-question watcher is made while the question is
        // open, so it is already waiting when the next box appears.
        answer = std::make_unique<TDialogWatcher>([&](QDialog& dialog) {
            auto& box = dynamic_cast<QMessageBox&>(dialog);
            question = box.text();
            // Once the run has ended, the page asks whether to save the session.
            saveQuestion = std::make_unique<TDialogWatcher>(
                [](QDialog& next) { dynamic_cast<QMessageBox&>(next).button(QMessageBox::No)->click(); });
            // Yes asks to stop and close, with the run still going.
            box.button(QMessageBox::Yes)->click();
        });
        // close() returns only after the question is answered, so the line after it sees the state
        // right after Yes.
        RunPage().close();
        // Right after Yes the run must still be going and the page still shown: the page closes
        // only when the run has ended.
        stillRunningAfterYes = Execute().Running() && RunPage().isVisible();
    });
    closer.start();
    RunFromSummary();
    // Stopping renamed the application, as in the Stop test; the title is restored for later
    // tests.
    QGuiApplication::setApplicationDisplayName(title);
    EXPECT_EQ(question, S("The import is still running. Stop it and close the wizard?"));
    EXPECT_TRUE(stillRunningAfterYes);
    EXPECT_TRUE(wizard->Ended());
    EXPECT_FALSE(RunPage().isVisible());
    // Closing mid-run leaves fewer rows than the million offered.
    EXPECT_LT(Rows(S("select count(*), 0 from ORDERS")).value(0).section(QLatin1Char('|'), 0, 0).toInt(),
              LONG_RUN_RECORDS);
}

// A connection check that fails before the first record keeps the run from writing anything: no
// rows, no output, an empty log.
TEST_F(RunPagesTest, ALostConnectionStopsTheRunBeforeAnythingIsWritten)
{
    QDir(dir.Path()).mkdir(S("gone"));
    std::unique_ptr<TDBObjectFactory> target = TDBObjectFactory::Create(S("SQLite"));
    // Logs on to a database file inside the folder gone, which is removed below so the connection
    // cannot be opened again.
    ASSERT_TRUE(target->Logon().LogonFromParams({S("dbtype=SQLite"), S("database=") + dir.FilePath(S("gone/x.db"))}));
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 5)));
    // The run checks this logon before it starts.
    Execute().SetConnectionChecks({LogonCheck(target->Logon())});
    // The server went away: the connection is closed and cannot be opened again.
    target->Connection().Close();
    // Closing the connection alone is not enough: the folder holding its file goes too, so
    // reopening fails.
    QDir(dir.FilePath(S("gone"))).removeRecursively();

    QString message;
    const TBoxText box(message);
    RunFromSummary();
    EXPECT_TRUE(message.startsWith(S("The connection to "))) << message.toStdString();
    EXPECT_TRUE(message.contains(S("is lost"))) << message.toStdString();
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(Output(), QString());
    // Nothing reaches the log file either; the check fails before the log is written.
    EXPECT_EQ(dir.ReadFile(S("run.log")), QByteArray());
    // Back stays usable so the user can return and fix the connection.
    EXPECT_TRUE(OnRun<QPushButton>("btnBack").isEnabled());
}

// A session saved from the run page and run without a window writes the same rows and tells the
// same story in its log as the windowed run.
TEST_F(RunPagesTest, ASavedSessionRunsUnattendedIntoTheSameRows)
{
    // Twenty records with 9 rejected; skipping 5 and taking 10 covers rows 6 to 15, of which 9
    // fails, leaving 9 rows starting at 6|n6.
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 20, {9})));
    OnSummary<QComboBox>("cbbConvertRows").setCurrentText(S("Part"));
    OnSummary<QSpinBox>("edtConvertRows").setValue(10);
    OnSummary<QSpinBox>("edtSkipRows").setValue(5);
    RunFromSummary();
    const QStringList windowRows = Rows();
    ASSERT_EQ(windowRows.size(), 9);  // rows 6 to 15 without 9
    EXPECT_EQ(windowRows.first(), S("6|n6"));

    const QString saved = dir.FilePath(S("saved.jif"));
    // Fills the save dialog with the file name and confirms it when the dialog opens.
    const test::TModalWatcher save([&](QWidget& dialog) {
        FindControl<QLineEdit>(dialog, S("edtSessionFile")).setText(saved);
        FindControl<QPushButton>(dialog, S("btnOK")).click();
    });
    OnRun<QPushButton>("btnSaveSession").click();
    ASSERT_TRUE(QFile::exists(saved));

    // The table is emptied so the rows compared below come only from the unattended run.
    TDbScript(*connection).Execute(S("delete from ORDERS"));
    // The unattended run runs with the window mode off; it is turned back on at once so later code
    // sees the usual mode.
    SetWindowModeRun(false);
    TConvertSessionCmdHandler(*factory).Run(saved, dir.FilePath(S("unattended.log")));
    SetWindowModeRun(true);
    EXPECT_EQ(Rows(), windowRows);
    // The window's run log and the unattended one tell the same story.
    const QString windowLog = LogWithoutStamps(dir.ReadFile(S("run.log")));
    const QString unattendedLog = LogWithoutStamps(dir.ReadFile(S("unattended.log")));
    EXPECT_TRUE(unattendedLog.contains(S("9 records    Elapsed: "))) << unattendedLog.toStdString();
    EXPECT_TRUE(windowLog.contains(S("9 records    Elapsed: "))) << windowLog.toStdString();
    EXPECT_TRUE(unattendedLog.endsWith(S("Total Convert Records: 9\nEnd Convert"))) << unattendedLog.toStdString();
    EXPECT_TRUE(windowLog.endsWith(S("Total Convert Records: 9\nEnd Convert"))) << windowLog.toStdString();
}

// Three files of four records each in one folder import as 12 rows, and the batch bar and label
// count the files.
TEST_F(RunPagesTest, TheFolderRunShowsTheFilesProgress)
{
    QDir(dir.Path()).mkdir(S("in"));
    const QString folder = dir.FilePath(S("in"));
    // The files hold records 1–4, 11–14 and 21–24.
    for (int file = 0; file < 3; ++file)
        dir.WriteFile(S("in/part%1.json").arg(file), Records(file * 10 + 1, file * 10 + 4));
    // The N-to-1 session reads every *.json file in the folder.
    Open<TNTo1Wizard>("JsonSetToTable",
                      Session(S("orders.jin"), "DataFolder=" + folder.toUtf8() + "\r\nFilter=*.json\r\n"));
    RunFromSummary();

    EXPECT_EQ(Rows().size(), 12);
    EXPECT_EQ(OnRun<QProgressBar>("pbBatch").value(), 3);
    EXPECT_EQ(OnRun<QProgressBar>("pbBatch").maximum(), 3);
    const QString batch = OnRun<QLabel>("lblBatchMessage").text();
    EXPECT_TRUE(batch.startsWith(S("3 files / 3 files    Elapsed: "))) << batch.toStdString();
    EXPECT_TRUE(batch.endsWith(S("    Total Records: 12"))) << batch.toStdString();
    const QString output = Output();
    for (const char* line : {"Total 3 files", "Converted 3 files", "Succeeded 3 files", "Failed (partly) 0 files"})
        EXPECT_TRUE(output.contains(QLatin1String(line))) << line;
}

// The preview grid shows the three sample records: an extra first column 20 pixels wide, then ID
// and NAME, each no wider than 200.
TEST_F(RunPagesTest, ThePreviewShowsTheSampleUnderTheMappedFields)
{
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 3)));
    // The page is shown before the grid's widths are read.
    SummaryPage().show();
    const QTableView& grid = OnSummary<QTableView>("grdPreview");
    const QAbstractItemModel& model = *grid.model();
    ASSERT_EQ(model.columnCount(), 3);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), S("ID"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), S("NAME"));
    // Row 0 of the first column reads 1; the last cell, row 2 of NAME, holds record 3's name.
    EXPECT_EQ(model.index(0, 0).data().toString(), S("1"));
    EXPECT_EQ(model.index(2, 2).data().toString(), S("n3"));
    EXPECT_EQ(grid.columnWidth(0), 20);
    for (int column = 1; column < 3; ++column)
        EXPECT_LE(grid.columnWidth(column), 200);
}

// An error logged during a run is offered afterwards in a report dialog, while the rejected record
// is skipped and the rest written.
TEST_F(RunPagesTest, ErrorsLoggedDuringTheRunAreOfferedAsAReport)
{
    // Collects errors and above from the global log; it is removed once the run has ended.
    TMemoryLogAppender errors;
    errors.SetLevel(TLogLevel::Error);
    TLog::Global().AddAppender(errors);
    Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, 4, {2})));
    // The run's error log is this appender.
    Execute().SetErrorLog(&errors);
    QString reported;
    // Reads the report's message and accepts the dialog, so the run can finish.
    const TDialogWatcher report([&](QDialog& dialog) {
        reported = FindControl<QLabel>(dialog, S("lblMessage")).text();
        dialog.accept();
    });
    RunFromSummary();
    TLog::Global().RemoveAppender(errors);
    EXPECT_EQ(reported, S("Convert Has Exception."));
    // The appender holds no text once the report has been offered.
    EXPECT_EQ(errors.GetText(), QString());
    // Four records minus the rejected second leaves 3 rows.
    EXPECT_EQ(Rows().size(), 3);
}

// A run started while the source page's reading thread is busy waits for it, then the page's
// queued grid and row count are dropped. Run to the end, all 20000 rows arrive with their own
// names; stopped while waiting, none do.
TEST_F(RunPagesTest, ARunWaitsForTheSourcePagesReadingThreadAndCancelsItsRowCount)
{
    struct WaitCase {
        const char* Name;
        // Stop is clicked while the run waits for the thread.
        bool StopWhileWaiting;
        QStringList Rows;
    };
    // Sum of IDs 1..20000 is 20000·20001/2 = 200010000; both queries give 20000 as the count, and
    // the second gives 20000 as max ID.
    constexpr int total = 20000;
    const QString all = QString::number(total);
    // With no rows the count is 0 and the sum or max empty, so both queries give "0|".
    const WaitCase cases[] = {
        {"run", false, {all + S("|") + QString::number(qint64(total) * (total + 1) / 2), all + S("|") + all}},
        {"stopped before it started", true, {S("0|"), S("0|")}},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied per case, since one destination serves both.
        TDbScript(*connection).Execute(S("delete from ORDERS"));
        Open<T1To1Wizard>("JsonToTable", FileSession(Records(1, total)));
        auto& sourcePage = dynamic_cast<TJsonSourceController&>(
            *wizard->Configuration().SourceSetController().ItemSourceController());
        // The reading thread is held, as by a long reading; the page's grid
        // and row count queue behind it.
        std::promise<void> release;
        // Tells the scope guard whether the promise has already been set, since it can be set only
        // once.
        bool released = false;
        // Occupies the reading thread with a task that waits on the promise, as a long read would.
        TJsonSourceLoader::ReadingThread().start([held = release.get_future().share()] { held.wait(); });
        // Whatever fails, the thread goes on for the pages that read next.
        const auto letGo = qScopeGuard([&] {
            // Releases the thread if the test ends before the timer does.
            if (!released)
                release.set_value();
        });
        // The page's grid refresh queues behind the held task, so the page reports it is reading.
        sourcePage.JsonView().RefreshGrid();
        ASSERT_TRUE(sourcePage.JsonView().IsReading());

        bool waited = false;
        QTimer releaser;
        releaser.setInterval(5);
        QObject::connect(&releaser, &QTimer::timeout, [&] {
            if (!Execute().Running())
                return;
            releaser.stop();
            // The run has begun and waits: the window goes on, nothing was
            // imported, and the page still reads.
            waited = !Output().contains(S("Start Convert")) && sourcePage.JsonView().IsReading();
            // In the stopped case Stop is clicked before the thread is let go.
            if (c.StopWhileWaiting)
                OnRun<QPushButton>("btnStop").click();
            // Letting the thread go lets the run proceed, or end if stopped.
            release.set_value();
            released = true;
        });
        releaser.start();
        RunFromSummary();
        // The run must have been seen waiting at least once.
        EXPECT_TRUE(waited);
        // Every record, each with its own name, or none.
        EXPECT_EQ(Rows(S("select count(*), sum(ID) from ORDERS where NAME = 'n' || ID"))
                      + Rows(S("select count(*), max(ID) from ORDERS")),
                  c.Rows);
        // The rows and the count the run made pointless were not read for
        // the page behind it.
        ASSERT_TRUE(WaitUntil([&] { return !sourcePage.JsonView().IsReading(); }));
        // The source page's row count, made pointless by the run, was never filled in.
        EXPECT_EQ(FindControl<QLabel>(*wizard->Pages().front(), S("lblRows")).text(), QString());
    }
}
