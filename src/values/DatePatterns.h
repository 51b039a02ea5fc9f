#pragma once

#include <QLatin1String>

namespace quillmar {

// The building blocks of the date and time patterns. The date parser maps the
// groups of a matched pattern back to these names, so each text is unique.
// "[1|2]" holds the bar as a member; the patterns are kept as they have always
// been matched.
inline constexpr QLatin1String YEAR_4_REG{R"((\d{4}))"};
inline constexpr QLatin1String YEAR_2_REG{R"((\d{2}))"};
inline constexpr QLatin1String MONTH_D_REG{R"((1[0-2]|0?[0-9]))"};
inline constexpr QLatin1String MONTH_D_2_REG{R"((1[0-2]|0[0-9]))"};
inline constexpr QLatin1String MONTH_W_REG{R"(([^\d\s\-\\]*))"};
inline constexpr QLatin1String DAY_REG{R"(([1|2][0-9]|3[0-1]|0?[0-9]))"};
inline constexpr QLatin1String DAY_2_REG{R"(([1|2][0-9]|3[0-1]|0[0-9]))"};
inline constexpr QLatin1String HOUR_REG{R"((2[0-4]|1[0-9]|0?[0-9]))"};
inline constexpr QLatin1String MINUTE_REG{R"(([0-5]?[0-9]))"};
inline constexpr QLatin1String SECOND_REG{R"((0?[0-9]|[1-5][0-9]))"};
inline constexpr QLatin1String F3_REG{R"((\d{3}))"};
inline constexpr QLatin1String F6_REG{R"((\d{6}))"};
inline constexpr QLatin1String F7_REG{R"((\d{7}))"};
inline constexpr QLatin1String F9_REG{R"((\d{9}))"};

// Words that stand where a mask can stand.
inline constexpr QLatin1String CANNOT_DETECT{"Cannot Detect"};
inline constexpr QLatin1String AUTO_DETECT{"Auto Detect"};
inline constexpr QLatin1String DETECT_PER_RECORD{"detect per record"};

}  // namespace quillmar
