/*
 * Works on the summary page's error allowance and log file name, and checks that the chosen log
 * file can be written. The check runs whenever the name field changes, except while options load
 * (FLoading). It also runs through CheckOptions. A failed check warns, empties the field and
 * focuses it. Saving and loading copy the spin box and the field to and from the misc options.
 */
#include "ui/run/MiscController.h"

#include "foundation/WriteOpen.h"
#include "session/MiscOptions.h"
#include "ui/run/SummaryPackages.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>

namespace quillmar::ui {

QString LogFileProblem(const QString& fileName)
{
    QFile file(fileName);
    // Append keeps an existing file's contents. The reason text comes from
    // OpenForWritingWithoutLink and is empty on success.
    return OpenForWritingWithoutLink(file, QIODevice::WriteOnly | QIODevice::Append);
}

QString LogFileProblemMessage(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Can not create log file \"") + fileName + QStringLiteral("\": ") + reason
           + QStringLiteral(", please select another file.");
}

void TConvertMiscController::InitUI()
{
    auto& package = PackageAs<TConvertMiscUIPackage>();
    package.edtLogFile->setReadOnly(true);
    // FConnections is the connections' context, so they end when the controller is destroyed.
    QObject::connect(package.edtLogFile, &QLineEdit::textChanged, &FConnections, [this] {
        if (!FLoading)
            CheckLogFile();
    });
    // The browse button may be absent from the form.
    if (package.btnLogFile)
        QObject::connect(package.btnLogFile, &QToolButton::clicked, &FConnections, [this] { BrowseLogFile(); });
    package.edtLogFile->setText(TConvertMiscOptions::ProposedLogFile());
}

bool TConvertMiscController::CheckLogFile()
{
    QLineEdit& edit = *PackageAs<TConvertMiscUIPackage>().edtLogFile;
    const QString fileName = edit.text();
    // An empty name passes the check.
    if (fileName.isEmpty())
        return true;
    const QString reason = LogFileProblem(fileName);
    if (reason.isEmpty())
        return true;
    QMessageBox::warning(edit.window(), edit.window()->windowTitle(), LogFileProblemMessage(fileName, reason));
    // Clearing fires textChanged again with empty text, which passes without a second warning.
    edit.clear();
    edit.setFocus();
    return false;
}

void TConvertMiscController::BrowseLogFile()
{
    QLineEdit& edit = *PackageAs<TConvertMiscUIPackage>().edtLogFile;
    // An existing file is opened for appending, so the dialog asks no overwrite question.
    const QString chosen = QFileDialog::getSaveFileName(edit.window(), QStringLiteral("Log File"), edit.text(),
                                                        QStringLiteral("Log files (*.log);;All files (*)"), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog returns an empty name and keeps the field as it was.
    if (!chosen.isEmpty())
        edit.setText(chosen);
}

void TConvertMiscController::DoSaveSessionOptions()
{
    const auto& package = PackageAs<TConvertMiscUIPackage>();
    auto& options = OptionsAs<TConvertMiscOptions>();
    options.ErrorsToAllow = package.edtErrorsToAllow->value();
    options.LogFile = package.edtLogFile->text();
}

void TConvertMiscController::DoLoadSessionOptions()
{
    const auto& package = PackageAs<TConvertMiscUIPackage>();
    const auto& options = OptionsAs<TConvertMiscOptions>();
    // A loaded name is checked before the run, not while the file loads.
    FLoading = true;
    package.edtErrorsToAllow->setValue(options.ErrorsToAllow);
    package.edtLogFile->setText(options.LogFile);
    FLoading = false;
}

}  // namespace quillmar::ui
