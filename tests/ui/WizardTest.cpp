/*
 * Tests how wizards are assembled and navigated: which pages the one-file wizard builds for a file
 * or a URL source, and the pages of the folder wizard. The other tests cover Back and closing, the
 * start dialog that chooses a source kind, and the URL page's own input checks. SetUp registers
 * the wizard classes before each test, and the fixture supplies the factory and session manager
 * that each wizard takes as TWizardServices. New1To1 builds a wizard without starting it, so its
 * pages stay hidden until Start.
 */
#include "engine/JsonToDBSessionObjectFactory.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"
#include "tasks/BatchFileCreator.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/SessionManager.h"
#include "ui/wizard/OpenUrlDlg.h"
#include "ui/wizard/UIClassRegistry.h"
#include "ui/wizard/Wizard1To1.h"
#include "ui/wizard/WizardNTo1.h"
#include "ui/wizard/WizardStarter.h"
#include "ui/wizard/WizardSteps.h"
#include "session/ConvertTypeOptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

using quillmar::test::S;

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterWizardClasses(); }

    TWizardServices Services() { return {*FFactory, FManager}; }

    std::unique_ptr<TConvertWizard> New1To1(const char* storeType)
    {
        auto options = TConvertTypeOptions::FromConvertType(S("JsonToTable"));
        options->SourceStoreType = QLatin1String(storeType);
        auto wizard = std::make_unique<T1To1Wizard>(std::move(options), Services());
        wizard->Build();
        return wizard;
    }

    static std::vector<QString> PageNames(const TConvertWizard& wizard)
    {
        std::vector<QString> names;
        for (const auto& page : wizard.Pages())
            names.push_back(page->objectName());
        return names;
    }

    static QPushButton& Button(const QWidget& page, const char* name)
    {
        return FindControl<QPushButton>(page, QLatin1String(name));
    }

    std::unique_ptr<TJsonToDBSessionObjectFactory> FFactory = TJsonToDBSessionObjectFactory::Create();
    const TLogonBatchFileCreator FCreator{static_cast<TDBLogonOption*>(nullptr), nullptr};
    // Declared after the creator it refers to, so the creator is built first.
    const TSessionManager FManager{FCreator};
};

TEST_F(WizardTest, TheOneFileWizardHasAUrlPageOnlyForAUrl)
{
    struct PagesCase {
        const char* StoreType;
        std::vector<QString> Pages;
        QStringList Captions;
    };
    // The URL store inserts TOpenUrlDlg first and shifts every other step by one.
    const PagesCase cases[] = {
        {"File",
         {S("TOpenJsonDlg"), S("TSetTableDlg"), S("TPreviewSummaryDlg"), S("TOutputDlg")},
         {S("Source"), S("Target"), S("Summary"), S("Convert")}},
        {"Url",
         {S("TOpenUrlDlg"), S("TOpenJsonDlg"), S("TSetTableDlg"), S("TPreviewSummaryDlg"), S("TOutputDlg")},
         {S("Url"), S("Source"), S("Target"), S("Summary"), S("Convert")}},
    };
    for (const PagesCase& c : cases) {
        SCOPED_TRACE(c.StoreType);
        const auto wizard = New1To1(c.StoreType);
        EXPECT_EQ(PageNames(*wizard), c.Pages);
        for (size_t i = 0; i < wizard->Pages().size(); ++i) {
            const TWizardDlg& page = *wizard->Pages()[i];
            // Every page carries the whole caption list, selects its own index, and takes that
            // caption as its title.
            EXPECT_EQ(page.Steps().Captions(), c.Captions);
            EXPECT_EQ(page.Steps().Selected(), static_cast<int>(i));
            EXPECT_EQ(page.windowTitle(), c.Captions.at(static_cast<int>(i)));
            // Only the first page has no Back.
            EXPECT_EQ(Button(page, "btnBack").isHidden(), i == 0);
        }
        // Start shows only the first page.
        wizard->Start();
        EXPECT_TRUE(wizard->Pages().front()->isVisible());
        EXPECT_FALSE(wizard->Pages()[1]->isVisible());
    }
}

