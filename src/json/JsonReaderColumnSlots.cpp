#include "json/JsonReaderColumnSlots.h"

#include <QChar>

namespace quillmar {

size_t qHash(TCaseInsensitiveName name, size_t seed)
{
    // Folds whole code points, as the case-insensitive comparison does, so
    // that equal names always hash alike. Every row looks up each of its
    // member names: ASCII folds inline, only other characters ask the
    // Unicode tables.
    size_t hash = seed;
    const QStringView text = name.Text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (code < 0x80) {
            hash = hash * 31 + (code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code);
            continue;
        }
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        hash = hash * 31 + QChar::toCaseFolded(code);
    }
    return hash;
}

void TJsonColumnSlots::Build(const QStringList& columns)
{
    FSlots.clear();
    FColumnSlots.clear();
    FRecords = TJsonPlaceSlots();
    FParents.clear();
    FColumnSlots.reserve(static_cast<size_t>(columns.size()));
    for (const QString& column : columns) {
        const TCaseInsensitiveName key{column};
        auto found = FSlots.constFind(key);
        if (found == FSlots.constEnd())
            found = FSlots.insert(key, static_cast<int>(FSlots.size()));
        FColumnSlots.push_back(found.value());
    }
}

TJsonPlaceSlots& TJsonColumnSlots::Parents(int levelsUp)
{
    const auto index = static_cast<size_t>(levelsUp - 1);
    if (index >= FParents.size())
        FParents.resize(index + 1);
    return FParents[index];
}

void TColumnNameUnion::Add(const QStringList& names)
{
    for (const QString& name : names) {
        if (FSeen.contains(TCaseInsensitiveName{name}))
            continue;
        FNames.append(name);
        FSeen.insert(TCaseInsensitiveName{FNames.last()});
    }
}

}  // namespace quillmar
