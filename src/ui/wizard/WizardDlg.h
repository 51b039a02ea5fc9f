#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TWizardDlg;
}

namespace quillmar::ui {

class TWizardSteps;

// The frame of every wizard page: the step image on the left, the page's
// own form in the work area, and Back, Next and Cancel. Cancel, Esc and the
// window's close button all end in OnPageClose.
class TWizardDlg : public QDialog {
public:
    using TPageEvent = std::function<void(TWizardDlg& page)>;

    ~TWizardDlg() override;

    // steps: "name=comment" entries; the page's caption becomes the name of
    // entry `index`, which the step image highlights.
    void SetSteps(const QStringList& steps, int index);
    void HideBack();
    const TWizardSteps& Steps() const;

    TPageEvent OnBack;
    TPageEvent OnNext;
    TPageEvent OnPageClose;

    void done(int result) override;

protected:
    explicit TWizardDlg(QWidget* parent);
    TWizardDlg(QWidget& pageForm, QWidget* parent);
    // The page's form goes into the work area; the page takes its name.
    void SetPageForm(QWidget& pageForm);
    // Back and Next; off while the page's own work runs. Cancel stays on.
    void SetMovingEnabled(bool enabled);

private:
    std::unique_ptr<Ui::TWizardDlg> FUi;
};

// A new page form of a Designer class, for the frame's constructor.
template <typename Form>
QWidget& NewPageForm()
{
    auto* form = new QWidget;
    Form().setupUi(form);
    return *form;
}

}  // namespace quillmar::ui
