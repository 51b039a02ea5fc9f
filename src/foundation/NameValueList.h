#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace quillmar {

// An ordered list of name=value pairs whose names compare without regard
// to letter case. Order is kept because several stored formats (session
// files, table descriptions) write the entries back in the order read.
class TNameValueList {
public:
    using Entry = std::pair<QString, QString>;

    bool Contains(const QString& name) const { return IndexOf(name) >= 0; }
    int IndexOf(const QString& name) const;

    // The value, or the empty text when the name is missing.
    QString Value(const QString& name) const;
    std::optional<QString> Find(const QString& name) const;

    // Replaces the value of an existing name in place, else appends.
    void SetValue(const QString& name, const QString& value);
    void Append(const QString& name, const QString& value) { FEntries.emplace_back(name, value); }
    bool Remove(const QString& name);
    void Clear() { FEntries.clear(); }

    int Count() const { return static_cast<int>(FEntries.size()); }
    bool IsEmpty() const { return FEntries.empty(); }
    const Entry& At(int index) const { return FEntries.at(static_cast<size_t>(index)); }
    QStringList Names() const;

    // "name=value" lines, as Delphi's TStringList.Text would hold them.
    QStringList ToLines() const;
    static TNameValueList FromLines(const QStringList& lines);

    auto begin() const { return FEntries.begin(); }
    auto end() const { return FEntries.end(); }

    bool operator==(const TNameValueList&) const = default;

private:
    std::vector<Entry> FEntries;
};

}  // namespace quillmar
