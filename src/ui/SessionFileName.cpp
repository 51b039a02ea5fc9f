/*
 * Turns the text of the session save edit into a full file path and proves it can be written by
 * creating the file when it is absent. The result pairs the path with an error message, and either
 * may be empty.
 */
#include "ui/SessionFileName.h"

#include "foundation/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillmar::ui {

QString SessionDocumentsFolder()
{
    return DocumentsFolder() + QStringLiteral("/Quillmar");
}

TSessionFileChoice CheckSessionFileName(const QString& text, const QString& defaultExt)
{
    QString fileName = text.trimmed();
    if (fileName.isEmpty())
        return {{}, QStringLiteral("Please choose/enter Sessoin file.")};
    if (!fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\'))) {
        fileName.replace(QLatin1Char(' '), QLatin1Char('_'));
        QDir().mkpath(SessionDocumentsFolder());
        // Example: "my work" becomes the Quillmar folder's my_work, which then gets the default
        // extension.
        fileName = SessionDocumentsFolder() + QLatin1Char('/') + fileName;
    }
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + defaultExt;
    fileName = QDir::toNativeSeparators(fileName);
    // An existing file is accepted as it is, with no write check.
    if (QFileInfo::exists(fileName))
        return {fileName, {}};
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write("\r\n") < 0)
        return {fileName, QStringLiteral("Can not create Session file \"%1\": %2, please select another file.")
                              .arg(fileName, file.errorString())};
    return {fileName, {}};
}

}  // namespace quillmar::ui
