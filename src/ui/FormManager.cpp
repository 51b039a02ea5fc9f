#include "ui/FormManager.h"

#include <QMdiArea>
#include <QMdiSubWindow>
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

void TDBConvertFormManager::UpdateTabStrip()
{
    if (QTabBar* strip = TabStrip())
        strip->setVisible(FormCount() > 0);
}

}  // namespace quillmar::ui
