/*
 * Tells from a download's first bytes whether it looks like an archive or markup instead of JSON,
 * and builds the message naming what arrived.
 */
#include "source/DownloadedBody.h"

namespace quillmar {

namespace {

bool StartsLikeArchive(const QByteArray& head)
{
    return head.startsWith("\x1f\x8b") || head.startsWith("PK\x03\x04");
}

bool StartsLikeMarkup(const QByteArray& head)
{
    // A fixed three-byte prefix is cut first and whitespace is trimmed, so a page starting with a
    // blank line still counts as markup.
    const QByteArray text = head.startsWith("\xef\xbb\xbf") ? head.mid(3) : head;
    return text.trimmed().startsWith('<');
}

// The first bytes as readable text: anything that is not printable ASCII
// becomes a dot.
QString Printable(const QByteArray& head)
{
    QString text;
    for (const char c : head)
        text += (c >= 0x20 && c < 0x7f) ? QChar::fromLatin1(c) : QLatin1Char('.');
    return text;
}

}  // namespace

QString NotJsonReason(const QByteArray& head, const QString& contentType)
{
    if (!StartsLikeArchive(head) && !StartsLikeMarkup(head))
        return {};
    const QString type = contentType.isEmpty() ? QStringLiteral("no content type") : contentType;
    return QStringLiteral("The download is not JSON text: the server sent %1, starting with \"%2\"")
        .arg(type, Printable(head.left(DownloadHeadSize)));
}

}  // namespace quillmar
