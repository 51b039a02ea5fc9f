#pragma once

#include "access/FieldType.h"

#include <optional>

namespace quillmar {

// The field type of an exact numeric column (NUMBER, NUMERIC, DECIMAL):
// whole numbers that fit 32 bits are integers, up to 18 digits large
// integers, everything else (fractions, no declared precision) floats.
constexpr TFieldType NumericFieldType(std::optional<int> precision, std::optional<int> scale)
{
    if (!precision || *precision <= 0 || scale.value_or(0) != 0)
        return TFieldType::ftFloat;
    if (*precision <= 9)
        return TFieldType::ftInteger;
    if (*precision <= 18)
        return TFieldType::ftLargeint;
    return TFieldType::ftFloat;
}

}  // namespace quillmar
