/*
 * Parses <service>.env line by line into name-value pairs, splitting at the first '=', so "A=b=c"
 * gives A with the value b=c. Lines with no '=' or starting with one are skipped, and a missing
 * file gives an empty list.
 */
#include "support/ServiceEnv.h"

#include <QFile>

namespace quillmar::test {

TNameValueList ReadServiceEnv(const QString& service)
{
    TNameValueList settings;
    QFile file(QStringLiteral(QUILLMAR_SERVICES_DIR "/") + service + QStringLiteral(".env"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return settings;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            settings.SetValue(line.left(equals), line.mid(equals + 1));
    }
    return settings;
}

}  // namespace quillmar::test
