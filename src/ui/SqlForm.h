#pragma once

#include "ui/DefinedValuesParser.h"
#include "ui/SqlMruList.h"
#include "ui/ResultSource.h"
#include "ui/SqlRunner.h"

#include <QElapsedTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

class QAction;
class QEventLoop;
class QModelIndex;
class QThread;

namespace Ui {
class TSqlForm;
}

namespace quillmar {
class TDBHelper;
class TDBObjectFactory;
}

namespace quillmar::ui {

class TSqlResultModel;
class TTextViewForm;

// A query window: the SQL editor, Run, and below either the result grid or
// the information panel with affected rows and errors. Statements run on
// a worker thread; the window stays responsive and refuses a second Run.
class TSqlForm : public QWidget {
public:
    explicit TSqlForm(QWidget* parent = nullptr);
    // Waits for a running statement to end (see closeEvent).
    ~TSqlForm() override;

    // The connection and the highlighting of the factory's database kind.
    void SetConnection(TDBObjectFactory& factory);
    void SetSql(const QString& text);
    QString Sql() const;
    // Loads the file into the editor; a message box says why it cannot.
    bool LoadFile(const QString& fileName);

    void Run();
    // As a window of its own, centred and modal: runs, then shows the
    // result until the user closes the window.
    void RunModal();
    bool IsRunning() const { return FThread != nullptr; }
    // Asks the running script to stop after its current statement.
    void StopRun() { FStopRequested = true; }

    void OpenSqlFile();
    void SaveSql();
    // Writes the grid's pending edits; a failing row is reported in red and
    // it and the rows after it stay pending.
    void PostEdits();
    // Drops the grid's pending edits.
    void CancelEdits();
    // Writes the editor to the file and adds it to the recent list.
    bool SaveSqlTo(const QString& fileName);

protected:
    // A running statement is cancelled where the driver can (it then
    // fails whole) and the script stops before the next one; the window
    // then closes.
    void closeEvent(QCloseEvent* event) override;

private:
    struct TRun {
        bool ResultSet = false;
        bool CountRecords = false;
        QString Text;
        TOpenedResultSet Opened;
        TResultSource Source;
        TScriptOutcome Outcome;
        QString OpenError;
        QElapsedTimer Timer;
    };

    void ConnectControls();
    void SetUpEditor();
    void ShowEditMenu(const QPoint& position);
    // The text to run, or nothing when its DEFINE lines are wrong.
    std::optional<QString> PrepareText(const QString& selectedOrAll);
    void StartRun(std::unique_ptr<TRun> run);
    void Work(TRun& run);
    void FinishRun();
    void ShowResultSet(TRun& run);
    void ShowEditState();
    void ShowCellText(const QModelIndex& index);
    void ShowScriptOutcome(const TRun& run);
    void SetProgressLine(const QString& text);
    void RemoveProgressLine();
    // Adds a line to the information memo and shows it; Append leaves the
    // panel in view as it is.
    void AddInfoLine(const QString& text, const QColor& color);
    void AppendInfoLine(const QString& text, const QColor& color);
    void SetBusy(bool busy);
    void WaitForRun();

    std::unique_ptr<Ui::TSqlForm> FUi;
    std::unique_ptr<TDBHelper> FHelper;
    QAction* FRunAction;  // owned by the window
    TDBObjectFactory* FFactory = nullptr;
    TDefinedValuesParser FDefinedValues;
    TSqlMruList FMruList;
    TSqlResultModel* FModel = nullptr;  // owned by the window
    QThread* FThread = nullptr;         // owned by the window while running
    std::unique_ptr<TRun> FRun;
    TTextViewForm* FTextView = nullptr;  // owned by the window, made on first use
    QEventLoop* FModalLoop = nullptr;    // while RunModal waits
    std::atomic<bool> FStopRequested = false;
    bool FHasProgressLine = false;
};

}  // namespace quillmar::ui
