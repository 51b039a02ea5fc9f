/*
 * Tests the wizard controller framework through small test types: options holding one string, a
 * package that binds a named edit, a view that watches the edit, and a controller that copies
 * between the options and the edit. TGroupController nests text controllers to show how load, save
 * and validate travel through a tree of controllers, and TErrorLines captures error logging. Each
 * test gives options to a controller with SetOptions, then calls Init with a package before
 * loading, saving or validating, because InitUI reads the edit from the package.
 */
#include "foundation/Logger.h"
#include "session/DataConvertModel.h"
#include "support/ExceptionMessage.h"
#include "support/Utf8Text.h"
#include "ui/FindControl.h"
#include "ui/wizard/DataConvertController.h"
#include "ui/wizard/UIPackage.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

using quillmar::test::S;

// Options of one text value; counts the calls of its change hook.
class TTextOptions : public TDataConvertModel {
public:
    // Persistence does nothing and Equals always answers false; these tests need none of it.
    void SaveToFile(const QString& /*fileName*/, const QString& /*sectionName*/) const override {}
    void LoadFromFile(const QString& /*fileName*/, const QString& /*sectionName*/) override {}
    bool Equals(const TDataConvertModel& /*other*/) const override { return false; }
    // Counts calls; the tests show it runs after an edit is saved with a change listener set,
    // never on load and never without a listener.
    void AfterLoad() override { ++HookCalls; }

    QString Text;
    int HookCalls = 0;
};

class TTextPackage : public TPartUIPackage {
public:
    explicit TTextPackage(QString editName = S("edtText")) : FEditName(std::move(editName)) {}
    // Throws when the form has no child of that name, as the Init test checks.
    void BindToForm(QWidget& form) override { Edit = &FindControl<QLineEdit>(form, FEditName); }
    QLineEdit* Edit = nullptr;

private:
    QString FEditName;
};

class TTextView : public TDataConvertView {
public:
    // Hooking textChanged routes each edit into the controller's change handling.
    explicit TTextView(QLineEdit& edit) : Edit(edit) { HookChange(edit, &QLineEdit::textChanged); }
    bool CheckInput() override
    {
        ++Checks;
        // Counts checks so tests can see which views Validate reached; the input is valid when the
        // edit is not empty.
        return !Edit.text().isEmpty();
    }
    QLineEdit& Edit;
    int Checks = 0;
};

// Shows its options' text in the edit of its package.
class TTextController : public TDataConvertController {
public:
    // The cast relies on InitUI having set a TTextView.
    TTextView& TextView() const { return static_cast<TTextView&>(*View()); }
    std::vector<QString>* Trace = nullptr;
    bool FailLoad = false;

protected:
    // PackageAs throws a cast error naming both types when the package passed to Init is not a
    // TTextPackage.
    void InitUI() override { SetView(std::make_unique<TTextView>(*PackageAs<TTextPackage>().Edit)); }
    void DoLoadSessionOptions() override
    {
        Record(S("load "));
        // The step is recorded first and the throw follows, so a failing load still appears in the
        // trace.
        if (FailLoad)
            throw Exception(S("the file is gone"));
        // Pausing view events while the text is set keeps a load from raising a change, which the
        // first test checks.
        const TViewEventsPause pause(View());
        TextView().Edit.setText(OptionsAs<TTextOptions>().Text);
    }
    void DoSaveSessionOptions() override
    {
        Record(S("save "));
        OptionsAs<TTextOptions>().Text = TextView().Edit.text();
    }
    void Record(const QString& step)
    {
        if (Trace)
            Trace->push_back(step + TextView().Edit.objectName());
    }
};

