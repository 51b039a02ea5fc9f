/*
 * Builds the start dialog: four links and two recent-file menus each end it through Choose, which
 * records the pick and accepts, while Close rejects and leaves the choice None. The "do not show"
 * box writes the registry the moment it is toggled, not when the dialog closes.
 */
#include "ui/StartTaskDlg.h"

#include "ui_StartTaskDlg.h"

#include "foundation/UserRegistry.h"
#include "ui/StartOptions.h"

#include <QDir>
#include <QMenu>

namespace quillmar::ui {

TStartTaskDlg::TStartTaskDlg(QWidget* parent) : QDialog(parent), FUi(std::make_unique<Ui::TStartTaskDlg>())
{
    FUi->setupUi(this);
    FUi->chkNotShowOnStart->setChecked(!ShowStartDialogOnStart());
    // The slot is a free function, so the box's state reaches the registry with no dialog member
    // involved.
    connect(FUi->chkNotShowOnStart, &QCheckBox::toggled, this, &SetNotShowOnStart);
    connect(FUi->lnkWizard1To1, &QPushButton::clicked, this, [this] { Choose(TStartChoice::Wizard1To1); });
    connect(FUi->lnkWizardNTo1, &QPushButton::clicked, this, [this] { Choose(TStartChoice::WizardNTo1); });
    connect(FUi->lnkSession1To1, &QPushButton::clicked, this, [this] { Choose(TStartChoice::Session1To1); });
    connect(FUi->lnkSessionNTo1, &QPushButton::clicked, this, [this] { Choose(TStartChoice::SessionNTo1); });
    connect(FUi->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    FillRecentMenu(*FUi->btnRecent1To1, RecentSessions1To1Key, TStartChoice::Session1To1);
    FillRecentMenu(*FUi->btnRecentNTo1, RecentSessionsNTo1Key, TStartChoice::SessionNTo1);
}

TStartTaskDlg::~TStartTaskDlg() = default;

void TStartTaskDlg::Choose(TStartChoice choice, const QString& recentFile)
{
    FChoice = choice;
    FRecentFile = recentFile;
    accept();
}

void TStartTaskDlg::FillRecentMenu(QToolButton& button, const QString& listKey, TStartChoice choice)
{
    // Parented to the button, so the menu is freed along with it.
    auto* menu = new QMenu(&button);
    for (const QString& file : TMruList(listKey).Items())
        menu->addAction(QDir::toNativeSeparators(file), this, [this, choice, file] { Choose(choice, file); });
    button.setMenu(menu);
    // An empty recent list leaves the button disabled instead of offering an empty menu.
    button.setEnabled(!menu->isEmpty());
}

}  // namespace quillmar::ui
