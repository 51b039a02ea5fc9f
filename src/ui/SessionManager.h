#pragma once

class QWidget;

namespace quillmar {
class TTaskSession;
}

namespace quillmar::ui {

// Saving sessions from the wizards.
class TSessionManager {
public:
    // True when the session is not blank, differs from its file (or has
    // none), and the user answers Yes to "Save changed session now?".
    bool AskToSave(const TTaskSession& session, QWidget* parent) const;
    // The save dialog; OK saves the session to the chosen file. Returns
    // whether the file exists afterwards.
    bool SaveWithDialog(TTaskSession& session, QWidget* parent) const;
};

}  // namespace quillmar::ui
