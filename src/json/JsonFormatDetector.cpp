#include "json/JsonFormatDetector.h"

#include "foundation/BlockTextReader.h"
#include "foundation/StringUtil.h"
#include "json/JsonObjectReaderLines.h"
#include "json/JsonTextUtil.h"

namespace quillmar {

bool TJsonFormatDetector::IsOneLineFormat(const QString& fileName) const
{
    TBlockTextReader reader;
    reader.Open(fileName);
    bool result = true;
    int count = 0;
    while (reader.HasMore() && count < OneLineSampleLines) {
        const QString line = Trim(ReadLineWithoutBom(reader));
        if (IsCommentLine(line))
            continue;
        if (line.startsWith(QLatin1Char('{'))
            && (line.endsWith(QLatin1Char('}')) || line.endsWith(QLatin1String("},")))) {
            ++count;
        } else {
            result = false;
            break;
        }
    }
    return result && count != 1;
}

bool TJsonFormatDetector::IsMultipleLineFormat(const QString& fileName) const
{
    TBlockTextReader reader;
    reader.Open(fileName);
    int count = 0;
    while (reader.HasMore() && count < MultipleLineSampleLines) {
        const QString line = TrimRight(ReadLineWithoutBom(reader));
        if (IsCommentLine(line))
            continue;
        if (count == 0 && line != QLatin1String("{"))
            return false;
        if (IsObjectClosingLine(line) && ReadNextContentLine(reader) == QLatin1String("{"))
            return true;
        ++count;
    }
    return false;
}

}  // namespace quillmar
