#include "ui/SqlFileText.h"

#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"

#include <QFile>

#include <algorithm>

namespace quillmar::ui {

QString ReadSqlFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Can not open the SQL file \"%1\": %2").arg(fileName, file.errorString()));
    // Text in any of the encodings read holds no zero byte outside UTF-16,
    // whose byte-order mark the reader honours.
    const QByteArray bytes = file.readAll();
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!utf16 && bytes.contains('\0'))
        throw Exception(QStringLiteral("The file \"%1\" is not a text file.").arg(fileName));
    return ReadTextFile(fileName);
}

void WriteSqlFile(const QString& fileName, const QString& text)
{
    // The 8-bit code page would lose characters outside it: such a text is
    // written as UTF-8 behind a byte-order mark, which the reader honours.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        WriteTextFile(text, fileName);
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Can not write the SQL file \"%1\": %2").arg(fileName, file.errorString()));
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (file.write("\xEF\xBB\xBF" + lines.toUtf8()) < 0)
        throw Exception(QStringLiteral("Can not write the SQL file \"%1\": %2").arg(fileName, file.errorString()));
}

}  // namespace quillmar::ui
