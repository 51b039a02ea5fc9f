#pragma once

#include <QString>

namespace quillmar::ui {

// The file a session is saved to, from the text of the save dialog's edit,
// or the message that keeps the user in the dialog.
struct TSessionFileChoice {
    QString FileName;
    QString Error;
};

// An empty text asks for a file; a bare name (no folder) has its blanks
// turned into "_" and goes into the documents folder's "Quillmar" subfolder
// (created when missing); a name without extension gets "." + defaultExt. A
// file that does not exist yet is created (one empty line) so that a
// folder that cannot take it is found now.
TSessionFileChoice CheckSessionFileName(const QString& text, const QString& defaultExt);

// The documents folder's "Quillmar" subfolder.
QString SessionDocumentsFolder();

}  // namespace quillmar::ui
