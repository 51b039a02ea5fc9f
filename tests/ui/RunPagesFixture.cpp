/*
 * Helpers for the run-page tests: JSON record text, run logs without stamps, watchers that answer
 * modal dialogs from a timer, and the fixture's steps. The fixture creates ORDERS, installs the
 * global destination factory, writes session files and loads them into a built wizard. SetUp must
 * run before Open and Session. TearDown destroys the wizard before clearing the global
 * destination, so no page outlives the factory it was given.
 */
#include "ui/RunPagesFixture.h"

#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "ui/ModalWatcher.h"
#include "ui/source/JsonSourceController.h"
#include "ui/source/JsonSourceView.h"
#include "ui/wizard/SourceSetControllers.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>

namespace quillmar::test {

// One JSON object per line; for example Records(1, 2, {2}, "a") gives {"id": 1, "name": "n1a"} and
// then {"id": 2, "name": null}.
QByteArray Records(int first, int last, const QList<int>& nameless, const QString& tag)
{
    QByteArray text;
    for (int i = first; i <= last; ++i)
        text += nameless.contains(i) ? QStringLiteral("{\"id\": %1, \"name\": null}\n").arg(i).toUtf8()
                                     : QStringLiteral("{\"id\": %1, \"name\": \"n%1%2\"}\n").arg(i).arg(tag).toUtf8();
    return text;
}

QString LogWithoutStamps(const QByteArray& log)
{
    // Matches a bracketed stamp of four-digit year, month, day, hours, minutes, seconds and
    // three-digit milliseconds at a line start. MultilineOption lets ^ match after every newline,
    // and the static builds the pattern only once.
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\\] "),
                                          QRegularExpression::MultilineOption);
    // CR LF is turned into LF first, so every stamp sits after a plain LF; trimmed then drops the
    // final newline.
    return QString::fromUtf8(log).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).remove(stamp).trimmed();
}

TDialogWatcher::TDialogWatcher(std::function<void(QDialog&)> act) : FAct(std::move(act))
{
    // The timer keeps firing while a modal dialog runs its own event loop, so polling every 5 ms
    // catches dialogs that appear in the middle of a blocking call.
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Wizard pages are modal too and are skipped. FActed makes the watcher act at most once.
        if (!dialog || dynamic_cast<ui::TWizardDlg*>(dialog) || FActed)
            return;
        // The flag is set and the timer stopped before FAct runs, so a nested event loop inside
        // the action cannot act on the same dialog again.
        FActed = true;
        FTimer.stop();
        FAct(*dialog);
    });
    FTimer.start();
}

TBoxText::TBoxText(QString& text)
    : TDialogWatcher([&text](QDialog& dialog) {
          auto* box = qobject_cast<QMessageBox*>(&dialog);
          // A dialog that is not a message box records a marker with its object name instead of
          // text; it is closed either way.
          text = box ? box->text() : QStringLiteral("<not a message box: ") + dialog.objectName() + QLatin1Char('>');
          dialog.done(QMessageBox::Ok);
      })
{}

void RunPagesFixture::SetUp()
{
    connection = NewConnection();
    ASSERT_TRUE(connection);
    TDbScript(*connection).Execute(
        QStringLiteral("create table ORDERS (ID integer primary key, NAME varchar(30) not null)"));
    destination = std::make_unique<TDBConvertObjectFactory>(DbType(), *connection);
    // The destination factory is registered globally; TearDown sets it back to null.
    TDBConvertObjectFactory::SetDestination(destination.get());
}

void RunPagesFixture::TearDown()
{
    // The wizard goes first, while the destination it may still use is registered.
    wizard.reset();
    TDBConvertObjectFactory::SetDestination(nullptr);
}

QString RunPagesFixture::Session(const QString& name, const QByteArray& sourceKeys, const QByteArray& extraKeys)
{
    // A name ending in .jin writes a folder-set session (JsonSetToTable); any other name writes a
    // single-file session.
    const bool set = name.endsWith(QStringLiteral(".jin"));
    QByteArray text = "[Load]\r\nConvertType=";
    text += set ? "JsonSetToTable\r\nSourceType=JsonSet\r\n" : "JsonToTable\r\nSourceType=Json\r\n";
    text += "DestType=Table\r\nSourceStoreType=File\r\n" + sourceKeys;
    text += "MapColumns=1\r\nColumns=1|2\r\nSelectedColumnNames=id|name\r\n";
    text += "DestTable=ORDERS\r\nDestFields=ID***|NAME***\r\nErrorsToAllow=0\r\n";
    // The run log goes into the temporary folder, next to the session.
    text += "LogFile=" + dir.FilePath(QStringLiteral("run.log")).toUtf8() + "\r\n";
    // A test's own keys (rows, load type) are ones the text above leaves out.
    return dir.WriteFile(name, text + extraKeys);
}

QString RunPagesFixture::FileSession(const QByteArray& records, const QByteArray& extraKeys)
{
    source = dir.WriteFile(QStringLiteral("orders.json"), records);
    return Session(QStringLiteral("orders.jif"), "SourceFile=" + source.toUtf8() + "\r\n", extraKeys);
}

void RunPagesFixture::Loaded(const QString& sessionFile)
{
    // An empty name leaves the wizard with the options it was built with.
    if (!sessionFile.isEmpty())
        wizard->Configuration().LoadSession(sessionFile);
    // The source page reads the file off the window's thread; a run starts
    // after that, as a person gets to Run after looking at the file.
    if (auto* sourcePage = dynamic_cast<ui::TJsonSourceController*>(
            wizard->Configuration().SourceSetController().ItemSourceController())) {
        EXPECT_TRUE(WaitUntil([&] { return !sourcePage->JsonView().IsReading(); }));
    }
    // No application object in the tests: the run checks no connection
    // unless a test gives one.
    Execute().SetConnectionChecks({});
}

void RunPagesFixture::RunFromSummary()
{
    SummaryPage().show();
    // Next on the summary page starts the run.
    ui::FindControl<QPushButton>(SummaryPage(), QStringLiteral("btnNext")).click();
}

QStringList RunPagesFixture::Rows(const QString& sql) const
{
    auto query = connection->CreateQuery();
    query->SetSQL(sql);
    QStringList rows;
    // Each row joins columns 0 and 1 with '|', for example "1|n1", so the query must select at
    // least two columns.
    for (query->Open(); !query->Eof(); query->Next())
        rows << query->Value(0).AsString() + QLatin1Char('|') + query->Value(1).AsString();
    return rows;
}

}  // namespace quillmar::test