TEST_F(WizardTest, TheFolderWizardConfiguresTheFirstFileOnItsSecondPage)
{
    auto wizard = std::make_unique<TNTo1Wizard>(TConvertTypeOptions::FromConvertType(S("JsonSetToTable")), Services());
    wizard->Build();
    const std::vector<QString> expected = {S("TOpenFolderDlg"), S("TOpenJsonDlg"), S("TSetTableDlg"),
                                           S("TPreviewSummaryDlg"), S("TOutputAllDlg")};
    EXPECT_EQ(PageNames(*wizard), expected);
    EXPECT_EQ(wizard->Pages()[1]->Steps().Comments().at(1), S("Config Source"));
    EXPECT_EQ(FindControl<QComboBox>(wizard->FolderPage(), S("cbbFilter")).currentText(), S("*.json"));
}

TEST_F(WizardTest, BackShowsThePageBeforeAndClosingAnyPageEndsTheWizard)
{
    // Runs once for each of the five pages, so every page gets to be the one closed.
    for (size_t closed = 0; closed < 5; ++closed) {
        SCOPED_TRACE(closed);
        const auto wizard = New1To1("Url");
        const auto& pages = wizard->Pages();
        wizard->Start();
        // Walk forward by hand (the pages' own checks are tested elsewhere),
        // then back once.
        pages[0]->hide();
        pages[1]->show();
        Button(*pages[1], "btnBack").click();
        EXPECT_TRUE(pages[0]->isVisible());
        EXPECT_FALSE(pages[1]->isVisible());

        // Rejecting any page ends the wizard and hides all of its pages.
        pages[closed]->reject();
        EXPECT_TRUE(wizard->Ended());
        for (const auto& page : pages)
            EXPECT_FALSE(page->isVisible()) << page->objectName().toStdString();
    }
}

TEST_F(WizardTest, CancellingSelectConvertTypeStartsNoWizard)
{
    const test::TModalWatcher close([](QWidget& dialog) { dialog.close(); });
    // Closing the choice dialog makes the starter return null instead of a wizard.
    EXPECT_EQ(NewImport1To1Wizard(Services(), nullptr), nullptr);
    EXPECT_TRUE(close.Acted());

    std::unique_ptr<TConvertWizard> chosen;
    // Choosing Url and OK yields a wizard whose first page is the URL page.
    const test::TModalWatcher chooseUrl([](QWidget& dialog) {
        FindControl<QAbstractButton>(dialog, S("rbUrl")).click();
        FindControl<QDialogButtonBox>(dialog, S("btnsOk")).button(QDialogButtonBox::Ok)->click();
    });
    chosen = NewImport1To1Wizard(Services(), nullptr);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Pages().front()->objectName(), S("TOpenUrlDlg"));
}

TEST_F(WizardTest, TheUrlPageChecksItsTextsAndTheFileBeforeNext)
{
    const test::TempDir dir;
    const QString missing = dir.Path() + S("/missing.json");
    struct CheckCase {
        QString Url;
        QString SaveTo;
        QString Message;
        const char* Focused;
    };
    // Blank text counts as empty, whether two spaces or one; the third case has both texts but no
    // file on disk.
    const CheckCase cases[] = {
        {S("  "), S("a.json"), S("Please enter URL."), "edtUrl"},
        {S("https://example.com/orders.json"), S(" "), S("Please enter \"Save To\" filename."), "edtSaveToFileName"},
        {S("https://example.com/orders.json"), missing, S("File ") + missing + S(" not exists."), "edtSaveToFileName"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        TOpenUrlDlg page(S("Json"));
        page.show();
        FindControl<QLineEdit>(page, S("edtUrl")).setText(c.Url);
        FindControl<QLineEdit>(page, S("edtSaveToFileName")).setText(c.SaveTo);
        QString message;
        const test::TModalWatcher box([&](QWidget& modal) { message = test::TakeMessageBoxText(modal); });
        EXPECT_FALSE(page.CheckNext());
        EXPECT_EQ(message, c.Message);
        // Each failed check focuses the edit it names.
        EXPECT_EQ(page.focusWidget(), &FindControl<QLineEdit>(page, QLatin1String(c.Focused)));
    }
}

TEST_F(WizardTest, TheUrlProposesAFileInTheProgramsDataFolder)
{
    TOpenUrlDlg page(S("Json"));
    FindControl<QLineEdit>(page, S("edtUrl")).setText(S("https://example.com/data/orders.txt?page=2"));
    const QString proposed = FindControl<QLineEdit>(page, S("edtSaveToFileName")).text();
    // The proposed name keeps the base name of the URL path, drops the query, takes the page's
    // json extension, and lies in the program's data folder.
    EXPECT_TRUE(proposed.endsWith(S("/Quillmar/orders.json"))) << proposed.toStdString();
}

}  // namespace
