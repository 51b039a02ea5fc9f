/*
 * Builds a local file name from a URL's last segment, dropping the query and any character that
 * could form a path.
 */
#include "source/DownloadFileName.h"

#include "foundation/AppFolders.h"
#include "foundation/FileUtil.h"

#include <algorithm>

namespace quillmar {

namespace {

bool IsUnsafeInFileName(QChar c)
{
    return c.unicode() < 32 || QStringView(u"<>:\"/\\|?*").contains(c);
}

bool OnlyDots(const QString& name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c == u'.'; });
}

}  // namespace

QString DownloadFileName(const QString& url, const QString& sourceType)
{
    QString name = url.mid(url.lastIndexOf(u'/') + 1);
    const qsizetype query = name.indexOf(u'?');
    if (query >= 0)
        name.truncate(query);
    for (QChar& c : name) {
        if (IsUnsafeInFileName(c))
            c = u'_';
    }
    name = RemoveExt(name);
    if (OnlyDots(name))  // also the empty name
        name = QStringLiteral("a");
    const QString ext = sourceType == QLatin1String("Excel") ? QStringLiteral("xls") : sourceType.toLower();
    return name + u'.' + ext;
}

QString ProposedDownloadFile(const QString& url, const QString& sourceType)
{
    return DataFolder() + DownloadFileName(url, sourceType);
}

}  // namespace quillmar
