#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillmar {

// Small string helpers called by name throughout the program. All of them
// compare case-sensitively. "Blank" means any character up to U+0020, as
// the trimming of the original runtime treats control characters.

QString Trim(const QString& text);
QString TrimRight(const QString& text);

// Splits at CR LF, LF or CR. A final line break makes no empty last line,
// so the empty text gives no lines and "a\n" gives one.
QStringList SplitLines(QStringView text);
// The same lines appended to the list, whose storage is reused.
void AppendLines(QStringView text, QStringList& lines);

// Clears the list and fills it with the pieces of the trimmed text between
// delimiters. The last piece is always added, so the empty text gives one
// empty piece and "a|b|" gives a, b and an empty piece. Pieces are not
// trimmed. An empty delimiter never occurs.
void Split(const QString& text, const QString& delimiter, QStringList& list);

// The text after / before the first occurrence of the delimiter; empty when
// it does not occur (an empty delimiter never occurs).
QString TextAfter(const QString& text, const QString& delimiter);
QString TextBefore(const QString& text, const QString& delimiter);
QString TextBetween(const QString& text, const QString& start, const QString& end);

// Non-overlapping occurrences of sub in text; 0 for an empty sub.
int CountOf(const QString& sub, const QString& text);

// 1-based position of the last occurrence of the character, -1 when absent.
int LastIndexOf(QChar character, const QString& text);
QString TextAfterLast(const QString& text, QChar character);

QString PadLeft(const QString& text, int width, QChar character);
QString LineBreaksToBlanks(const QString& text);
QString DropRight(const QString& text, int n);

// Two upper-case hexadecimal digits per byte.
QString BytesToHex(const QByteArray& bytes);

}  // namespace quillmar
