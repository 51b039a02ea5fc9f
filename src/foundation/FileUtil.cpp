#include "foundation/FileUtil.h"

#include "foundation/BlockTextReader.h"
#include "foundation/CharsetUtil.h"
#include "foundation/Exceptions.h"
#include "foundation/StringUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace quillmar {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString ElisionText = QStringLiteral("\r\n\r\n...\r\n\r\n\r\n");

constexpr qint64 TailSampleBytes = 1048576;
// A sample is read a sample block at a time: a megabyte read at once would
// be a megabyte of fresh memory, faulted in page by page, for a few lines.
constexpr qint64 SamplePieceBytes = TBlockTextReader::SampleBlockSize;
constexpr int HeadSampleChars = 100000;
// Files of one or two lines from this size on are sampled by characters.
constexpr qint64 HeadSampleMinBytes = 100001;

QString FileErrorText(const char* action, const QFile& file)
{
    return QStringLiteral("Cannot %1 file \"%2\". %3")
        .arg(QLatin1String(action), QDir::toNativeSeparators(file.fileName()), file.errorString());
}

void WriteLines(const QStringList& lines, const QString& fileName)
{
    QStringEncoder encoder(QStringConverter::System);
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(FileErrorText("create", file));
    if (file.write(bytes) != bytes.size())
        throw EInOutError(FileErrorText("write", file));
}

// The first characters of the file in the encoding DetectEncoding reports,
// without the byte-order mark. Reads only as many bytes as that many
// characters can take.
QString FirstCharacters(const QString& fileName, int count)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(FileErrorText("open", file));
    const QByteArray bytes = file.read(qint64(count) * 4 + BOM_UTF8.size());
    const QByteArray bom = BomOf(bytes);
    TTextDecoder decoder = MakeDecoder(DetectEncoding(fileName));
    const QString text = decoder.decode(QByteArrayView(bytes).sliced(bom.size()));
    return text.left(count);
}

QByteArray ReadAt(QFile& file, qint64 from, qint64 size)
{
    if (!file.seek(from))
        throw EInOutError(FileErrorText("read", file));
    return file.read(size);
}

// Where the first zero byte of [from, to) stands; `to` when there is none.
qint64 FirstZeroByte(QFile& file, qint64 from, qint64 to)
{
    for (qint64 at = from; at < to; at += SamplePieceBytes) {
        const QByteArray piece = ReadAt(file, at, qMin(SamplePieceBytes, to - at));
        const qsizetype zero = piece.indexOf('\0');
        if (zero >= 0)
            return at + zero;
        if (piece.isEmpty())
            break;
    }
    return to;
}

}  // namespace

QString ReadFirstLine(const QString& fileName)
{
    TBlockTextReader reader(TBlockTextReader::SampleBlockSize);
    reader.Open(fileName);
    return reader.ReadLine();
}

QStringList ReadFirstLines(const QString& fileName, int n, const QString& encodingName)
{
    TBlockTextReader reader(TBlockTextReader::SampleBlockSize);
    reader.Open(fileName);
    reader.SetEncoding(encodingName);
    QStringList lines;
    while (lines.size() < n && reader.HasMore())
        lines.append(TrimRight(reader.ReadLine()));
    return lines;
}

QString FirstLinesText(const QString& fileName, int n)
{
    return ReadFirstLines(fileName, n, DetectEncoding(fileName)).join(CRLF);
}

QString LastLinesText(const QString& fileName, int n)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(FileErrorText("open", file));
    const qint64 tailStart = file.size() - qMin(TailSampleBytes, file.size());
    const qint64 end = FirstZeroByte(file, tailStart, file.size());
    // Only as much of the tail as its last n lines take is decoded: once
    // more than n lines show, the last n began after a line break, and are
    // the lines the whole tail ends with.
    QStringList lines;
    for (qint64 window = SamplePieceBytes;; window *= 2) {
        const qint64 from = qMax(tailStart, end - window);
        const QByteArray bytes = ReadAt(file, from, end - from);
        TTextDecoder decoder = MakeDecoder(ENCODING_ANSI);
        const QString text = decoder.decode(bytes);
        lines = SplitLines(text);
        if (lines.size() > n || from == tailStart)
            break;
    }
    return lines.mid(qMax<qsizetype>(0, lines.size() - n)).join(CRLF);
}

QString FileSample(const QString& fileName, qint64 lineCount)
{
    if (lineCount <= 2 && GetFileSize(fileName) >= HeadSampleMinBytes)
        return FirstCharacters(fileName, HeadSampleChars) + ElisionText;
    if (lineCount > 100)
        return FirstLinesText(fileName, 80) + ElisionText + LastLinesText(fileName, 20);
    return FirstLinesText(fileName, 100);
}

QString FileSizeText(const QString& fileName)
{
    const qint64 size = GetFileSize(fileName);
    if (size < 1024)
        return QString::number(size) + QStringLiteral(" Bytes");
    if (size >= 1048576)
        return QString::asprintf("%8.3f", double(size) / 1048576.0) + QStringLiteral(" MB");
    return QString::asprintf("%3.3f", double(size) / 1024.0) + QStringLiteral(" KB");
}

qint64 GetFileSize(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.size() : -1;
}

QDateTime GetFileDateTime(const QString& fileName)
{
    return QFileInfo(fileName).lastModified();
}

QString ReadTextFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(FileErrorText("open", file));
    return SplitLines(DecodeWithBom(file.readAll())).join(CRLF);
}

void WriteTextFile(const QString& text, const QString& fileName)
{
    WriteLines(SplitLines(text), fileName);
}

QString CheckWritable(const QString& fileName)
{
    try {
        WriteLines(QStringList{QString()}, fileName);
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

QString FileNameWithoutExt(const QString& path)
{
    return RemoveExt(QFileInfo(path).fileName());
}

QString RemoveExt(const QString& name)
{
    const qsizetype folderEnd = QDir::fromNativeSeparators(name).lastIndexOf(u'/');
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > folderEnd ? name.left(dot) : name;
}

bool ForceDirectories(const QString& path)
{
    return !path.isEmpty() && QDir().mkpath(path);
}

}  // namespace quillmar
