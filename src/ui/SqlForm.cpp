/*
 * A query window that runs the editor's SQL on a worker thread. A script's outcome goes to the
 * information memo, and a select's rows go to an editable grid. Run prepares the text, first
 * defined values and then prompted substitution variables, and StartRun claims the shared
 * connection and starts the thread. Work fills a TRun. On the thread's finished signal, FinishRun
 * releases the connection and shows the result. Grid edits are posted through UpdateResultRow.
 * There is one run at a time: FThread is set from StartRun until FinishRun, and the grid model is
 * dropped before each run.
 */
#include "ui/SqlForm.h"

#include "ui_SqlForm.h"

#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "connection/DBObjectFactory.h"
#include "dialect/DBHelperRegistry.h"
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "ui/ConnectionUse.h"
#include "ui/ResultRowUpdate.h"
#include "ui/SqlFileText.h"
#include "ui/SqlLexer.h"
#include "ui/SqlResultModel.h"
#include "ui/SqlRunDecisions.h"
#include "ui/TextViewForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>

namespace quillmar::ui {

namespace {

const QString SqlFileFilter = QStringLiteral("Sql file (*.sql)");

QString SecondsText(const QElapsedTimer& timer)
{
    // Milliseconds become seconds with three decimals: 1234 ms gives "1.234".
    return QString::number(static_cast<double>(timer.elapsed()) / 1000.0, 'f', 3);
}

}  // namespace

TSqlForm::TSqlForm(QWidget* parent) : QWidget(parent), FUi(std::make_unique<Ui::TSqlForm>())
{
    FUi->setupUi(this);
    FRunAction = new QAction(QStringLiteral("Run"), this);
    FRunAction->setObjectName(QStringLiteral("actRun"));
    FRunAction->setToolTip(QStringLiteral("Execute"));
    FRunAction->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)});
    // F8 and F5 trigger Run only while focus is inside this form, for example in the editor.
    FRunAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(FRunAction);
    FUi->btnRun->setDefaultAction(FRunAction);
    SetUpEditor();
    ConnectControls();
    FUi->stkBottom->setCurrentWidget(FUi->memInfo);
}

TSqlForm::~TSqlForm()
{
    // With no run in progress, the connection is not claimed by this form.
    if (!FThread)
        return;
    // A form destroyed mid-run cancels and waits for the worker, then releases the connection the
    // run claimed; while FThread is set, FinishRun has not released it.
    WaitForRun();
    delete FThread;
    ReleaseConnection(FFactory->Connection());
}

void TSqlForm::SetUpEditor()
{
    QsciScintilla& editor = *FUi->memSql;
    editor.setUtf8(true);
    // A lexer with no database type, until SetConnection replaces it with the dialect's; the
    // editor is its parent.
    editor.setLexer(new TSqlLexer(QString(), &editor));
    editor.setMarginLineNumbers(0, true);
    // The margin is wide enough for five-digit line numbers.
    editor.setMarginWidth(0, QStringLiteral("00000"));
    editor.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&editor, &QWidget::customContextMenuRequested, this, &TSqlForm::ShowEditMenu);
}

void TSqlForm::ShowEditMenu(const QPoint& position)
{
    QsciScintilla& editor = *FUi->memSql;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuEdit"));
    menu.addAction(QStringLiteral("Undo"), &editor, &QsciScintilla::undo)->setEnabled(editor.isUndoAvailable());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cut"), &editor, &QsciScintilla::cut)->setEnabled(editor.hasSelectedText());
    menu.addAction(QStringLiteral("Copy"), &editor, &QsciScintilla::copy)->setEnabled(editor.hasSelectedText());
    menu.addAction(QStringLiteral("Paste"), &editor, &QsciScintilla::paste);
    menu.addSeparator();
    // A lambda is used because connecting triggered(bool checked) straight to selectAll(bool)
    // would pass false and clear the selection.
    menu.addAction(QStringLiteral("Select All"), &editor, [&editor] { editor.selectAll(); });
    menu.exec(editor.mapToGlobal(position));
}

