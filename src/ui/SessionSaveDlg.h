#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TSessionSaveDlg;
}

namespace quillmar::ui {

// The session save dialog: a description, the session file, and "OK",
// "Save && Make Batch File" and "Cancel". Both saving buttons check the
// file name first and keep the user in the dialog with a message when it
// does not do.
class TSessionSaveDlg : public QDialog {
public:
    TSessionSaveDlg(const QString& description, const QString& fileName, const QString& fileFilter,
                    const QString& defaultExt, QWidget* parent = nullptr);
    ~TSessionSaveDlg() override;

    // The checked file name once the dialog closed with a save.
    QString FileName() const;
    bool MakeBatchFile() const { return FMakeBatchFile; }

private:
    void Save(bool makeBatchFile);
    void Browse();

    std::unique_ptr<Ui::TSessionSaveDlg> FUi;
    QString FFileFilter;
    QString FDefaultExt;
    bool FMakeBatchFile = false;
};

}  // namespace quillmar::ui
