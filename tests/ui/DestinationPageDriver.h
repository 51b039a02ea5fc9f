#pragma once

#include "connection/DBObjectFactory.h"
#include "engine/JsonToDBSessionObjectFactory.h"
#include "tasks/BatchFileCreator.h"
#include "ui/SessionManager.h"
#include "ui/wizard/ConvertWizard.h"

#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QTableWidget;
class QWidget;

namespace quillmar::test {

// The one-file wizard over a JSON file and a target database, driven on
// its destination page by the controls' names, as the user drives it.
class TDestinationPage {
public:
    explicit TDestinationPage(TDBObjectFactory* target);
    ~TDestinationPage();

    // A new wizard whose source page reads the file; waits until the field
    // map shows its columns. False when it never did.
    bool Open(const QString& jsonFile);
    // A new wizard loaded from a session file.
    void OpenSession(const QString& sessionFile);

    ui::TConvertWizard& Wizard() const { return *FWizard; }
    QWidget& Page() const;
    QWidget& SummaryPage() const;
    QComboBox& Combo(const char* name) const;
    QTableWidget& Grid() const;
    void Click(const char* name) const;

    // Chooses the entry of that text (the user's pick from the list).
    void Choose(const char* combo, const QString& text) const;
    // What the grid shows, row by row: "File Column" -> "Table Field".
    QStringList Mapping() const;
    void SetTableField(int row, const QString& field) const;
    void SetIncluded(int row, bool included) const;

    // Presses Next; the message box it shows (closed), or empty when the
    // page went on without one.
    QString Next() const;

private:
    TDBObjectFactory* FTarget;
    std::unique_ptr<TJsonToDBSessionObjectFactory> FFactory;
    const TLogonBatchFileCreator FCreator{static_cast<TDBLogonOption*>(nullptr), nullptr};
    const ui::TSessionManager FManager{FCreator};
    std::unique_ptr<ui::TConvertWizard> FWizard;
};

}  // namespace quillmar::test
