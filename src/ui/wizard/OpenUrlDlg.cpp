#include "ui/wizard/OpenUrlDlg.h"

#include "foundation/UrlText.h"
#include "source/DownloadFileName.h"
#include "ui_OpenUrlDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>
#include <initializer_list>

namespace quillmar::ui {

TOpenUrlDlg::TOpenUrlDlg(QString sourceType, QWidget* parent)
    : TWizardDlg(parent), FUi(std::make_unique<Ui::TOpenUrlDlg>()), FSourceType(std::move(sourceType)), FDownload(*this)
{
    auto* form = new QWidget;
    FUi->setupUi(form);
    SetPageForm(*form);
    connect(FUi->edtUrl, &QLineEdit::textChanged, this, [this] { ProposeFileName(); });
    // A download is complete only for the address and file it was made for.
    connect(FUi->edtSaveToFileName, &QLineEdit::textChanged, this, [this] { Reset(); });
    connect(FUi->btnSaveFile, &QPushButton::clicked, this, [this] { SaveFile(); });
    connect(FUi->btnStopSave, &QPushButton::clicked, this, [this] { FDownload.Stop(); });
    connect(FUi->btnSaveToFileName, &QToolButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save To"), FileName());
        if (!chosen.isEmpty())
            FUi->edtSaveToFileName->setText(chosen);
    });
}

TOpenUrlDlg::~TOpenUrlDlg() = default;

QString TOpenUrlDlg::Url() const
{
    return FUi->edtUrl->text().trimmed();
}

QString TOpenUrlDlg::FileName() const
{
    return FUi->edtSaveToFileName->text().trimmed();
}

void TOpenUrlDlg::ShowSource(const QString& url, const QString& fileName)
{
    FUi->edtUrl->setText(url);
    FUi->edtSaveToFileName->setText(fileName);
    // A file of a saved session counts as downloaded.
    if (QFileInfo::exists(fileName))
        FUi->pgSaveFile->setValue(FUi->pgSaveFile->maximum());
}

bool TOpenUrlDlg::CheckNext()
{
    if (!CheckTexts())
        return false;
    if (!QFileInfo::exists(FileName())) {
        Fail(QStringLiteral("File ") + FileName() + QStringLiteral(" not exists."), *FUi->edtSaveToFileName);
        return false;
    }
    if (DownloadComplete())
        return true;
    SaveFile();
    if (DownloadComplete())
        return true;
    Fail(QStringLiteral("Download not complete, please try again."), *FUi->edtSaveToFileName);
    return false;
}

bool TOpenUrlDlg::CheckTexts()
{
    if (Url().isEmpty()) {
        Fail(QStringLiteral("Please enter URL."), *FUi->edtUrl);
        return false;
    }
    if (FileName().isEmpty()) {
        Fail(QStringLiteral("Please enter \"Save To\" filename."), *FUi->edtSaveToFileName);
        return false;
    }
    return true;
}

bool TOpenUrlDlg::DownloadComplete() const
{
    return FUi->pgSaveFile->value() >= FUi->pgSaveFile->maximum();
}

void TOpenUrlDlg::SaveFile()
{
    // The controls that start a download are off while one runs; this
    // also turns away a call that reaches the page some other way.
    if (FDownload.Running() || !CheckTexts())
        return;
    SetDownloading(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TDownloadOutcome outcome = FDownload.Run(Url(), FileName());
    QApplication::restoreOverrideCursor();
    SetDownloading(false);
    // A stop is the user's own doing; the page's notice says so.
    if (outcome.Error.isEmpty() || outcome.Stopped)
        return;
    FUi->pgSaveFile->setValue(0);
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("Can not download ") + UrlWithoutPassword(Url()) + QStringLiteral(":\n")
                             + outcome.Error);
}

void TOpenUrlDlg::SetDownloading(bool downloading)
{
    // Changing the address or the file, or leaving the page, mid-download
    // would leave the page claiming a download it did not make.
    for (QWidget* control : std::initializer_list<QWidget*>{FUi->edtUrl, FUi->edtSaveToFileName,
                                                            FUi->btnSaveToFileName, FUi->btnSaveFile})
        control->setEnabled(!downloading);
    FUi->btnStopSave->setEnabled(downloading);
    SetMovingEnabled(!downloading);
}

void TOpenUrlDlg::done(int result)
{
    // Closing the page ends the wizard, and with it the download; the file
    // stays as it was.
    FDownload.Stop();
    TWizardDlg::done(result);
}

void TOpenUrlDlg::Fail(const QString& message, QWidget& control)
{
    QMessageBox::information(this, windowTitle(), message);
    control.setFocus();
}

void TOpenUrlDlg::ProposeFileName()
{
    Reset();
    FUi->edtSaveToFileName->setText(ProposedDownloadFile(Url(), FSourceType));
}

void TOpenUrlDlg::SetTotal(qint64 total)
{
    FTotal = total;
}

void TOpenUrlDlg::Progress(qint64 position)
{
    const int percent = FTotal > 0 ? static_cast<int>(std::clamp<qint64>(position * 100 / FTotal, 0, 99)) : 0;
    FUi->pgSaveFile->setValue(percent);
    FUi->lblPercent->setText(QString::number(percent) + QLatin1Char('%'));
    FUi->lblMessage->setText(FTotal > 0 ? QStringLiteral("%1 of %2 bytes").arg(position).arg(FTotal)
                                        : QStringLiteral("%1 bytes").arg(position));
}

void TOpenUrlDlg::Finish(qint64 position)
{
    FUi->pgSaveFile->setValue(FUi->pgSaveFile->maximum());
    FUi->lblPercent->setText(QStringLiteral("100%"));
    FUi->lblMessage->setText(QStringLiteral("%1 bytes").arg(position));
}

void TOpenUrlDlg::Reset()
{
    FTotal = -1;
    FUi->pgSaveFile->setValue(0);
    FUi->lblPercent->clear();
    FUi->lblMessage->clear();
    FUi->lblNotify->clear();
}

void TOpenUrlDlg::Notify(const QString& text)
{
    FUi->lblNotify->setText(text);
}

void TOpenUrlDlg::Message(const QString& text)
{
    FUi->lblMessage->setText(text);
}

}  // namespace quillmar::ui
