#pragma once

#include <QString>

namespace quillmar {

// The local file name proposed for a download from the URL: the URL's last
// path segment up to any "?", without its extension ("a" when nothing is
// left), then "." and the extension of the source type ("json"; "xls" for
// "Excel"). Nothing of the URL can lead out of the folder the name is put
// in: separators and characters not allowed in file names become "_", and
// a name of dots only becomes "a".
QString DownloadFileName(const QString& url, const QString& sourceType);

// DataFolder() + DownloadFileName(url, sourceType).
QString ProposedDownloadFile(const QString& url, const QString& sourceType);

}  // namespace quillmar
