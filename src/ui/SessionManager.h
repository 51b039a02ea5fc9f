#pragma once

class QWidget;

namespace quillmar {
class TLogonBatchFileCreator;
class TTaskSession;
}

namespace quillmar::ui {

// Saving sessions from the wizards.
class TSessionManager {
public:
    // creator: the application's, for "Save && Make Batch File".
    explicit TSessionManager(const TLogonBatchFileCreator& creator) : FBatchFileCreator(creator) {}

    // True when the session is not blank, differs from its file (or has
    // none), and the user answers Yes to "Save changed session now?".
    bool AskToSave(const TTaskSession& session, QWidget* parent) const;
    // The save dialog; OK saves the session to the chosen file. Returns
    // whether the file exists afterwards.
    // After "Save && Make Batch File" the batch file dialog follows, with
    // the names proposed from the saved file.
    bool SaveWithDialog(TTaskSession& session, QWidget* parent) const;

private:
    const TLogonBatchFileCreator& FBatchFileCreator;
};

}  // namespace quillmar::ui
