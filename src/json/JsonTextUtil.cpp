#include "json/JsonTextUtil.h"

#include "foundation/FileUtil.h"
#include "foundation/StringUtil.h"

namespace quillmar {

namespace {

// The text without its last character when that is the given one.
QString DropFinal(const QString& text, QChar last)
{
    return text.endsWith(last) ? text.chopped(1) : text;
}

}  // namespace

bool IsCommentLine(const QString& line)
{
    return line.startsWith(u'#') || line.startsWith(QLatin1String("//"))
           || (line.startsWith(QLatin1String("/*")) && line.endsWith(QLatin1String("*/")));
}

bool IsJsonArrayFile(const QString& fileName)
{
    QString firstLine = ReadFirstLine(fileName);
    // The block reader keeps a UTF-8 or UTF-16 byte-order mark as U+FEFF,
    // which trimming does not remove.
    if (firstLine.startsWith(QChar(0xFEFF)))
        firstLine.remove(0, 1);
    return Trim(firstLine).startsWith(u'[');
}

QString RepairJsonText(const QString& fileName)
{
    QString text = Trim(ReadTextFile(fileName));
    if (text.isEmpty())
        return text;
    if (text.startsWith(u'{')) {
        // An array wrapped in braces: {[ ... ]}
        const QString inner = Trim(TextAfter(text, QStringLiteral("{")));
        return inner.startsWith(u'[') ? DropFinal(inner, u'}') : text;
    }
    if (text.startsWith(QLatin1String("data(")))
        return DropFinal(TextAfter(text, QStringLiteral("data(")), u')');
    if (text.startsWith(u'#')) {
        while (text.startsWith(u'#'))
            text = Trim(TextAfter(text, QStringLiteral("\n")));
        return text;
    }
    if (!text.startsWith(u'['))
        return u'{' + TextAfter(text, QStringLiteral("{"));
    return text;
}

}  // namespace quillmar
