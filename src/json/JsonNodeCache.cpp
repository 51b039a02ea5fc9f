#include "json/JsonNodeCache.h"

#include "foundation/FileUtil.h"

#include <QDateTime>

#include <vector>

namespace quillmar {

namespace {

struct TCacheEntry {
    QString FileName;
    QString DateText;
    std::shared_ptr<TJsonObjectReader> Reader;
};

// Insertion order is eviction order.
std::vector<TCacheEntry>& Entries()
{
    static std::vector<TCacheEntry> entries;
    return entries;
}

// File names compare as the file system does: without regard to case on
// Windows only, so that two files differing in case never share a reader.
bool SameFile(const QString& a, const QString& b)
{
#if defined(Q_OS_WIN)
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

TCacheEntry* Find(const QString& fileName)
{
    for (TCacheEntry& entry : Entries()) {
        if (SameFile(entry.FileName, fileName))
            return &entry;
    }
    return nullptr;
}

}  // namespace

QString TJsonNodeCache::FileDateText(const QString& fileName)
{
    // A file whose time cannot be read gets the invalid time's empty text.
    return GetFileDateTime(fileName).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

bool TJsonNodeCache::IsCached(const QString& fileName)
{
    const TCacheEntry* entry = Find(fileName);
    return entry && entry->DateText == FileDateText(fileName);
}

std::shared_ptr<TJsonObjectReader> TJsonNodeCache::Get(const QString& fileName)
{
    const TCacheEntry* entry = Find(fileName);
    return entry ? entry->Reader : nullptr;
}

void TJsonNodeCache::Put(const QString& fileName, std::shared_ptr<TJsonObjectReader> reader)
{
    const QString dateText = FileDateText(fileName);
    if (TCacheEntry* entry = Find(fileName)) {
        entry->Reader = std::move(reader);
        entry->DateText = dateText;
        return;
    }
    std::vector<TCacheEntry>& entries = Entries();
    if (entries.size() >= static_cast<size_t>(MaxFiles))
        entries.erase(entries.begin());
    entries.push_back(TCacheEntry{fileName, dateText, std::move(reader)});
}

std::shared_ptr<TJsonObjectReader> TJsonNodeCache::ReaderForFile(const QString& fileName)
{
    if (IsCached(fileName))
        return Get(fileName);
    std::shared_ptr<TJsonObjectReader> reader = TJsonObjectReader::CreateForFile(fileName);
    Put(fileName, reader);
    return reader;
}

}  // namespace quillmar
