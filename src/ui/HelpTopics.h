#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace quillmar::ui {

// The user manual's folder: "manual" beside the program (the build tree),
// else share/quillmar/manual of the installation.
QString ManualFolder();
// A page of the manual ("index.html", "logon/sqlite_logon.html").
QUrl ManualPageUrl(const QString& page);
// Opens the page in the desktop's browser; says so in a message box when
// the manual is missing or nothing can open it.
void OpenManualPage(QWidget* parent, const QString& page);
// Opens a file with its program; says so when it does not exist.
void OpenFileWithShell(QWidget* parent, const QString& fileName);

// "Version %1.%2 (Release %3 Build %4)" from the build's version.
QString AboutVersionLine(const QString& version);

}  // namespace quillmar::ui