// A controller over several text controllers, one per edit.
class TGroupController : public TDataConvertController {
public:
    // Each added controller gets its own options; the group owns it and returns a reference to it.
    TTextController& Add(TTextOptions& options)
    {
        auto controller = std::make_unique<TTextController>();
        controller->SetOptions(options);
        return static_cast<TTextController&>(AddSubController(std::move(controller)));
    }
    std::vector<TTextPackage*> Packages;
    bool CheckResult = true;

protected:
    // Pairs sub-controllers with Packages by index, so Packages needs an entry for every
    // sub-controller before Init.
    void InitUIForSubControllers() override
    {
        for (size_t i = 0; i < SubControllers().size(); ++i)
            SubControllers()[i]->Init(*Packages[i]);
    }
    bool CheckOptions() override { return CheckResult; }
};

// A controller that has sub-controllers but leaves them without packages.
class TCarelessController : public TDataConvertController {
public:
    // Does not override InitUIForSubControllers, so Init with a sub-controller raises the "Should
    // inherited" error.
    TCarelessController() { AddSubController(std::make_unique<TDataConvertController>()); }
};

// A form holding one edit per name.
class TTextForm {
public:
    // Each edit is named and placed before its package binds, since BindToForm looks the name up
    // in the form.
    explicit TTextForm(const QStringList& names)
    {
        Form.setObjectName(S("TTestForm"));
        auto* layout = new QVBoxLayout(&Form);
        for (const QString& name : names) {
            auto* edit = new QLineEdit(&Form);
            edit->setObjectName(name);
            layout->addWidget(edit);
            Packages.push_back(std::make_unique<TTextPackage>(name));
            Packages.back()->BindToForm(Form);
        }
    }
    QWidget Form;
    std::vector<std::unique_ptr<TTextPackage>> Packages;
};

// Collects the error lines of the "Global" logger while it lives.
class TErrorLines {
public:
    TErrorLines()
    {
        // Only error lines are collected, and only between construction and destruction.
        FAppender.SetLevel(TLogLevel::Error);
        TLog::Global().AddAppender(FAppender);
    }
    ~TErrorLines() { TLog::Global().RemoveAppender(FAppender); }
    const QStringList& Lines() const { return FAppender.Lines(); }

private:
    TMemoryLogAppender FAppender;
};

TEST(WizardFrameworkTest, LoadingOptionsRaisesNoChangeButAnEditSavesAndNotifies)
{
    TTextForm form({S("edtText")});
    TTextOptions options;
    options.Text = S("orders.json");
    TTextController controller;
    controller.SetOptions(options);
    controller.Init(*form.Packages[0]);
    std::vector<QObject*> senders;
    controller.SetOnChange([&](QObject* sender) { senders.push_back(sender); });

    // Loading fills the edit but raises no change and no hook call.
    controller.LoadSessionOptions();
    EXPECT_EQ(controller.TextView().Edit.text(), S("orders.json"));
    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(options.HookCalls, 0);

    // A user edit saves into the options, reports the edit as sender, and calls the hook once.
    controller.TextView().Edit.setText(S("items.json"));
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], &controller.TextView().Edit);
    EXPECT_EQ(options.Text, S("items.json"));
    EXPECT_EQ(options.HookCalls, 1);
}

TEST(WizardFrameworkTest, ChangedWithoutListenerLeavesTheOptionsAlone)
{
    TTextForm form({S("edtText")});
    TTextOptions options;
    TTextController controller;
    controller.SetOptions(options);
    controller.Init(*form.Packages[0]);

    controller.TextView().Edit.setText(S("a.json"));
    // Without a listener, SaveAndNotify still saves but calls no hook.
    controller.SaveAndNotify();
    EXPECT_EQ(options.Text, S("a.json"));  // saved all the same
    EXPECT_EQ(options.HookCalls, 0);
}

