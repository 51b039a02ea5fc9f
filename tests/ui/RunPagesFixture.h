#pragma once

#include "access/DbConnection.h"
#include "dbwrite/ConvertObjectFactory.h"
#include "engine/JsonToDBSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "tasks/BatchFileCreator.h"
#include "ui/FindControl.h"
#include "ui/SessionManager.h"
#include "ui/run/ExecuteControllers.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/ConvertWizard.h"
#include "ui/wizard/WizardDlg.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillmar::test {

// Records {"id": i, "name": "n<i>"} for i in [first, last]; the ids in
// `nameless` have a null name, which the table refuses. `tag` follows the
// name when set.
QByteArray Records(int first, int last, const QList<int>& nameless = {}, const QString& tag = {});

// The lines of a run log without their time stamps, CR LF as LF.
QString LogWithoutStamps(const QByteArray& log);

// Acts on the next dialog that is not a wizard page (a message box, the
// error report), while the pages, which are modal too, come and go.
class TDialogWatcher {
public:
    explicit TDialogWatcher(std::function<void(QDialog&)> act);
    bool Acted() const { return FActed; }

private:
    std::function<void(QDialog&)> FAct;
    QTimer FTimer;
    bool FActed = false;
};

// Takes the text of the next message box and closes it.
class TBoxText : public TDialogWatcher {
public:
    explicit TBoxText(QString& text);
};

// The summary and run pages of a wizard over a real table ORDERS (ID the
// key, NAME not null) of the database the subclass connects to, with
// sessions written as files and loaded into the pages as the main window
// opens them.
class RunPagesFixture : public ::testing::Test {
protected:
    virtual std::unique_ptr<TDbConnection> NewConnection() = 0;
    virtual QString DbType() const = 0;

    void SetUp() override;
    void TearDown() override;

    // A session file; `sourceKeys` name the source, `extraKeys` are keys
    // the rest leaves out.
    QString Session(const QString& name, const QByteArray& sourceKeys, const QByteArray& extraKeys = {});
    QString FileSession(const QByteArray& records, const QByteArray& extraKeys = {});

    template <typename Wizard>
    void Open(const char* convertType, const QString& sessionFile)
    {
        auto options = TConvertTypeOptions::FromConvertType(QLatin1String(convertType));
        options->SourceStoreType = QStringLiteral("File");
        wizard = std::make_unique<Wizard>(std::move(options), ui::TWizardServices{*factory, manager});
        wizard->Build();
        Loaded(sessionFile);
    }

    ui::TConvertSessionExecuteController& Execute() const { return wizard->Configuration().ExecuteController(); }
    ui::TWizardDlg& SummaryPage() const { return *wizard->Pages().at(wizard->Pages().size() - 2); }
    ui::TWizardDlg& RunPage() const { return *wizard->Pages().back(); }
    template <typename T>
    T& OnSummary(const char* name) const
    {
        return ui::FindControl<T>(SummaryPage(), QLatin1String(name));
    }
    template <typename T>
    T& OnRun(const char* name) const
    {
        return ui::FindControl<T>(RunPage(), QLatin1String(name));
    }

    // Next on the summary page: returns when the run has ended.
    void RunFromSummary();
    QStringList Rows(const QString& sql = QStringLiteral("select ID, NAME from ORDERS order by ID")) const;
    QString Output() const { return OnRun<QPlainTextEdit>("memOutput").toPlainText(); }

    TempDir dir;
    QString source;
    std::unique_ptr<TDbConnection> connection;
    std::unique_ptr<TDBConvertObjectFactory> destination;
    std::unique_ptr<TJsonToDBSessionObjectFactory> factory = TJsonToDBSessionObjectFactory::Create();
    const TLogonBatchFileCreator creator{static_cast<TDBLogonOption*>(nullptr), nullptr};
    const ui::TSessionManager manager{creator};
    std::unique_ptr<ui::TConvertWizard> wizard;

private:
    // Loads the session file, when there is one, into the built wizard.
    void Loaded(const QString& sessionFile);
};

}  // namespace quillmar::test
