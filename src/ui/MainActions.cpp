/*
 * Holds the table of main window actions that need a connection, plus the captions and messages
 * that depend on the logon state. ActionAvailability classifies an action by its object name, and
 * ActionEnabled turns that class and the current logon state into the enabled flag the main window
 * applies.
 */
#include "ui/MainActions.h"

namespace quillmar::ui {

namespace {

const QStringList& LoggedOnActions()
{
    // Built once on first use and shared by every later call.
    static const QStringList names = {
        QStringLiteral("actImport1To1"),      QStringLiteral("actImportNTo1"),
        QStringLiteral("actSqlQuery"),        QStringLiteral("actOpenSqlFile"),
        QStringLiteral("actOpen1To1Session"), QStringLiteral("actOpenNTo1Session"),
        QStringLiteral("actLogoff"),          QStringLiteral("actCreateBatchFile"),
        QStringLiteral("actSelectTask"),      QStringLiteral("actImportJson"),
        QStringLiteral("actOpenSession"),
    };
    return names;
}

}  // namespace

TActionAvailability ActionAvailability(const QString& actionName)
{
    // actLogon is the only action that is enabled only while logged off.
    if (actionName == QLatin1String("actLogon"))
        return TActionAvailability::LoggedOff;
    if (LoggedOnActions().contains(actionName))
        return TActionAvailability::LoggedOn;
    // Every name not listed above, including an empty one, is always available.
    return TActionAvailability::Always;
}

bool ActionEnabled(const QString& actionName, bool loggedOn)
{
    switch (ActionAvailability(actionName)) {
    case TActionAvailability::LoggedOn:
        return loggedOn;
    case TActionAvailability::LoggedOff:
        return !loggedOn;
    case TActionAvailability::Always:
        break;
    }
    return true;
}

const QStringList& ActionsNotAvailableYet()
{
    static const QStringList names = {
        QStringLiteral("actHomepage"),
        QStringLiteral("actSupportEmail"),
        QStringLiteral("actCheckUpdate"),
    };
    return names;
}

QString NotAvailableYetMessage(const QString& caption)
{
    QString plain = caption;
    // Mnemonic markers are removed so the caption reads as plain text: "&Check Update" becomes
    // "Check Update".
    plain.remove(QLatin1Char('&'));
    return QStringLiteral("\"%1\" is not available yet in this version of Quillmar.").arg(plain);
}

QString MainCaption(bool loggedOn)
{
    return loggedOn ? QStringLiteral("Quillmar") : QStringLiteral("Quillmar -- Not Logged On");
}

}  // namespace quillmar::ui
