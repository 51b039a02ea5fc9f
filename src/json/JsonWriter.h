#pragma once

#include <QString>
#include <QStringView>

namespace quillmar {

class TdwsJSONValue;

// Appends the value as compact JSON: no whitespace, numbers as their
// literal, strings escaped as WriteJSONString does.
void WriteJSON(const TdwsJSONValue& value, QString& out);

// Appends the text in double quotes: \" \\ \/ \b \t \n \f \r, every other
// character below 32 or above 255 as \u with four upper-case hex digits.
void WriteJSONString(QStringView text, QString& out);

}  // namespace quillmar
