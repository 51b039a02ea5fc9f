#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quillmar {

// The first line of the file, read by a block text reader with the
// encoding detected from the byte-order mark. Raises EInOutError when the
// file cannot be opened.
QString ReadFirstLine(const QString& fileName);

// Up to n lines from the start, read in the named encoding, each with its
// trailing blanks removed.
QStringList ReadFirstLines(const QString& fileName, int n, const QString& encodingName);

// ReadFirstLines in the encoding DetectEncoding reports, joined with CR LF.
QString FirstLinesText(const QString& fileName, int n);

// The last n lines of the file's last MiB, decoded in the system's 8-bit
// code page up to the first zero byte, joined with CR LF.
QString LastLinesText(const QString& fileName, int n);

// The preview of a file shown and logged when it is opened, given its line
// count: the head of a file of one or two long lines, the first 80 and last
// 20 lines of a file of more than 100, otherwise its first 100 lines.
QString FileSample(const QString& fileName, qint64 lineCount);

// "123 Bytes", "  1.500 KB" style, "   1.000 MB".
QString FileSizeText(qint64 size);
QString FileSizeText(const QString& fileName);

// The size in bytes; -1 for a missing file. 64-bit: source files may well
// exceed 2 GiB.
qint64 GetFileSize(const QString& fileName);

// The last-write time in local time; invalid for a missing file.
QDateTime GetFileDateTime(const QString& fileName);

// The whole file as text (byte-order mark honoured, the system's 8-bit code
// page without one), its lines joined with CR LF. Raises EInOutError when
// the file cannot be read.
QString ReadTextFile(const QString& fileName);

// Creates or overwrites the file with the lines of the text, each ended by
// CR LF, in the system's 8-bit code page. Raises EInOutError on failure.
void WriteTextFile(const QString& text, const QString& fileName);

// Creates or overwrites the file with one empty line. Returns the empty
// text on success, else the error message; never raises.
QString CheckWritable(const QString& fileName);

// The file name part of the path without its extension.
QString FileNameWithoutExt(const QString& path);

// The name without its extension (the part from the last "." of the last
// path segment); a name without extension unchanged.
QString RemoveExt(const QString& name);

// Creates every missing folder of the path; true when the folder exists
// afterwards.
bool ForceDirectories(const QString& path);

}  // namespace quillmar
