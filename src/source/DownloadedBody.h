#pragma once

#include <QByteArray>
#include <QString>

namespace quillmar {

// How many first bytes of a download NotJsonReason looks at.
constexpr qsizetype DownloadHeadSize = 48;

// Why a downloaded body cannot be JSON text (a web page, a compressed
// file), naming its content type and first bytes; empty when it may be.
// Catches what servers send instead of the data: a login page, an error
// page, a gzip archive; the JSON parser would only name a character.
QString NotJsonReason(const QByteArray& head, const QString& contentType);

}  // namespace quillmar
