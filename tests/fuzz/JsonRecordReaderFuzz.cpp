// Writes arbitrary bytes to a file and reads it through the layout decision
// and each of the three record readers, checking what must hold for every
// file: failures are the system's own exceptions, counts and positions stay
// consistent, and moving to a record gives the text reading in order gave.

#include "json/JsonObjectReader.h"
#include "json/JsonObjectReaderLines.h"
#include "json/JsonObjectReaderWhole.h"
#include "json/JsonParser.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace quillmar;

namespace {

// Enough records to reach every kind of line a small input holds.
constexpr int MAX_RECORDS = 200;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The one input file. Line counts are cached by name and modification time
// (to the second), so every input gets a later time of its own.
QString WriteInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static qint64 inputs = 0;
    const QString path = folder.filePath(QStringLiteral("input.json"));
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Require(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size));
    file.close();
    Require(file.open(QIODevice::ReadWrite));
    Require(file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + ++inputs), QFileDevice::FileModificationTime));
    return path;
}

// A reader that could not be built failed with the system's own exception.
template <class TReader>
std::unique_ptr<TReader> Build(const QString& path)
{
    try {
        return std::make_unique<TReader>(path);
    } catch (const Exception&) {
        return nullptr;
    }
}

// Reads the records in order, parsing each, then moves back to some of
// them: the reader must give the same text again. Once read to the end,
// the count is the records there were.
void ReadAll(TJsonObjectReader& reader)
{
    Require(reader.RecordIndex() <= 1);
    Require(reader.RecordCount() >= 0);
    QStringList texts;
    if (reader.RecordIndex() == 1)
        texts.append(reader.Text());
    while (reader.HasNext() && texts.size() < MAX_RECORDS) {
        reader.ReadNext();
        texts.append(reader.Text());
        Require(reader.RecordIndex() == texts.size());
        Require(reader.CurrentLine() >= 0);
    }
    if (!reader.HasNext())
        Require(reader.RecordCount() == texts.size());
    for (const QString& text : std::as_const(texts)) {
        try {
            ParseString(text.trimmed(), TTextAfterValue::Refused);
        } catch (const EdwsJSONParseError&) {
        }
    }
    reader.Rewind();
    Require(reader.RecordIndex() == 0 && reader.Text().isEmpty());
    for (const int index : {static_cast<int>(texts.size()) - 1, 0, static_cast<int>(texts.size()) / 2}) {
        if (index < 0 || index >= texts.size())
            continue;  // a file without records has no record to move to
        Require(reader.MoveTo(index));
        Require(reader.RecordIndex() == index + 1);
        Require(reader.Text() == texts[index]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = WriteInput(data, size);

    try {
        Require(TJsonObjectReader::CreateForFile(path)->FileName() == path);
    } catch (const Exception&) {
    }

    if (auto reader = Build<TOneLineJsonObjectReader>(path)) {
        Require(reader->IsLineBased() && reader->SkippedLines() >= 0);
        ReadAll(*reader);
    }
    if (auto reader = Build<TMultipleLineJsonObjectReader>(path)) {
        Require(reader->IsLineBased() && reader->ObjectLines() >= 0);
        ReadAll(*reader);
    }
    if (auto reader = Build<TWholeJsonObjectReader>(path)) {
        Require(!reader->IsLineBased() && reader->RecordCount() == 1 && reader->CurrentLine() == 1);
        Require(reader->Text().isEmpty());
    }
    return 0;
}
