/*
 * Opens one text output file, writes encoded text to it, and flushes and closes it when the work
 * ends. Open must come before WriteText. It moves an existing file to a ".bak" copy, replacing any
 * older backup, creates the file and writes the byte-order mark of the encoding. Every failure
 * raises EInOutError.
 */
#include "dbwrite/FlatFileWriter.h"

#include "foundation/CharsetUtil.h"
#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "foundation/WriteOpen.h"

#include <QFileInfo>

namespace quillmar {

namespace {

struct TFileEncoding {
    QStringConverter::Encoding Converter;
    QByteArray Bom;
};

// Any text holding "UTF-8" counts as UTF-8; unknown names write in the
// system's 8-bit code page, as "ANSI" does.
TFileEncoding FileEncodingOf(const QString& name)
{
    if (name.contains(QLatin1String("UTF-8"), Qt::CaseInsensitive)) {
        // Only the exact name "UTF-8 + BOM" adds the mark; plain "UTF-8" or other names containing
        // it write none.
        const bool withBom = name.compare(QLatin1String("UTF-8 + BOM"), Qt::CaseInsensitive) == 0;
        return {QStringConverter::Utf8, withBom ? BOM_UTF8 : QByteArray()};
    }
    if (name.compare(ENCODING_UNICODE, Qt::CaseInsensitive) == 0)
        return {QStringConverter::Utf16LE, BOM_UTF16_LE};
    if (name.compare(ENCODING_UNICODE_BIG_ENDIAN, Qt::CaseInsensitive) == 0)
        return {QStringConverter::Utf16BE, BOM_UTF16_BE};
    return {QStringConverter::System, QByteArray()};
}

void MoveToBackup(const QString& fileName)
{
    const QString backup = fileName + QStringLiteral(".bak");
    // The rename fails while the backup name is taken, so the older backup is removed first.
    if (QFile::exists(backup)) {
        QFile old(backup);
        if (!old.remove())
            throw EInOutError(old.errorString());
    }
    QFile current(fileName);
    if (!current.rename(backup))
        throw EInOutError(current.errorString());
}

}  // namespace

void TFlatFileWriter::Open()
{
    // Dropping a stream left from an earlier Open closes that file before the new one is made.
    Stream.reset();
    const QString folder = QFileInfo(FileName()).absolutePath();
    if (!ForceDirectories(folder))
        throw EInOutError(QStringLiteral("Unable to create directory \"%1\"").arg(folder));
    if (QFile::exists(FileName()))
        MoveToBackup(FileName());

    auto file = std::make_unique<QFile>(FileName());
    // NewOnly: a file that someone else created in the meantime is not ours
    // to overwrite.
    const QString problem = OpenForWritingWithoutLink(*file, QIODevice::WriteOnly | QIODevice::NewOnly);
    if (!problem.isEmpty())
        throw EInOutError(problem);
    const TFileEncoding encoding = FileEncodingOf(Encoding);
    // A fresh encoder per Open keeps the encoder state of an earlier file from carrying over.
    FEncoder = QStringEncoder(encoding.Converter);
    if (!encoding.Bom.isEmpty() && file->write(encoding.Bom) != encoding.Bom.size())
        throw EInOutError(file->errorString());
    // The stream is kept only once the mark is written, so IsOpen stays false whenever Open
    // raises.
    Stream = std::move(file);
}

void TFlatFileWriter::WriteText(const QString& text)
{
    if (!Stream)
        throw EInOutError(QStringLiteral("File not open"));
    const QByteArray bytes = FEncoder.encode(text);
    if (Stream->write(bytes) != bytes.size())
        throw EInOutError(Stream->errorString());
}

void TFlatFileWriter::AfterWork()
{
    if (!Stream)
        return;
    // Taking the stream out first means the writer counts as closed even when the flush raises.
    std::unique_ptr<QFile> file = std::move(Stream);
    if (!file->flush())
        throw EInOutError(file->errorString());
    file->close();
}

}  // namespace quillmar
