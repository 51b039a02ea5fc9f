#include "ui/FormManager.h"

#include "ui/RenameTabDlg.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>

namespace quillmar::ui {

TDBConvertFormManager::TDBConvertFormManager(QMdiArea& area) : QObject(&area), FArea(area)
{
    connect(&FArea, &QMdiArea::subWindowActivated, this, &TDBConvertFormManager::UpdateTabStrip);
    UpdateTabStrip();
}

QMdiSubWindow& TDBConvertFormManager::AddForm(QWidget* form, const QString& caption)
{
    form->setWindowTitle(caption);
    QMdiSubWindow* window = FArea.addSubWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The area forgets a window only once it is gone; the strip follows then.
    connect(window, &QObject::destroyed, this, &TDBConvertFormManager::UpdateTabStrip, Qt::QueuedConnection);
    window->showMaximized();
    FArea.setActiveSubWindow(window);
    UpdateTabStrip();
    return *window;
}

void TDBConvertFormManager::CloseAll()
{
    FArea.closeAllSubWindows();
    UpdateTabStrip();
}

int TDBConvertFormManager::FormCount() const
{
    int count = 0;
    for (const QMdiSubWindow* window : FArea.subWindowList())
        if (!window->isHidden())  // a closed window waits hidden until it is freed
            ++count;
    return count;
}

QTabBar* TDBConvertFormManager::TabStrip() const
{
    return FArea.findChild<QTabBar*>();
}

std::unique_ptr<QMenu> TDBConvertFormManager::TabMenu(int index)
{
    // Selecting the tab brings its window to front; the entries act on it.
    TabStrip()->setCurrentIndex(index);
    auto menu = std::make_unique<QMenu>();
    menu->addAction(QStringLiteral("Close"), &FArea, &QMdiArea::closeActiveSubWindow);
    menu->addAction(QStringLiteral("Rename"), this, &TDBConvertFormManager::RenameActiveForm);
    return menu;
}

void TDBConvertFormManager::ShowTabMenu(const QPoint& position)
{
    QTabBar* strip = TabStrip();
    const int index = strip->tabAt(position);
    if (index >= 0)
        TabMenu(index)->exec(strip->mapToGlobal(position));
}

void TDBConvertFormManager::RenameActiveForm()
{
    QMdiSubWindow* window = FArea.activeSubWindow();
    if (!window)
        return;
    TRenameTabDlg dialog(window->windowTitle(), FArea.window());
    dialog.exec();
    // The tab shows its window's caption.
    if (const auto name = dialog.NewName())
        window->setWindowTitle(*name);
}

void TDBConvertFormManager::UpdateTabStrip()
{
    QTabBar* strip = TabStrip();
    if (!strip)
        return;
    // The area makes its strip with the first window; its menu is ours.
    if (strip->contextMenuPolicy() != Qt::CustomContextMenu) {
        strip->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(strip, &QWidget::customContextMenuRequested, this, &TDBConvertFormManager::ShowTabMenu);
    }
    strip->setVisible(FormCount() > 0);
}

}  // namespace quillmar::ui
