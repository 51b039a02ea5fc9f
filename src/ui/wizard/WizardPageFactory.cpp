/*
 * Maps the dialog class name that the session object factory gives for an item type and page onto
 * a constructor for that wizard page. The table pairs each accepted class name with a creator.
 * Most creators just default-construct the page; the folder page also gets a file filter.
 * CreateWizardDialog scans the table in order and throws when no name matches.
 */
#include "ui/wizard/WizardPageFactory.h"

#include "foundation/Exceptions.h"
#include "session/ConvertSessionObjectFactory.h"
#include "ui/wizard/ConvertDlg.h"
#include "ui/wizard/SetTableDlg.h"
#include "ui/wizard/SourcePages.h"
#include "ui/wizard/SummaryDlg.h"

#include <functional>

namespace quillmar::ui {

namespace {

template <typename Page>
std::unique_ptr<TWizardDlg> NewPage()
{
    return std::make_unique<Page>();
}

std::unique_ptr<TWizardDlg> NewFolderPage()
{
    auto page = std::make_unique<TOpenFolderDlg>();
    // The folder page alone needs setup after construction, which is why it has its own creator
    // instead of NewPage.
    page->SetFilterList(QStringLiteral("*.json;*.dat;*.*"));
    return page;
}

struct TPageClass {
    const char* ClassName;
    std::unique_ptr<TWizardDlg> (*Create)();
};

constexpr TPageClass PageClasses[] = {
    {"TOpenJsonDlg", &NewPage<TOpenJsonDlg>},
    {"TOpenFolderDlg", &NewFolderPage},
    {"TSetTableDlg", &NewPage<TSetTableDlg>},
    {"TPreviewSummaryDlg", &NewPage<TPreviewSummaryDlg>},
    {"TSimpleSummaryDlg", &NewPage<TSimpleSummaryDlg>},
    {"TOutputDlg", &NewPage<TOutputDlg>},
    {"TOutputAllDlg", &NewPage<TOutputAllDlg>},
};

}  // namespace

std::unique_ptr<TWizardDlg> CreateWizardDialog(const TConvertSessionObjectFactory& factory, const QString& itemType,
                                               const QString& page)
{
    const QString className = factory.WizardDialogClass(itemType, page);
    for (const TPageClass& pageClass : PageClasses)
        if (className == QLatin1String(pageClass.ClassName))
            return pageClass.Create();
    throw Exception(QStringLiteral("Error ItemType/DlgType: ") + itemType + QLatin1Char('/') + page);
}

}  // namespace quillmar::ui
