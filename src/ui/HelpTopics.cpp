/*
 * Finds the user manual, opens its pages or any other file with the desktop's default program, and
 * formats the About box's version line. ManualPageUrl builds on ManualFolder, and OpenManualPage
 * builds on ManualPageUrl. Each opener first checks that the file exists, then hands the URL to
 * QDesktopServices. Every failure ends in a message box parented to the caller's widget, so
 * callers get no return value to check.
 */
#include "ui/HelpTopics.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace quillmar::ui {

QString ManualFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The build tree's layout is tried first; only when no "manual" folder sits beside the
    // executable is the installation layout used.
    const QString beside = programFolder + QStringLiteral("/manual");
    if (QFileInfo(beside).isDir())
        return beside;
    // cleanPath folds the "..", so "/opt/q/bin" gives "/opt/q/share/quillmar/manual".
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/quillmar/manual"));
}

QUrl ManualPageUrl(const QString& page)
{
    return QUrl::fromLocalFile(ManualFolder() + QLatin1Char('/') + page);
}

void OpenManualPage(QWidget* parent, const QString& page)
{
    const QUrl url = ManualPageUrl(page);
    // Checked before opening, because openUrl on a missing local file may still succeed and show
    // nothing useful.
    if (!QFileInfo::exists(url.toLocalFile())) {
        QMessageBox::warning(parent, QStringLiteral("Quillmar"),
                             QStringLiteral("The manual page \"%1\" was not found.")
                                 .arg(QDir::toNativeSeparators(url.toLocalFile())));
        return;
    }
    if (!QDesktopServices::openUrl(url))
        QMessageBox::warning(parent, QStringLiteral("Quillmar"),
                             QStringLiteral("No program could open the manual page \"%1\".")
                                 .arg(QDir::toNativeSeparators(url.toLocalFile())));
}

void OpenFileWithShell(QWidget* parent, const QString& fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    if (!QFileInfo::exists(fileName)) {
        QMessageBox::information(parent, QStringLiteral("Quillmar"),
                                 QStringLiteral("The file \"%1\" does not exist yet.").arg(shown));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)))
        QMessageBox::warning(parent, QStringLiteral("Quillmar"),
                             QStringLiteral("No program could open the file \"%1\".").arg(shown));
}

QString AboutVersionLine(const QString& version)
{
    QStringList parts = version.split(QLatin1Char('.'));
    // Missing parts count as zero: "2.1" gives "Version 2.1 (Release 0 Build 0)". Parts past the
    // fourth are dropped.
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return QStringLiteral("Version %1.%2 (Release %3 Build %4)").arg(parts[0], parts[1], parts[2], parts[3]);
}

}  // namespace quillmar::ui
