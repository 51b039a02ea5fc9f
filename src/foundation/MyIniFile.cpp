/*
 * Holds the INI file as a list of text lines and parses it on demand. Every lookup scans for the
 * section header with FindSectionLine and then collects that section's key lines with KeysOf, so
 * no separate index can go stale. Writes edit FLines in place, and Save rewrites the whole file in
 * the encoding that Load detected. Duplicate sections and keys are kept, and the first occurrence
 * is the one read and written.
 */
#include "foundation/MyIniFile.h"

#include "foundation/Exceptions.h"
#include "foundation/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace quillmar {

namespace {

// "[name]" with anything after the closing bracket ignored, as Windows does.
std::optional<QString> SectionNameOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    // For example " [ Main ] x" gives "Main"; a line with no closing bracket is not a header.
    return trimmed.mid(1, close - 1).trimmed();
}

// Windows drops one pair of matching quotes around a value when reading.
QString Unquoted(const QString& value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        // Only a matching pair is removed: 'a b' gives a b, while a value that opens with one kind
        // of quote and closes with the other stays as it is.
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// A line break inside a value would end the line and could smuggle further
// keys or sections into the file, so values are kept to one line.
QString OneLine(const QString& value)
{
    QString result = value;
    // A CR LF pair becomes two spaces.
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

}  // namespace

// The path is made absolute once, so a later change of working folder does not redirect Save.
TMyIniFile::TMyIniFile(const QString& fileName)
    : FFileName(fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath())
{
    Load();
}

void TMyIniFile::Load()
{
    FLines.clear();
    if (FFileName.isEmpty())
        return;
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;  // a missing or unreadable file reads as empty, like the profile functions
    const QByteArray bytes = file.readAll();

    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        FEncoding = TEncoding::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        FEncoding = TEncoding::Utf16LE;
        text = QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        FEncoding = TEncoding::Utf16BE;
        text = QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2));
    } else {
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8.decode(bytes);
        // One invalid sequence anywhere makes the whole file Windows-1252. Valid UTF-8 without a
        // mark leaves FEncoding at its Utf8 default.
        if (utf8.hasError()) {
            FEncoding = TEncoding::Windows1252;
            text = DecodeWindows1252(bytes);
        }
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    FLines = text.split(lineBreak);
    // Text that ends with a line break splits into one extra, empty item: a CR LF b CR LF gives a,
    // b and an empty string. Dropping that item matches Save, which ends every line with CR LF, so
    // a load followed by a save keeps the line count.
    if (!FLines.isEmpty() && FLines.constLast().isEmpty())
        FLines.removeLast();
}

void TMyIniFile::Save() const
{
    QString text;
    for (const QString& line : FLines)
        text += line + QStringLiteral("\r\n");

    QByteArray bytes;
    switch (FEncoding) {
    case TEncoding::Utf8: bytes = text.toUtf8(); break;
    case TEncoding::Utf8Bom: bytes = "\xEF\xBB\xBF" + text.toUtf8(); break;
    case TEncoding::Utf16LE: bytes = "\xFF\xFE" + QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(text)); break;
    case TEncoding::Utf16BE: bytes = "\xFE\xFF" + QByteArray(QStringEncoder(QStringConverter::Utf16BE).encode(text)); break;
    case TEncoding::Windows1252: bytes = EncodeWindows1252(text); break;
    }

    QFile file(FFileName);
    // Truncate rewrites the file in place; on failure the exception carries QFile's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(FFileName, file.errorString()));
}

int TMyIniFile::FindSectionLine(const QString& section) const
{
    // The first matching header wins; a later header with the same name is never reached.
    for (int i = 0; i < FLines.size(); ++i) {
        const auto name = SectionNameOf(FLines[i]);
        if (name && name->compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QList<TMyIniFile::TKeyLine> TMyIniFile::KeysOf(int sectionLine) const
{
    QList<TKeyLine> keys;
    // Stops at the next header. Lines without '=', such as blank lines, are skipped but still
    // advance the index.
    for (int i = sectionLine + 1; i < FLines.size(); ++i) {
        const QString& line = FLines[i];
        if (SectionNameOf(line))
            break;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // Split at the first '=', so "a = b=c" gives key a and value b=c.
        keys.append({i, line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return keys;
}

std::optional<TMyIniFile::TKeyLine> TMyIniFile::FindKey(const QString& section, const QString& key) const
{
    const int sectionLine = FindSectionLine(section);
    if (sectionLine < 0)
        return std::nullopt;
    for (const TKeyLine& line : KeysOf(sectionLine)) {
        if (line.key.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return line;
    }
    return std::nullopt;
}

QString TMyIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const auto line = FindKey(section, key);
    return line ? Unquoted(line->value) : defaultValue;
}

int TMyIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    // Delphi's StrToIntDef also takes hexadecimal written with a leading $.
    const int value = text.startsWith(QLatin1Char('$')) ? text.mid(1).toInt(&ok, 16) : text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TMyIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The default goes in as 1 or 0, so "2" reads as true and "yes" gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TMyIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString keyLine = key.trimmed() + QLatin1Char('=') + OneLine(value);
    const int sectionLine = FindSectionLine(section);
    if (sectionLine < 0) {
        // A new section goes at the end of the file, with the key as its only line.
        FLines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << keyLine;
    } else {
        const QList<TKeyLine> keys = KeysOf(sectionLine);
        auto existing = std::find_if(keys.begin(), keys.end(), [&](const TKeyLine& line) {
            return line.key.compare(key.trimmed(), Qt::CaseInsensitive) == 0;
        });
        // The first key of that name is replaced and later duplicates stay. A new key goes right
        // after the section's last key line, so lines without '=' that follow it stay after it; an
        // empty section gets the key right below its header.
        if (existing != keys.end())
            FLines[existing->lineIndex] = keyLine;
        else
            FLines.insert(keys.isEmpty() ? sectionLine + 1 : keys.constLast().lineIndex + 1, keyLine);
    }
    // FLines already holds the change when Save raises, so the object and the file differ until a
    // later write succeeds.
    Save();
}

void TMyIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TMyIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TMyIniFile::SectionExists(const QString& section) const
{
    return FindSectionLine(section) >= 0;
}

bool TMyIniFile::ValueExists(const QString& section, const QString& key) const
{
    return FindKey(section, key).has_value();
}

QStringList TMyIniFile::ReadSections() const
{
    QStringList sections;
    // Returns every header in file order, duplicates included.
    for (const QString& line : FLines) {
        if (const auto name = SectionNameOf(line))
            sections << *name;
    }
    return sections;
}

TNameValueList TMyIniFile::ReadSectionValues(const QString& section) const
{
    TNameValueList values;
    const int sectionLine = FindSectionLine(section);
    if (sectionLine < 0)
        return values;
    for (const TKeyLine& line : KeysOf(sectionLine)) {
        // A key already in the list is skipped, so the first occurrence's value is kept, as
        // FindKey does.
        if (!values.Contains(line.key))
            values.Append(line.key, Unquoted(line.value));
    }
    return values;
}

}  // namespace quillmar
