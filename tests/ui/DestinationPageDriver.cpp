/*
 * Implements the driver for the one-file wizard's destination page. Open and OpenSession each
 * replace the wizard with a new T1To1Wizard over the same session object factory, session manager
 * and target database, then build it and show page 1, the destination page. Open then points the
 * source page at a JSON file and waits for the field grid to fill, while OpenSession loads the
 * session file. The remaining helpers find controls on that page by object name and act on them,
 * so they require one of the two openers to have run first.
 */
#include "ui/DestinationPageDriver.h"

#include "session/ConvertTypeOptions.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/destination/FieldMapView.h"
#include "ui/wizard/ConvertSessionViewConfiguration.h"
#include "ui/wizard/SourceController.h"
#include "ui/wizard/SourceSetControllers.h"
#include "ui/wizard/UIClassRegistry.h"
#include "ui/wizard/Wizard1To1.h"
#include "ui/wizard/WizardDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace quillmar::test {

using namespace quillmar::ui;

TDestinationPage::TDestinationPage(TDBObjectFactory* target)
    : FTarget(target), FFactory(TJsonToDBSessionObjectFactory::Create())
{
}

TDestinationPage::~TDestinationPage() = default;

bool TDestinationPage::Open(const QString& jsonFile)
{
    // Options for turning JSON into a table, with the source read from a file.
    auto options = TConvertTypeOptions::FromConvertType(QStringLiteral("JsonToTable"));
    options->SourceStoreType = QStringLiteral("File");
    FWizard = std::make_unique<T1To1Wizard>(std::move(options), TWizardServices{*FFactory, FManager, FTarget});
    FWizard->Build();
    Page().show();
    // The field grid fills from this data file, so Open waits for at least one row instead of
    // checking at once.
    FWizard->Configuration().SourceSetController().ItemSourceController()->SetDataFile(jsonFile);
    return WaitUntil([this] { return Grid().rowCount() > 0; });
}

void TDestinationPage::OpenSession(const QString& sessionFile)
{
    auto options = TConvertTypeOptions::FromSessionFile(sessionFile);
    FWizard = std::make_unique<T1To1Wizard>(std::move(options), TWizardServices{*FFactory, FManager, FTarget});
    FWizard->Build();
    Page().show();
    FWizard->Configuration().LoadSession(sessionFile);
}

QWidget& TDestinationPage::Page() const
{
    // Pages are indexed from 0: 0 is the source page, 1 the destination page and 2 the summary
    // page.
    return *FWizard->Pages().at(1);
}

QWidget& TDestinationPage::SummaryPage() const
{
    return *FWizard->Pages().at(2);
}

QComboBox& TDestinationPage::Combo(const char* name) const
{
    return FindControl<QComboBox>(Page(), QLatin1String(name));
}

QTableWidget& TDestinationPage::Grid() const
{
    return FindControl<QTableWidget>(Page(), QStringLiteral("grdFields"));
}

void TDestinationPage::Click(const char* name) const
{
    FindControl<QAbstractButton>(Page(), QLatin1String(name)).click();
}

void TDestinationPage::Choose(const char* combo, const QString& text) const
{
    QComboBox& box = Combo(combo);
    const int index = box.findText(text);
    // findText gives -1 for text not in the list. The expectation reports it, and
    // setCurrentIndex(-1) then clears the choice.
    EXPECT_GE(index, 0) << text.toStdString();
    // Unlike a user's pick, this sends the index-change signals but not activated.
    box.setCurrentIndex(index);
}

QStringList TDestinationPage::Mapping() const
{
    QStringList rows;
    const QTableWidget& grid = Grid();
    for (int row = 0; row < grid.rowCount(); ++row)
        rows << grid.item(row, colFileColumn)->text() + QStringLiteral(" -> ") + grid.item(row, colTableField)->text();
    return rows;
}

void TDestinationPage::SetTableField(int row, const QString& field) const
{
    Grid().item(row, colTableField)->setText(field);
}

void TDestinationPage::SetIncluded(int row, bool included) const
{
    Grid().item(row, colInclude)->setCheckState(included ? Qt::Checked : Qt::Unchecked);
}

QString TDestinationPage::Next() const
{
    QString text;
    // Only a message box is expected here; the text stays empty when Next opened none.
    const TModalWatcher watcher([&text](QWidget& modal) { text = TakeMessageBoxText(modal); });
    Click("btnNext");
    return text;
}

}  // namespace quillmar::test
