#include "json/JsonObjectReaderWhole.h"

#include "foundation/FileUtil.h"
#include "foundation/Logger.h"
#include "foundation/StringUtil.h"
#include "json/JsonParser.h"
#include "json/JsonTextUtil.h"

namespace quillmar {

namespace {

const QString NotValidJson = QStringLiteral("maybe not a valid JSON file");

}  // namespace

TWholeJsonObjectReader::TWholeJsonObjectReader(const QString& fileName)
    : TJsonObjectReader(fileName)
{
    Parse();
    CountRecords();
}

void TWholeJsonObjectReader::Parse()
{
    QString firstMessage;
    try {
        FRoot = ParseFile(FFileName);
        // A root that ends on the second line may be the first of several
        // objects written one per line; the rest of the file decides.
        if (FRoot && FRoot->EndLine() == 1 && !Trim(ReadTextFile(FFileName)).endsWith(QLatin1Char('}')))
            throw Exception(QStringLiteral("File \"%1\" %2.").arg(FFileName, NotValidJson));
    } catch (const Exception& error) {
        FRoot.reset();
        if (error.Message().contains(NotValidJson))
            throw;
        firstMessage = error.Message();
        TLog::Global().Debug(QStringLiteral("ParseFile Exception: ") + firstMessage);
    }
    if (FRoot)
        return;

    try {
        FRoot = ParseString(RepairJsonText(FFileName));
    } catch (const EdwsJSONParseError&) {
        throw;
    } catch (const Exception& error) {
        throw Exception(firstMessage.isEmpty() ? error.Message() : firstMessage);
    }
}

void TWholeJsonObjectReader::CountRecords()
{
    FRecordCount = 1;
}

qint64 TWholeJsonObjectReader::CurrentLine() const
{
    return 1;
}

void TWholeJsonObjectReader::ReadNext()
{
    ++FRecordIndex;
}

}  // namespace quillmar
