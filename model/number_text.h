#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rqm47 {

// Numbers typed by the user are read exactly, as decimals, never through binary floating point.
// A DecimalNumber holds the magnitude in units of 10^-14 (truncated), whether any nonzero digit
// was dropped beyond that, and whether the integer part was too large to hold (10,000 or more).
inline constexpr int kDecimalScale = 14;
inline constexpr std::int64_t kDecimalUnit = 100'000'000'000'000;  // 10^14

struct DecimalNumber {
    bool negative = false;
    std::int64_t units = 0;  // magnitude * 10^14
    bool tail = false;       // nonzero digits beyond 10^-14 were dropped
    bool huge = false;       // magnitude of 10,000 or more; `units` is then meaningless

    static DecimalNumber FromScaled(std::int64_t value, int decimals);
};

// Reads a leading number as a typed text starts with: blanks, an optional sign, digits, a point
// and digits; reading stops at the first other character. A text without a number gives 0.
DecimalNumber ParseLeadingNumber(std::string_view text);

// Converts a whole text by the locale's rules: blanks around, an optional sign, digits with at
// most one `separator`. Returns nothing when the text is not such a number.
std::optional<DecimalNumber> ParseLocaleNumber(std::string_view text, char separator);

// -1, 0 or 1 as `number` is below, equal to or above `scaled` / 10^decimals (decimals 0-14).
int CompareDecimal(const DecimalNumber& number, std::int64_t scaled, int decimals = 0);

// `number` rounded to `decimals` places (halves away from zero), as an integer count of
// 10^-decimals. `decimals` is 0 to 14; the number must not be huge.
std::int64_t RoundDecimal(const DecimalNumber& number, int decimals);

// `scaled` / 10^decimals written with at least one integer digit and exactly `decimals`
// decimals, e.g. (14550000, 5, '.') gives "145.50000".
std::string FormatFixed(std::int64_t scaled, int decimals, char separator);

}  // namespace rqm47
