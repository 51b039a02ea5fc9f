#pragma once

#include "foundation/MyIniFile.h"
#include "foundation/UserRegistry.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace quillmar {

// One persisted value of an options class: the key it is stored under, how
// it is read and written, and when two objects hold the same value.
template <typename Owner>
class TOptionField {
public:
    using TToText = std::function<QString(const Owner&)>;
    using TFromText = std::function<void(Owner&, const QString&)>;
    using TSame = std::function<bool(const Owner&, const Owner&)>;

    // A text member. olderKey, when given, is read in its place while the
    // key gives the empty text: the name older sessions stored it under.
    static TOptionField Text(const char* key, QString Owner::*member, const QString& defaultValue = {},
                             const char* olderKey = nullptr)
    {
        return Coded(
            key, [member](const Owner& owner) { return owner.*member; },
            [member](Owner& owner, const QString& text) { owner.*member = text; }, SameMember(member), olderKey,
            defaultValue);
    }

    static TOptionField Integer(const char* key, int Owner::*member, int defaultValue = 0)
    {
        TOptionField field(key, SameMember(member));
        field.FToText = [member](const Owner& owner) { return QString::number(owner.*member); };
        field.FFromText = [member](Owner& owner, const QString& text) { owner.*member = text.toInt(); };
        field.FRead = [member, defaultValue](Owner& owner, const TMyIniFile& ini, const QString& section,
                                              const QString& name) {
            owner.*member = ini.ReadInteger(section, name, defaultValue);
        };
        return field;
    }

    // Stored as "1" or "0"; any non-zero integer reads true.
    static TOptionField Flag(const char* key, bool Owner::*member, bool defaultValue = false)
    {
        TOptionField field(key, SameMember(member));
        field.FToText = [member](const Owner& owner) {
            return owner.*member ? QStringLiteral("1") : QStringLiteral("0");
        };
        field.FFromText = [member](Owner& owner, const QString& text) { owner.*member = text.trimmed().toInt() != 0; };
        field.FRead = [member, defaultValue](Owner& owner, const TMyIniFile& ini, const QString& section,
                                              const QString& name) {
            owner.*member = ini.ReadBool(section, name, defaultValue);
        };
        return field;
    }

    // A value stored as text with conversions of its own (a list, a choice
    // stored by its number, a value set through an operation); same tells
    // when two objects hold the same value.
    static TOptionField Coded(const char* key, TToText toText, TFromText fromText, TSame same,
                              const char* olderKey = nullptr, const QString& defaultText = {})
    {
        TOptionField field(key, std::move(same));
        field.FToText = std::move(toText);
        field.FFromText = std::move(fromText);
        const QString older = olderKey ? QString::fromLatin1(olderKey) : QString();
        field.FRead = [older, defaultText, fromText = field.FFromText](Owner& owner, const TMyIniFile& ini,
                                                                        const QString& section, const QString& name) {
            QString text = ini.ReadString(section, name, defaultText);
            if (text.isEmpty() && !older.isEmpty())
                text = ini.ReadString(section, older, defaultText);
            fromText(owner, text);
        };
        return field;
    }

    // Written only while the owner's condition holds; read always.
    TOptionField WrittenWhen(bool (Owner::*condition)() const) &&
    {
        FCondition = condition;
        return std::move(*this);
    }

    // Left out of Equals: a value that does not make two sessions differ.
    TOptionField NotCompared() &&
    {
        FSame = nullptr;
        return std::move(*this);
    }

    void Read(Owner& owner, const TMyIniFile& ini, const QString& section) const { FRead(owner, ini, section, FKey); }

    void Write(const Owner& owner, TMyIniFile& ini, const QString& section) const
    {
        if (IsWritten(owner))
            ini.WriteString(section, FKey, FToText(owner));
    }

    // A registry value is read as it stands: an entry is always written
    // whole, so neither defaults nor older names apply.
    void ReadRegistry(Owner& owner, const QString& key) const { FFromText(owner, ReadRegistryString(key, FKey)); }

    void WriteRegistry(const Owner& owner, const QString& key) const
    {
        if (IsWritten(owner))
            WriteRegistryString(key, FKey, FToText(owner));
    }

    bool Same(const Owner& a, const Owner& b) const { return !FSame || FSame(a, b); }

private:
    TOptionField(const char* key, TSame same) : FKey(QString::fromLatin1(key)), FSame(std::move(same)) {}

    template <typename T>
    static TSame SameMember(T Owner::*member)
    {
        return [member](const Owner& a, const Owner& b) { return a.*member == b.*member; };
    }

    bool IsWritten(const Owner& owner) const { return !FCondition || (owner.*FCondition)(); }

    QString FKey;
    TSame FSame;
    TToText FToText;
    TFromText FFromText;
    std::function<void(Owner&, const TMyIniFile&, const QString& section, const QString& key)> FRead;
    bool (Owner::*FCondition)() const = nullptr;
};

// The persisted values of an options class, listed once in the order they
// are written. The list drives reading and writing an INI section and a
// registry key, and the comparison of two objects, so that no key can be
// written but not read.
template <typename Owner>
class TOptionFields {
public:
    TOptionFields(std::initializer_list<TOptionField<Owner>> fields) : FFields(fields) {}

    void Load(Owner& owner, const TMyIniFile& ini, const QString& section) const
    {
        for (const auto& field : FFields)
            field.Read(owner, ini, section);
    }

    void Save(const Owner& owner, TMyIniFile& ini, const QString& section) const
    {
        for (const auto& field : FFields)
            field.Write(owner, ini, section);
    }

    void LoadFromFile(Owner& owner, const QString& fileName, const QString& section) const
    {
        Load(owner, TMyIniFile(fileName), section);
    }

    void SaveToFile(const Owner& owner, const QString& fileName, const QString& section) const
    {
        TMyIniFile ini(fileName);
        Save(owner, ini, section);
    }

    void LoadFromRegistry(Owner& owner, const QString& key) const
    {
        for (const auto& field : FFields)
            field.ReadRegistry(owner, key);
    }

    void SaveToRegistry(const Owner& owner, const QString& key) const
    {
        for (const auto& field : FFields)
            field.WriteRegistry(owner, key);
    }

    bool Equal(const Owner& a, const Owner& b) const
    {
        for (const auto& field : FFields) {
            if (!field.Same(a, b))
                return false;
        }
        return true;
    }

private:
    std::vector<TOptionField<Owner>> FFields;
};

}  // namespace quillmar
