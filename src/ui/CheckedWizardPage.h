#pragma once

#include <QWizardPage>

#include <functional>

namespace quillmar::ui {

// A wizard page whose Next follows a rule the wizard gives it.
class TCheckedWizardPage : public QWizardPage {
public:
    using QWizardPage::QWizardPage;

    void SetCompleteRule(std::function<bool()> rule) { FRule = std::move(rule); }
    // Tells the wizard to ask the rule again.
    void Recheck() { Q_EMIT completeChanged(); }
    bool isComplete() const override { return FRule ? FRule() : true; }

private:
    std::function<bool()> FRule;
};

}  // namespace quillmar::ui
