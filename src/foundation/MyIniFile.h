#pragma once

#include "foundation/NameValueList.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmar {

// An INI file with the semantics of the Windows profile functions, which
// session files and config.ini were designed around: section and key names
// match without regard to case, a write replaces the value in place or
// appends the key to its section, and nothing is ever removed. The file is
// read when the object is made and written back after every write, so each
// options object sees what the previous one stored.
//
// Encodings: a byte-order mark selects UTF-8 or UTF-16; otherwise valid
// UTF-8 is read as UTF-8 and anything else as Windows-1252. Writes keep the
// encoding the file was read in; new files are UTF-8 without a mark.
class TMyIniFile {
public:
    explicit TMyIniFile(const QString& fileName);

    const QString& FileName() const { return FFileName; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any integer reads as a flag: non-zero is true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Raises EInOutError when the file cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    TNameValueList ReadSectionValues(const QString& section) const;

private:
    enum class TEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

    struct TKeyLine {
        int lineIndex;
        QString key;
        QString value;
    };

    void Load();
    void Save() const;
    int FindSectionLine(const QString& section) const;
    // The key lines of the section that starts at sectionLine.
    QList<TKeyLine> KeysOf(int sectionLine) const;
    std::optional<TKeyLine> FindKey(const QString& section, const QString& key) const;

    QString FFileName;
    QStringList FLines;
    TEncoding FEncoding = TEncoding::Utf8;
};

}  // namespace quillmar
