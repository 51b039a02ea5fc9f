#include "ui/source/JsonTextPreview.h"

#include "foundation/CharsetUtil.h"
#include "foundation/Exceptions.h"

#include <QFile>
#include <QStringList>

namespace quillmar::ui {

namespace {

QString DecodeLines(const QString& encodingName, QByteArrayView bytes)
{
    TTextDecoder decoder = MakeDecoder(encodingName);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Lines split at LF, a CR before it dropped; a final line break ends the
// last line rather than starting an empty one.
QStringList SplitLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QString Limited(QString text)
{
    if (text.size() > TJsonTextPreview::ShownCharacters)
        text.truncate(TJsonTextPreview::ShownCharacters);
    return text;
}

QString FirstCharacters(const QString& text)
{
    return Limited(text) + TJsonTextPreview::Gap();
}

// The last lines of the file, read from its end in growing blocks until
// they hold enough whole lines (or the sampled size is reached).
QStringList LastLines(QFile& file, const QString& encodingName, int count)
{
    const bool utf16 = IsUtf16Encoding(encodingName);
    for (qint64 block = 65536;; block *= 4) {
        qint64 start = std::max<qint64>(0, file.size() - block);
        if (utf16)
            start &= ~qint64(1);
        if (!file.seek(start))
            throw EInOutError(QStringLiteral("Can not read the end of the file ") + file.fileName());
        QStringList lines = SplitLines(DecodeLines(encodingName, file.read(file.size() - start)));
        const bool whole = start == 0;
        // The first line of a block that does not start the file is cut.
        if (!whole && !lines.isEmpty())
            lines.removeFirst();
        if (lines.size() >= count || whole || block >= TJsonTextPreview::SampledBytes)
            return lines.mid(std::max<qsizetype>(0, lines.size() - count));
    }
}

}  // namespace

QString TJsonTextPreview::ForFile(const QString& fileName, const std::atomic<bool>& cancel)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Can not open the file ") + fileName + QStringLiteral(": ") + file.errorString());
    const QString encodingName = DetectEncoding(fileName);
    const QByteArray head = file.read(SampledBytes);
    const bool wholeFile = file.atEnd();
    const QString headText = DecodeLines(encodingName, head);
    QStringList lines = SplitLines(headText);
    // The last line of a sample that stops inside the file may be cut.
    if (!wholeFile && !lines.isEmpty())
        lines.removeLast();
    if (cancel)
        return {};
    if (lines.size() > ShownLines) {
        const QString first = Limited(lines.mid(0, HeadLines).join(QLatin1Char('\n')));
        const QStringList last = wholeFile ? lines.mid(lines.size() - TailLines) : LastLines(file, encodingName, TailLines);
        return first + Gap() + Limited(last.join(QLatin1Char('\n')));
    }
    if (!wholeFile)
        return FirstCharacters(headText);
    if (lines.size() <= 2 && file.size() > ShownCharacters)
        return FirstCharacters(headText);
    return Limited(lines.join(QLatin1Char('\n')));
}

}  // namespace quillmar::ui
