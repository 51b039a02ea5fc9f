/*
 * Tells whether two paths name one file, and raises an Exception when the log file and the source
 * file are the same, with an optional detail added to its message.
 */
#include "session/LogFileCheck.h"

#include "foundation/Exceptions.h"

#include <QFileInfo>

namespace quillmar {

namespace {

QString ComparablePath(const QFileInfo& info)
{
    // canonicalFilePath is empty for a file that does not exist, so a path not yet created falls
    // back to its absolute form, and links are resolved only for existing files.
    const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
#ifdef Q_OS_WIN
    return path.toLower();  // Windows file names ignore letter case
#else
    return path;
#endif
}

}  // namespace

bool IsSameFile(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    return ComparablePath(QFileInfo(first)) == ComparablePath(QFileInfo(second));
}

void CheckLogFileIsNotSource(const QString& sourceFile, const QString& logFile, const QString& detail)
{
    if (!IsSameFile(sourceFile, logFile))
        return;
    QString message = QStringLiteral("Log File can not set to Source Data File.");
    if (!detail.isEmpty())
        message += QLatin1Char(' ') + detail;
    throw Exception(message);
}

}  // namespace quillmar
