#include "foundation/UrlText.h"

namespace quillmar {

QString UrlWithoutPassword(const QString& url)
{
    const qsizetype schemeEnd = url.indexOf(QLatin1String("://"));
    if (schemeEnd < 0)
        return url;
    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = authorityStart;
    while (authorityEnd < url.size() && !QStringLiteral("/?#").contains(url[authorityEnd]))
        ++authorityEnd;
    // Searching back from the authority's end keeps an '@' in the path or query from counting. A
    // result before the authority start means there is no user part.
    const qsizetype at = url.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (at < authorityStart)
        return url;
    const qsizetype colon = url.indexOf(QLatin1Char(':'), authorityStart);
    if (colon < 0 || colon > at)
        return url;
    return url.left(colon + 1) + QStringLiteral("***") + url.mid(at);
}

}  // namespace quillmar
