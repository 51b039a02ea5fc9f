#pragma once

#include <QStringView>

#include <optional>

namespace quillmar {

// The value of a plain decimal text: an optional minus, ASCII digits, and
// optionally a point followed by more digits, fifteen digits at most. Such
// a number and its power of ten are exact doubles, so one division gives
// the correctly rounded value, as the general conversion does, at a
// fraction of its cost. Any other text gives nothing.
std::optional<double> ReadPlainDecimal(QStringView text);

}  // namespace quillmar
