#pragma once

#include "foundation/ProgressMonitor.h"
#include "ui/wizard/UrlDownload.h"
#include "ui/wizard/WizardDlg.h"

namespace Ui {
class TOpenUrlDlg;
}

namespace quillmar::ui {

// The URL page: downloads the source file into a local file, showing the
// progress in bytes, before the source page shows it.
class TOpenUrlDlg : public TWizardDlg, private TProgressMonitor {
public:
    // sourceType names the proposed file's extension ("Json": ".json").
    explicit TOpenUrlDlg(QString sourceType, QWidget* parent = nullptr);
    ~TOpenUrlDlg() override;

    QString Url() const;
    QString FileName() const;
    // A loaded session's address and file.
    void ShowSource(const QString& url, const QString& fileName);

    // The Next checks: both texts, the file there, the download complete
    // (downloading again when it is not). Shows the message and focuses the
    // control on failure.
    bool CheckNext();

    // Closing the page stops a running download.
    void done(int result) override;

private:
    // "Save File": the text checks, then the download.
    void SaveFile();
    bool CheckTexts();
    bool DownloadComplete() const;
    void SetDownloading(bool downloading);
    void Fail(const QString& message, QWidget& control);
    void ProposeFileName();

    void SetTotal(qint64 total) override;
    void Progress(qint64 position) override;
    void Finish(qint64 position) override;
    void Reset() override;
    void Notify(const QString& text) override;
    void Message(const QString& text) override;
    void StartTimer() override {}

    std::unique_ptr<Ui::TOpenUrlDlg> FUi;
    QString FSourceType;
    TUrlDownload FDownload;
    qint64 FTotal = -1;
};

}  // namespace quillmar::ui
