#pragma once

#include "session/DataConvertModel.h"

#include <memory>

namespace quillmar {

// What kind of import a session is: source type + "To" + destination type.
// "Set" in a type name stands for a set of items of that type.
class TConvertTypeOptions : public TDataConvertModel {
public:
    QString ConvertType;
    QString SourceType;
    QString DestType;
    // "File" or "Url" for a 1 To 1 session, as chosen when the wizard starts.
    QString SourceStoreType;

    // Source and destination types split at the first "To".
    static std::unique_ptr<TConvertTypeOptions> FromConvertType(const QString& convertType);
    // Loaded from the file's kind-marker section; nothing when the file has
    // no marker or leaves a type empty.
    static std::unique_ptr<TConvertTypeOptions> FromSessionFile(const QString& fileName);
    // The section of the first of "[load]", "[unload]", "[import]",
    // "[export]", "[convert]" found in the file's text (letter case
    // ignored), or the empty text.
    static QString GetSessionKind(const QString& fileName);

    std::unique_ptr<TConvertTypeOptions> Clone() const;
    // Fills an empty source or destination type from ConvertType.
    void CompleteTypes();

    bool Is1To1() const;
    bool IsNTo1() const;
    bool IsNToN() const;
    // "ConvertType: %s, SourceType: %s, DestType: %s, SourceStoreType: %s"
    QString DescriptionText() const;

    void SaveToFile(const QString& fileName, const QString& sectionName) const override;
    void LoadFromFile(const QString& fileName, const QString& sectionName) override;
    bool Equals(const TDataConvertModel& other) const override;
};

// The type name before its first "Set" ("JsonSet" -> "Json").
QString TypeWithoutSet(const QString& typeName);

}  // namespace quillmar
