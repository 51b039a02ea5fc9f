#pragma once

#include <QObject>
#include <QString>

class QMdiArea;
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

private:
    void UpdateTabStrip();

    QMdiArea& FArea;
};

}  // namespace quillmar::ui
