#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QMdiArea;
class QMenu;
class QPoint;
class QMdiSubWindow;
class QTabBar;
class QWidget;

namespace quillmar::ui {

// The child windows of the main window, one tab each. The tab strip shows
// only while there is a child window.
class TDBConvertFormManager : public QObject {
public:
    explicit TDBConvertFormManager(QMdiArea& area);

    // Adds the window (the manager's area takes it over) maximised, under a
    // tab of that caption, and brings it to front.
    QMdiSubWindow& AddForm(QWidget* form, const QString& caption);
    // Closes every child window (a logoff does).
    void CloseAll();
    int FormCount() const;
    // The area's tab strip, or nothing before the first child window.
    QTabBar* TabStrip() const;
    // Selects the tab and gives the menu a right click on it shows: "Close"
    // and "Rename", acting on that tab's window.
    std::unique_ptr<QMenu> TabMenu(int index);

private:
    void UpdateTabStrip();
    void ShowTabMenu(const QPoint& position);
    // Asks for a new name of the active window's tab.
    void RenameActiveForm();

    QMdiArea& FArea;
};

}  // namespace quillmar::ui
