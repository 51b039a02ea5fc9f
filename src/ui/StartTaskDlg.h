#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TStartTaskDlg;
}

class QToolButton;

namespace quillmar::ui {

// What the user picked in the start dialog.
enum class TStartChoice { None, Wizard1To1, WizardNTo1, Session1To1, SessionNTo1 };

// The start dialog: the two wizards, the two kinds of saved sessions with
// their recent files, and "Do not show on start", stored at once.
class TStartTaskDlg : public QDialog {
public:
    explicit TStartTaskDlg(QWidget* parent = nullptr);
    ~TStartTaskDlg() override;

    TStartChoice Choice() const { return FChoice; }
    // The recent session file picked, or empty when a link was.
    const QString& RecentFile() const { return FRecentFile; }

private:
    void Choose(TStartChoice choice, const QString& recentFile = {});
    void FillRecentMenu(QToolButton& button, const QString& listKey, TStartChoice choice);

    std::unique_ptr<Ui::TStartTaskDlg> FUi;
    TStartChoice FChoice = TStartChoice::None;
    QString FRecentFile;
};

}  // namespace quillmar::ui