TEST(WizardFrameworkTest, LoadGoesParentFirstAndSaveChildrenFirst)
{
    TTextForm form({S("edtFirst"), S("edtSecond")});
    TTextOptions first;
    TTextOptions second;
    TGroupController group;
    std::vector<QString> trace;
    group.Add(first).Trace = &trace;
    group.Add(second).Trace = &trace;
    group.Packages = {form.Packages[0].get(), form.Packages[1].get()};
    group.Init(*form.Packages[0]);

    group.LoadSessionOptions();
    group.SaveSessionOptions();
    // Both load and save visit the children in the order they were added.
    const std::vector<QString> expected = {S("load edtFirst"), S("load edtSecond"), S("save edtFirst"),
                                           S("save edtSecond")};
    EXPECT_EQ(trace, expected);
}

TEST(WizardFrameworkTest, ValidateStopsAtTheFirstFailure)
{
    struct ValidateCase {
        const char* Name;
        bool GroupCheck;
        QString FirstText;
        bool Expected;
        int FirstChecks;
        int SecondChecks;
    };
    // The group checks its own options before its children: a false CheckResult reaches neither
    // view, and an empty first edit stops before the second.
    const ValidateCase cases[] = {
        {"all pass", true, S("a.json"), true, 1, 1},
        {"first child fails", true, QString(), false, 1, 0},
        {"own options fail", false, S("a.json"), false, 0, 0},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextForm form({S("edtFirst"), S("edtSecond")});
        TTextOptions first;
        TTextOptions second;
        TGroupController group;
        TTextController& firstController = group.Add(first);
        TTextController& secondController = group.Add(second);
        group.Packages = {form.Packages[0].get(), form.Packages[1].get()};
        group.Init(*form.Packages[0]);
        group.CheckResult = c.GroupCheck;
        firstController.TextView().Edit.setText(c.FirstText);
        secondController.TextView().Edit.setText(S("b.json"));

        EXPECT_EQ(group.Validate(), c.Expected);
        EXPECT_EQ(firstController.TextView().Checks, c.FirstChecks);
        EXPECT_EQ(secondController.TextView().Checks, c.SecondChecks);
    }
}

TEST(WizardFrameworkTest, InitReportsMissingControlsWrongPackagesAndUnplacedSubControllers)
{
    QWidget form;
    form.setObjectName(S("TOpenJsonDlg"));
    TTextPackage package;
    EXPECT_EQ(test::MessageOf([&] { package.BindToForm(form); }), S("Can not find 'edtText' in 'TOpenJsonDlg'"));

    TPartUIPackage bare;
    TTextOptions options;
    TTextController controller;
    controller.SetOptions(options);
    // A bare TPartUIPackage fails the PackageAs cast inside Init.
    EXPECT_EQ(test::MessageOf([&] { controller.Init(bare); }),
              S("Cast Error: TPartUIPackage to TTextPackage, Real type: TPartUIPackage"));

    TCarelessController careless;
    EXPECT_EQ(test::MessageOf([&] { careless.Init(bare); }),
              S("Should inherited InitUIForSubControllers for TCarelessController"));
}

TEST(WizardFrameworkTest, ANestedLoadFailureIsLoggedOncePerLevel)
{
    TTextForm form({S("edtFirst"), S("edtSecond")});
    TTextOptions first;
    TTextOptions second;
    TGroupController group;
    group.Add(first);
    group.Add(second).FailLoad = true;
    group.Packages = {form.Packages[0].get(), form.Packages[1].get()};
    group.Init(*form.Packages[0]);

    const TErrorLines errors;
    // The child logs its own failure, then the group logs once with its own message and throws
    // that message: two lines, innermost first.
    EXPECT_EQ(test::MessageOf([&] { group.LoadSessionOptions(); }), S("Can not load session"));
    ASSERT_EQ(errors.Lines().size(), 2);
    EXPECT_TRUE(errors.Lines()[0].endsWith(S("Class: TTextController.LoadSessionOptions, the file is gone")))
        << errors.Lines()[0].toStdString();
    EXPECT_TRUE(errors.Lines()[1].endsWith(S("Class: TGroupController.LoadSessionOptions, Can not load session")))
        << errors.Lines()[1].toStdString();
}

}  // namespace
