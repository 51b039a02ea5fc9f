#pragma once

#include <QString>
#include <QStringList>

namespace quillmar::ui {

// When an entry of the main window's menus and toolbar can be used.
enum class TActionAvailability { Always, LoggedOn, LoggedOff };

// The availability of the main window's action of that object name; entries
// the table does not name are always available.
TActionAvailability ActionAvailability(const QString& actionName);
bool ActionEnabled(const QString& actionName, bool loggedOn);

// The actions whose windows are not part of the program yet; they answer
// with NotAvailableYetMessage instead of doing nothing.
const QStringList& ActionsNotAvailableYet();
QString NotAvailableYetMessage(const QString& caption);

// "Quillmar" while logged on, "Quillmar -- Not Logged On" after a logoff.
QString MainCaption(bool loggedOn);

}  // namespace quillmar::ui
