/*
 * Points HOME and the XDG data, config and cache folders of this process at a temporary folder. It
 * selects the offscreen Qt platform only when none is set, because the last setenv does not
 * overwrite.
 */
#include "support/TestHome.h"

#include <QFile>

#include <cstdlib>

namespace quillmar::test {

bool UseThrowAwayHome(const QTemporaryDir& home)
{
    if (!home.isValid())
        return false;
    const QByteArray homePath = QFile::encodeName(home.path());
    setenv("HOME", homePath.constData(), 1);
    setenv("XDG_DATA_HOME", (homePath + "/.local/share").constData(), 1);
    setenv("XDG_CONFIG_HOME", (homePath + "/.config").constData(), 1);
    setenv("XDG_CACHE_HOME", (homePath + "/.cache").constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return true;
}

}  // namespace quillmar::test
