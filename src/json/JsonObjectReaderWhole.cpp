#include "json/JsonObjectReaderWhole.h"

#include "foundation/Logger.h"
#include "json/JsonParser.h"
#include "json/JsonTextUtil.h"

namespace quillmar {

namespace {

bool IsTextAfterValue(const EdwsJSONParseError& error)
{
    return error.Message().startsWith(TextAfterValueReason);
}

}  // namespace

TWholeJsonObjectReader::TWholeJsonObjectReader(const QString& fileName)
    : TJsonObjectReader(fileName)
{
    Parse();
    // Qualified: a constructor calls no operation virtually.
    TWholeJsonObjectReader::CountRecords();
}

void TWholeJsonObjectReader::Parse()
{
    QString firstMessage;
    try {
        // A document followed by more data (records one per line whose
        // layout was not recognised, say) must not lose that data silently.
        FRoot = ParseFile(FFileName, TTextAfterValue::Refused);
    } catch (const EdwsJSONParseError& error) {
        if (IsTextAfterValue(error))
            throw EdwsJSONParseError(QStringLiteral("File \"%1\": %2").arg(FFileName, error.Message()));
        firstMessage = error.Message();
    } catch (const Exception& error) {
        firstMessage = error.Message();
    }
    if (FRoot)
        return;
    if (!firstMessage.isEmpty())
        TLog::Global().Debug(QStringLiteral("ParseFile Exception: ") + firstMessage);

    try {
        FRoot = ParseString(RepairJsonText(FFileName), TTextAfterValue::Refused);
    } catch (const EdwsJSONParseError& error) {
        // Lines of the repaired text are not the file's: the first
        // message names the place in the file.
        if (IsTextAfterValue(error) && !firstMessage.isEmpty())
            throw EdwsJSONParseError(firstMessage);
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
