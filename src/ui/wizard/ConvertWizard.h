#pragma once

#include <QStringList>

#include <memory>
#include <vector>

class QEventLoop;

namespace quillmar {
class TConvertSession;
class TConvertSessionObjectFactory;
class TConvertTypeOptions;
class TDBObjectFactory;
}  // namespace quillmar

namespace quillmar::ui {

class TConvertDlg;
class TConvertSessionViewConfiguration;
class TConvertUIPackage;
class TSessionManager;
class TSummaryDlg;
class TWizardDlg;

// What a wizard needs of the application.
struct TWizardServices {
    TConvertSessionObjectFactory& Factory;
    const TSessionManager& SessionManager;
    // The database the import writes into; not owned. Without one (or
    // while it is not connected) the destination page has no tables.
    TDBObjectFactory* Target = nullptr;
};

// A wizard over one session: its pages, shown one at a time, the session
// they edit, and the packages and controllers between them. Construction
// takes two steps (the object, then Build) because the page set is the
// subclass's.
class TConvertWizard {
public:
    TConvertWizard(const TConvertWizard&) = delete;
    TConvertWizard& operator=(const TConvertWizard&) = delete;
    virtual ~TConvertWizard();

    // Creates the pages, the session, the packages and the controllers.
    void Build();
    // Shows the first page; the rest of the application is blocked until
    // the wizard ends.
    void ShowModalWizard();
    // Loads a session file into every page, then shows the wizard.
    void OpenSession(const QString& fileName);

    // The first page shown without waiting for the end (ShowModalWizard
    // waits); for the modal loop and for tests driving the pages.
    void Start();
    bool Ended() const { return FEnded; }
    const std::vector<std::unique_ptr<TWizardDlg>>& Pages() const { return FPages; }
    TConvertSession& Session() const { return *FSession; }
    TConvertSessionViewConfiguration& Configuration() const { return *FConfiguration; }

protected:
    TConvertWizard(std::unique_ptr<TConvertTypeOptions> options, TWizardServices services);

    virtual void CreateSourcePages() = 0;
    virtual void CreateExtraPages() {}
    // "name=comment", one entry per page in page order.
    virtual void FillSteps(QStringList& steps) = 0;
    virtual void BindPackages() = 0;
    virtual void PrepareSession() {}
    virtual void BeforeBind() {}
    virtual void DestinationNext(TWizardDlg& page);
    // Base: the summary page with the session's description.
    virtual void ShowLoadedSession();

    TWizardDlg& AddPage(std::unique_ptr<TWizardDlg> page);
    // One page in place of another.
    void ShowPage(TWizardDlg& show, TWizardDlg& hide);
    // Shows a page and waits for the wizard to end.
    void ShowModal(TWizardDlg& page);
    TWizardDlg& DestinationPage() const { return *FDestPage; }
    TSummaryDlg& SummaryPage() const { return *FSummaryPage; }
    TConvertTypeOptions& ConvertTypeOptions() const { return *FOptions; }
    TConvertUIPackage& UIPackage() const { return *FUIPackage; }
    TWizardServices& Services() { return FServices; }

private:
    void GoBack(TWizardDlg& page);
    void CloseAll(TWizardDlg& page);
    void RunFromSummary(TWizardDlg& page);
    void BindRunPages();
    // Saves the pages into the session and runs it on the run page.
    void Run();
    void WireEvents();
    // Both wizards choose the destination on the same kind of page.
    void BindDestinationPackages();

    std::unique_ptr<TConvertTypeOptions> FOptions;
    TWizardServices FServices;
    // Declared first: the pages go last, after everything bound to them.
    std::vector<std::unique_ptr<TWizardDlg>> FPages;
    TWizardDlg* FDestPage = nullptr;
    TSummaryDlg* FSummaryPage = nullptr;
    TConvertDlg* FConvertPage = nullptr;
    std::unique_ptr<TConvertUIPackage> FUIPackage;
    std::unique_ptr<TConvertSession> FSession;
    std::unique_ptr<TConvertSessionViewConfiguration> FConfiguration;
    QStringList FSteps;
    bool FClosing = false;
    bool FEnded = false;
    QEventLoop* FModalLoop = nullptr;
};

}  // namespace quillmar::ui
