/*
 * Implements the string helpers on plain index scans and QString searches. Trim and TrimRight cut
 * characters up to U+0020. AppendLines walks the line breaks, and SplitLines wraps it. Split,
 * TextAfter, TextBefore and TextBetween build on indexOf and treat an empty delimiter as never
 * found. The rest are thin wrappers over QString calls that adjust or clamp the result.
 */
#include "foundation/StringUtil.h"

namespace quillmar {

namespace {

bool IsBlank(QChar c) { return c.unicode() <= u' '; }

}  // namespace

QString Trim(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // The first loop stops at last, so an all-blank text leaves first == last and the second loop
    // does not run.
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QString TrimRight(const QString& text)
{
    qsizetype last = text.size();
    while (last > 0 && IsBlank(text[last - 1]))
        --last;
    return text.left(last);
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    AppendLines(text, lines);
    return lines;
}

void AppendLines(QStringView text, QStringList& lines)
{
    const qsizetype size = text.size();
    qsizetype pos = 0;
    // The next LF and CR are searched with Qt's vectorised scan and only
    // searched again once passed, so the text is scanned about twice at most.
    qsizetype nextLF = text.indexOf(u'\n');
    qsizetype nextCR = text.indexOf(u'\r');
    while (pos < size) {
        // Only a break position already passed is searched again from pos. A -1 stays -1, because
        // no later break of that kind exists.
        if (nextLF >= 0 && nextLF < pos)
            nextLF = text.indexOf(u'\n', pos);
        if (nextCR >= 0 && nextCR < pos)
            nextCR = text.indexOf(u'\r', pos);
        qsizetype end = size;
        if (nextLF >= 0)
            end = nextLF;
        if (nextCR >= 0 && nextCR < end)
            end = nextCR;
        lines.append(text.mid(pos, end - pos).toString());
        // A text that ends without a break stops here. One that ends with a break leaves pos ==
        // size instead, so no empty last line is added. Example: "a\r\nb" gives end 1 (the CR),
        // then pos 3 after skipping the LF, then "b" with end 4.
        if (end == size)
            break;
        pos = end + 1;
        if (text[end] == u'\r' && pos < size && text[pos] == u'\n')
            ++pos;
    }
}

void Split(const QString& text, const QString& delimiter, QStringList& list)
{
    list.clear();
    const QString trimmed = Trim(text);
    if (delimiter.isEmpty()) {
        list.append(trimmed);
        return;
    }
    qsizetype pos = 0;
    // Each search resumes past the delimiter, so pieces never overlap: "a||b" with "|" gives a, an
    // empty piece and b.
    for (qsizetype found = trimmed.indexOf(delimiter); found >= 0;
         found = trimmed.indexOf(delimiter, pos)) {
        list.append(trimmed.mid(pos, found - pos));
        pos = found + delimiter.size();
    }
    list.append(trimmed.mid(pos));
}

QString TextAfter(const QString& text, const QString& delimiter)
{
    const qsizetype found = delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
    return found < 0 ? QString() : text.mid(found + delimiter.size());
}

QString TextBefore(const QString& text, const QString& delimiter)
{
    const qsizetype found = delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
    return found < 0 ? QString() : text.left(found);
}

QString TextBetween(const QString& text, const QString& start, const QString& end)
{
    return TextBefore(TextAfter(text, start), end);
}

int CountOf(const QString& sub, const QString& text)
{
    if (sub.isEmpty())
        return 0;
    int count = 0;
    // Each search starts past the previous match, so "aaaa" holds "aa" twice, not three times.
    for (qsizetype found = text.indexOf(sub); found >= 0; found = text.indexOf(sub, found + sub.size()))
        ++count;
    return count;
}

int LastIndexOf(QChar character, const QString& text)
{
    const qsizetype found = text.lastIndexOf(character);
    // Adds one to the 0-based index, so 'c' in "abc" gives 3.
    return found < 0 ? -1 : static_cast<int>(found) + 1;
}

QString TextAfterLast(const QString& text, QChar character)
{
    const qsizetype found = text.lastIndexOf(character);
    return found < 0 ? QString() : text.mid(found + 1);
}

QString PadLeft(const QString& text, int width, QChar character)
{
    return text.rightJustified(width, character);
}

QString LineBreaksToBlanks(const QString& text)
{
    QString result = text;
    result.replace(u'\r', u' ').replace(u'\n', u' ');
    return result;
}

QString DropRight(const QString& text, int n)
{
    // A zero or negative n returns the text whole. An n past the length clamps to zero and gives
    // the empty text.
    return n <= 0 ? text : text.left(qMax<qsizetype>(0, text.size() - n));
}

QString BytesToHex(const QByteArray& bytes)
{
    // toHex yields lower-case digits; toUpper turns them into upper case, so the byte 0xAB gives
    // "AB".
    return QString::fromLatin1(bytes.toHex().toUpper());
}

}  // namespace quillmar