void TSqlForm::ConnectControls()
{
    connect(FRunAction, &QAction::triggered, this, &TSqlForm::Run);
    connect(FUi->btnOpenSqlFile, &QToolButton::clicked, this, &TSqlForm::OpenSqlFile);
    connect(FUi->btnSaveSql, &QToolButton::clicked, this, &TSqlForm::SaveSql);
    connect(FUi->btnClear, &QToolButton::clicked, FUi->memSql, &QsciScintilla::clear);
    connect(FUi->btnStopExecute, &QToolButton::clicked, this, &TSqlForm::StopRun);
    connect(FUi->btnPost, &QToolButton::clicked, this, &TSqlForm::PostEdits);
    connect(FUi->grdResult, &QAbstractItemView::clicked, this, &TSqlForm::ShowCellText);
    connect(FUi->btnCancelEdits, &QToolButton::clicked, this, &TSqlForm::CancelEdits);
    connect(FUi->btnWordWrap, &QToolButton::toggled, FUi->memSql, [this](bool wrap) {
        FUi->memSql->setWrapMode(wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    });
}

void TSqlForm::SetConnection(TDBObjectFactory& factory)
{
    FFactory = &factory;
    // The helper is kept for later runs: the worker and the posting of edits both use FHelper.
    FHelper = CreateDBHelper(factory.DbType());
    FUi->memSql->setLexer(new TSqlLexer(factory.DbType(), FUi->memSql));
}

void TSqlForm::SetSql(const QString& text)
{
    FUi->memSql->setText(text);
}

QString TSqlForm::Sql() const
{
    return FUi->memSql->text();
}

bool TSqlForm::LoadFile(const QString& fileName)
{
    try {
        SetSql(ReadSqlFile(fileName));
    } catch (const Exception& e) {
        QMessageBox::warning(this, QStringLiteral("Open Sql File"), e.Message());
        return false;
    }
    return true;
}

void TSqlForm::OpenSqlFile()
{
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Open Sql File"), {}, SqlFileFilter);
    // Only a file that loaded is added to the recent list.
    if (!fileName.isEmpty() && LoadFile(fileName))
        FMruList.Add(fileName);
}

void TSqlForm::SaveSql()
{
    // An empty editor saves nothing and shows no dialog.
    if (Sql().isEmpty())
        return;
    QFileDialog dialog(this, QStringLiteral("Save Sql"), {}, SqlFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveSqlTo(dialog.selectedFiles().constFirst());
}

bool TSqlForm::SaveSqlTo(const QString& fileName)
{
    try {
        WriteSqlFile(fileName, Sql());
    } catch (const Exception& e) {
        QMessageBox::warning(this, QStringLiteral("Save Sql"), e.Message());
        return false;
    }
    FMruList.Add(fileName);
    QMessageBox::information(this, QStringLiteral("Save Sql"), QStringLiteral("Sql File \"%1\" Saved").arg(fileName));
    return true;
}

void TSqlForm::Run()
{
    // One run per form; FThread stays set until FinishRun.
    if (IsRunning()) {
        FUi->stbStatus->showMessage(QStringLiteral("The statements still run: wait for them or stop them first."));
        return;
    }
    if (!FFactory)
        return;
    if (ConnectionBusy(FFactory->Connection())) {
        FUi->stbStatus->showMessage(
            QStringLiteral("Another query window is running statements on this connection: wait for it to end."));
        return;
    }
    FUi->stbStatus->clearMessage();
    FUi->memInfo->clear();
    SetProgressLine(QStringLiteral("Executing..."));
    FUi->stkBottom->setCurrentWidget(FUi->memInfo);

    const QString selected = FUi->memSql->selectedText();
    // A selection runs on its own; with no selection the whole editor text runs.
    const std::optional<QString> text = PrepareText(selected.isEmpty() ? Sql() : selected);
    if (!text)
        return;
    auto run = std::make_unique<TRun>();
    run->Text = *text;
    run->ResultSet = IsResultSetText(run->Text);
    const std::unique_ptr<TDBHelper> helper = CreateDBHelper(FFactory->DbType());
    // A script never counts records.
    run->CountRecords = run->ResultSet && CountsRecords(run->Text, helper->CanCountRows(FFactory->Connection(), run->Text));
    StartRun(std::move(run));
}

void TSqlForm::RunModal()
{
    // Makes the form its own application-modal window, centred on the primary screen, then starts
    // the run and blocks in a local event loop until closeEvent quits it.
    setParent(nullptr, Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    hide();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Run();
    show();
    QEventLoop loop;
    // closeEvent quits this loop through FModalLoop; the pointer is cleared afterwards so that a
    // later close does not touch a finished loop.
    FModalLoop = &loop;
    loop.exec();
    FModalLoop = nullptr;
}

std::optional<QString> TSqlForm::PrepareText(const QString& selectedOrAll)
{
    TLog::Global().Debug(selectedOrAll);
    QString text;
    try {
        // Defined values are parsed from the text itself and then substituted into it; an error in
        // them stops the run with a red line in the memo.
        FDefinedValues.Parse(selectedOrAll);
        text = FDefinedValues.Substitute(selectedOrAll);
    } catch (const Exception& e) {
        RemoveProgressLine();
        AddInfoLine(e.Message(), Qt::red);
        return std::nullopt;
    }
    // The dialect tells whether single ampersands mark variables too; the same flag is used to
    // find the variables and to replace them.
    const bool singleAmpersands = CreateDBHelper(FFactory->DbType())->ScriptSubstitutesAmpersands();
    TNameValueList answers;
    // Every name found is asked for in turn; a cancelled input dialog gives an empty value.
    for (const QString& name : FindSubstitutionVariables(text, singleAmpersands))
        answers.SetValue(name, QInputDialog::getText(this, QStringLiteral("Set Value"),
                                                     QStringLiteral("Enter value for \"%1\"").arg(name)));
    return ReplaceSubstitutionVariables(text, answers, singleAmpersands);
}

void TSqlForm::StartRun(std::unique_ptr<TRun> run)
{
    // The grid's open cursor shares the connection with the worker.
    FUi->grdResult->setModel(nullptr);
    // The model is deleted only after the grid has let go of it.
    delete FModel;
    FModel = nullptr;

    FRun = std::move(run);
    // The worker's script run reads this flag, so it is reset before the thread starts.
    FStopRequested = false;
    FRun->Timer.start();
    // Claimed here and released in FinishRun or the destructor, so other windows see the
    // connection as busy meanwhile.
    ClaimConnection(FFactory->Connection());
    SetBusy(true);
    // The worker gets a plain pointer to the TRun; FRun keeps ownership until FinishRun moves it
    // out after the thread has ended.
    FThread = QThread::create([this, run = FRun.get()] { Work(*run); });
    connect(FThread, &QThread::finished, this, &TSqlForm::FinishRun);
    FThread->start();
}

void TSqlForm::Work(TRun& run)
{
    TSqlRunner runner(FFactory->Connection());
    if (!run.ResultSet) {
        // Progress goes back to the GUI thread as a queued call, because the memo belongs to the
        // GUI thread.
        run.Outcome = runner.RunScript(
            run.Text,
            [this](qint64 total) {
                QMetaObject::invokeMethod(this, [this, total] { SetProgressLine(ProgressText(total)); },
                                          Qt::QueuedConnection);
            },
            FStopRequested);
        return;
    }
    try {
        // The catalogue is asked before the select opens: a result still
        // arriving holds the session.
        run.Source = DescribeResultSource(run.Text, FFactory->Connection(), *FHelper);
    } catch (const Exception& e) {
        // A failed catalogue read still lets the select open, as read-only.
        run.Source.ReadOnlyReason = QStringLiteral("Read-only: the table's key could not be read: ") + e.Message();
    }
    try {
        run.Opened = runner.OpenResultSet(run.Text, run.CountRecords);
        // Matching uses the opened query's field names, so a source that passed the text check can
        // still turn read-only here.
        MatchResultFields(run.Source, run.Opened.Query->FieldNames());
    } catch (const Exception& e) {
        // After an open error, ShowResultSet shows only this message.
        run.OpenError = e.Message();
    }
}

void TSqlForm::FinishRun()
{
    // Closing the window may have finished the run already.
    if (!FThread)
        return;
    // wait makes sure the thread has fully ended before its object is deleted.
    FThread->wait();
    delete FThread;
    FThread = nullptr;
    ReleaseConnection(FFactory->Connection());
    SetBusy(false);
    RemoveProgressLine();
    // Moved out so that FRun is empty for the next run; the TRun is freed when this call returns.
    const std::unique_ptr<TRun> run = std::move(FRun);
    if (run->ResultSet)
        ShowResultSet(*run);
    else
        ShowScriptOutcome(*run);
}

void TSqlForm::ShowResultSet(TRun& run)
{
    if (!run.OpenError.isEmpty()) {
        AddInfoLine(run.OpenError, Qt::red);
        return;
    }
    // The model takes over the open query and the source; any earlier model was already deleted in
    // StartRun.
    FModel = new TSqlResultModel(std::move(run.Opened.Query), std::move(run.Source), this);
    FUi->grdResult->setModel(FModel);
    connect(FModel, &QAbstractItemModel::dataChanged, this, &TSqlForm::ShowEditState);
    // Rows that can no longer be read are said so, not taken for the end.
    FModel->SetFetchErrorHandler([this](const QString& message) {
        AppendInfoLine(message, Qt::red);
        FUi->stbStatus->showMessage(message);
    });
    FUi->lblEditState->setStyleSheet(QString());
    ShowEditState();
    if (FModel->canFetchMore())
        FModel->fetchMore();
    FUi->grdResult->LimitColumnWidths();
    FUi->stkBottom->setCurrentWidget(FUi->pnlResult);
    QString status;
    // A negative count means the records were not counted, and then only the time is shown.
    if (run.Opened.RecordCount >= 0)
        status = QString::number(run.Opened.RecordCount) + QStringLiteral(" record(s)  ");
    FUi->stbStatus->showMessage(status + SecondsText(run.Timer) + QStringLiteral(" second(s)"));
}

void TSqlForm::ShowEditState()
{
    const int pending = FModel ? FModel->PendingRowCount() : 0;
    FUi->btnPost->setEnabled(pending > 0);
    FUi->btnCancelEdits->setEnabled(pending > 0);
    // A red style means a posting error is on show; it stays until a new post, a cancel or a new
    // result clears the style.
    if (!FModel || !FUi->lblEditState->styleSheet().isEmpty())
        return;
    if (!FModel->Source().Editable())
        FUi->lblEditState->setText(FModel->Source().ReadOnlyReason);
    else if (pending > 0)
        FUi->lblEditState->setText(QStringLiteral("%1 changed row(s) not posted").arg(pending));
    else
        FUi->lblEditState->clear();
}

void TSqlForm::ShowCellText(const QModelIndex& index)
{
    // Only values accepted by OpensTextWindow open the text window; other clicks do nothing.
    if (!FModel || !index.isValid() || !OpensTextWindow(FModel->Value(index.row(), index.column())))
        return;
    if (!FTextView)
        FTextView = new TTextViewForm(this);
    FTextView->ShowValue(FModel->Value(index.row(), index.column()));
}

void TSqlForm::PostEdits()
{
    // Posting uses the connection from the GUI thread, so it is refused while this form's run or
    // another window's holds the connection.
    if (!FModel || IsRunning())
        return;
    if (ConnectionBusy(FFactory->Connection())) {
        FUi->stbStatus->showMessage(
            QStringLiteral("Another query window is running statements on this connection: wait for it to end."));
        return;
    }
    FUi->lblEditState->setStyleSheet(QString());
    try {
        // For each row to write, Post calls this lambda with the row's values as read and its
        // changed fields by column.
        FModel->Post([this](const std::vector<TDbValue>& readRow, const std::map<int, TDbValue>& changes) {
            UpdateResultRow(FFactory->Connection(), *FHelper, FModel->Source(), readRow, changes);
        });
    } catch (const Exception& e) {
        // The information memo keeps the message; the grid stays in view
        // with the rows still pending, the message in red above it.
        AppendInfoLine(e.Message(), Qt::red);
        // An empty red line separates this error from later output.
        AppendInfoLine(QString(), Qt::red);
        FUi->lblEditState->setStyleSheet(QStringLiteral("color: red"));
        FUi->lblEditState->setText(
            QStringLiteral("%1 (%2 changed row(s) not posted)").arg(e.Message()).arg(FModel->PendingRowCount()));
    }
    ShowEditState();
}

void TSqlForm::CancelEdits()
{
    if (!FModel)
        return;
    FUi->lblEditState->setStyleSheet(QString());
    FModel->CancelEdits();
    ShowEditState();
}

void TSqlForm::ShowScriptOutcome(const TRun& run)
{
    // A script error is followed by a blank line; the affected count is shown in every case.
    if (!run.Outcome.Error.isEmpty()) {
        AddInfoLine(run.Outcome.Error, Qt::red);
        AddInfoLine(QString(), Qt::red);
    }
    if (run.Outcome.Stopped)
        AddInfoLine(QStringLiteral("Stopped before the remaining statements."), Qt::red);
    AddInfoLine(QString::number(run.Outcome.Affected) + QStringLiteral(" Affected"), Qt::black);
    FUi->stbStatus->showMessage(SecondsText(run.Timer) + QStringLiteral(" seconds. "));
}

void TSqlForm::SetProgressLine(const QString& text)
{
    // The progress line is the memo's first line.
    QTextCursor cursor(FUi->memInfo->document());
    // On first use the line is inserted at the start, which pushes any existing text down one
    // block; later calls select the current first line and overwrite it.
    if (FHasProgressLine)
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    else if (!FUi->memInfo->document()->isEmpty())
        cursor.insertBlock();
    if (!FHasProgressLine)
        cursor.movePosition(QTextCursor::Start);
    QTextCharFormat format;
    format.setForeground(Qt::black);
    cursor.insertText(text, format);
    FHasProgressLine = true;
    // The text shows at once even while a long script goes on.
    FUi->memInfo->repaint();
}

void TSqlForm::RemoveProgressLine()
{
    if (!FHasProgressLine)
        return;
    // Removes the first block together with its line break; when it is the only block, the
    // selection runs to the end of the text instead.
    FHasProgressLine = false;
    QTextCursor cursor(FUi->memInfo->document());
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    if (!cursor.hasSelection())
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TSqlForm::AddInfoLine(const QString& text, const QColor& color)
{
    AppendInfoLine(text, color);
    FUi->stkBottom->setCurrentWidget(FUi->memInfo);
}

void TSqlForm::AppendInfoLine(const QString& text, const QColor& color)
{
    QTextCursor cursor(FUi->memInfo->document());
    cursor.movePosition(QTextCursor::End);
    // There is no leading break on an empty memo, so the first line is not blank.
    if (!FUi->memInfo->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(color);
    cursor.setBlockCharFormat(format);
    cursor.insertText(text, format);
}

void TSqlForm::SetBusy(bool busy)
{
    if (busy)
        FUi->memSql->setCursor(Qt::WaitCursor);
    else
        FUi->memSql->unsetCursor();
    // Stop is enabled only while a run holds the connection.
    FUi->btnStopExecute->setEnabled(busy);
}

void TSqlForm::closeEvent(QCloseEvent* event)
{
    // A running run is stopped and finished at once, so the connection is released and the result
    // shown before the window closes; the queued finished signal then finds FThread empty.
    WaitForRun();
    FinishRun();
    // Ends RunModal's loop when the form was shown that way.
    if (FModalLoop)
        FModalLoop->quit();
    QWidget::closeEvent(event);
}

void TSqlForm::WaitForRun()
{
    if (!FThread)
        return;
    // The stop flag is set first, so the script run starts no further statements once the current
    // one is cancelled.
    FStopRequested = true;
    // The statement running now fails whole, so nothing of it stays.
    FFactory->Connection().CancelStatement();
    FThread->wait();
}

}  // namespace quillmar::ui
