/*
 * Builds the frame shared by all wizard pages. The page's own form goes into the frame's work
 * area, and Back and Next forward to the OnBack and OnNext callbacks. The step list shows the
 * wizard's steps. Every way of closing passes through done, which then fires OnPageClose.
 */
#include "ui/wizard/WizardDlg.h"

#include "ui/wizard/WizardSteps.h"
#include "ui_WizardDlg.h"

namespace quillmar::ui {

TWizardDlg::TWizardDlg(QWidget& pageForm, QWidget* parent) : TWizardDlg(parent)
{
    // The delegating constructor has already run setupUi, so pnlWork and its layout exist when the
    // form is added.
    SetPageForm(pageForm);
}

void TWizardDlg::SetPageForm(QWidget& pageForm)
{
    setObjectName(pageForm.objectName());
    // addWidget reparents the form into pnlWork, so the frame's widget tree owns the
    // heap-allocated form from NewPageForm.
    FUi->pnlWork->layout()->addWidget(&pageForm);
}

TWizardDlg::TWizardDlg(QWidget* parent) : QDialog(parent), FUi(std::make_unique<Ui::TWizardDlg>())
{
    FUi->setupUi(this);
    // While a callback is unset, its button does nothing.
    connect(FUi->btnBack, &QPushButton::clicked, this, [this] {
        if (OnBack)
            OnBack(*this);
    });
    connect(FUi->btnNext, &QPushButton::clicked, this, [this] {
        if (OnNext)
            OnNext(*this);
    });
    // Cancel goes through reject and therefore through done, so it also fires OnPageClose.
    connect(FUi->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TWizardDlg::~TWizardDlg() = default;

void TWizardDlg::SetSteps(const QStringList& steps, int index)
{
    FUi->lstSteps->Clear();
    for (const QString& step : steps)
        FUi->lstSteps->AddItem(step.section(QLatin1Char('='), 0, 0), step.section(QLatin1Char('='), 1));
    FUi->lstSteps->Select(index);
    setWindowTitle(FUi->lstSteps->Captions().value(index));
}

void TWizardDlg::HideBack()
{
    FUi->btnBack->setVisible(false);
}

void TWizardDlg::SetMovingEnabled(bool enabled)
{
    FUi->btnBack->setEnabled(enabled);
    FUi->btnNext->setEnabled(enabled);
}

const TWizardSteps& TWizardDlg::Steps() const
{
    return *FUi->lstSteps;
}

void TWizardDlg::done(int result)
{
    // The dialog closes and records its result first; OnPageClose then sees the page already
    // closed.
    QDialog::done(result);
    if (OnPageClose)
        OnPageClose(*this);
}

}  // namespace quillmar::ui
