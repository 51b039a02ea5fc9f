#pragma once

#include "json/JsonObjectReader.h"

#include <QString>

#include <memory>

namespace quillmar {

// The process-wide cache of record readers, keyed by file name and checked
// against the file's date, so that the wizard's tree, its preview and the
// import run parse an unchanged file once. At most MaxFiles files are kept,
// evicted first in, first out.
//
// Readers are handed out shared: a reader that is evicted or replaced while
// a JSON reader still uses it stays alive until that user lets go, instead
// of leaving it with a dangling pointer. All users of one file share the
// reader's position, so each positions it before relying on the current
// record.
class TJsonNodeCache {
public:
    TJsonNodeCache() = delete;

    static constexpr int MaxFiles = 21;

    // The cached reader when the file's date is unchanged, else a new one,
    // stored before it is returned. A reader whose construction fails is
    // not stored.
    static std::shared_ptr<TJsonObjectReader> ReaderForFile(const QString& fileName);

    static bool IsCached(const QString& fileName);
    // The cached reader, whatever its date; nullptr when the file has none.
    static std::shared_ptr<TJsonObjectReader> Get(const QString& fileName);
    // Appends a new file (evicting the oldest when full), or replaces the
    // reader and date of a file already present in place.
    static void Put(const QString& fileName, std::shared_ptr<TJsonObjectReader> reader);

    // The file's last-write time as the cache compares it (seconds).
    static QString FileDateText(const QString& fileName);
};

}  // namespace quillmar
