/*
 * Reads typed numbers into DecimalNumber without floating point, compares and rounds them against
 * scaled integers, and writes scaled integers back as fixed-point text. Both parsers feed digits
 * to one Builder, which keeps the integer part, up to 14 fraction digits and a flag for dropped
 * nonzero digits. Finish turns these into units of 10^-14. CompareDecimal and RoundDecimal work on
 * those units, and FormatFixed writes integer counts like those RoundDecimal returns.
 */
#include "model/number_text.h"

#include <cctype>
#include <cstdlib>

namespace rqm47 {
namespace {

constexpr std::int64_t kMaxIntegerPart = 10'000;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::int64_t Pow10(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// Accumulates digits into a DecimalNumber.
class Builder {
public:
    void IntegerDigit(char c) {
        // Once the integer part reaches 10,000, further digits are ignored: the value is already
        // huge, and stopping keeps the int64 from overflowing.
        if (integer_ >= kMaxIntegerPart) {
            return;
        }
        integer_ = integer_ * 10 + (c - '0');
    }
    void FractionDigit(char c) {
        if (fractionDigits_ < kDecimalScale) {
            fraction_ = fraction_ * 10 + (c - '0');
            ++fractionDigits_;
        } else if (c != '0') {
            tail_ = true;
        }
    }
    DecimalNumber Finish(bool negative) const {
        DecimalNumber n;
        n.huge = integer_ >= kMaxIntegerPart;
        // The fraction is scaled up by the digits it lacks. For "2.5", fraction is 5 with one
        // digit, so units = 2*10^14 + 5*10^13.
        n.units = n.huge ? 0 : integer_ * kDecimalUnit + fraction_ * Pow10(kDecimalScale - fractionDigits_);
        n.tail = tail_;
        // A sign on zero is dropped, so "-0" and "-0.000" read as plain 0.
        n.negative = negative && (n.huge || n.units != 0 || n.tail);
        return n;
    }

private:
    std::int64_t integer_ = 0;
    std::int64_t fraction_ = 0;
    int fractionDigits_ = 0;
    bool tail_ = false;
};

}  // namespace

DecimalNumber DecimalNumber::FromScaled(std::int64_t value, int decimals) {
    DecimalNumber n;
    n.negative = value < 0;
    const std::int64_t magnitude = value < 0 ? -value : value;
    n.units = magnitude * Pow10(kDecimalScale - decimals);
    return n;
}

DecimalNumber ParseLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    Builder b;
    while (i < text.size() && IsDigit(text[i])) {
        b.IntegerDigit(text[i++]);
    }
    // Only '.' is taken as the point here, whatever the locale.
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            b.FractionDigit(text[i++]);
        }
    }
    return b.Finish(negative);
}

std::optional<DecimalNumber> ParseLocaleNumber(std::string_view text, char separator) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Builder b;
    bool inFraction = false;
    bool anyDigit = false;
    for (char c : text) {
        if (IsDigit(c)) {
            anyDigit = true;
            if (inFraction) {
                b.FractionDigit(c);
            } else {
                b.IntegerDigit(c);
            }
        } else if (c == separator && !inFraction) {
            inFraction = true;
        } else {
            // Any other character, including a second separator, makes the whole text invalid.
            return std::nullopt;
        }
    }
    // A lone sign, a lone separator or an empty text is not a number.
    if (!anyDigit) {
        return std::nullopt;
    }
    return b.Finish(negative);
}

int CompareDecimal(const DecimalNumber& number, std::int64_t scaled, int decimals) {
    // Compare magnitudes first, then apply signs.
    if (number.negative != (scaled < 0)) {
        return number.negative ? -1 : 1;
    }
    const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    const std::int64_t step = Pow10(kDecimalScale - decimals);
    int magnitudeOrder;
    // A reference of 10,000 or more has no units to compare against. A huge typed value counts as
    // larger and any other typed value as smaller.
    if (magnitude / Pow10(decimals) >= kMaxIntegerPart) {
        magnitudeOrder = number.huge ? 1 : -1;  // both huge: the typed value counts as larger
    } else if (number.huge) {
        magnitudeOrder = 1;
    } else if (number.units != magnitude * step) {
        magnitudeOrder = number.units > magnitude * step ? 1 : -1;
    } else {
        // Equal units with dropped nonzero digits mean the typed value is slightly larger.
        magnitudeOrder = number.tail ? 1 : 0;
    }
    return number.negative ? -magnitudeOrder : magnitudeOrder;
}

std::int64_t RoundDecimal(const DecimalNumber& number, int decimals) {
    const std::int64_t step = Pow10(kDecimalScale - decimals);
    std::int64_t whole = number.units / step;
    const std::int64_t rest = number.units % step;
    // Halves go away from zero; dropped digits only ever push a remainder upward.
    if (rest * 2 > step || (rest * 2 == step)) {
        ++whole;
    }
    return number.negative ? -whole : whole;
}

std::string FormatFixed(std::int64_t scaled, int decimals, char separator) {
    const bool negative = scaled < 0;
    std::string digits = std::to_string(negative ? -scaled : scaled);
    if (static_cast<int>(digits.size()) <= decimals) {
        // Zero-padding to decimals + 1 digits keeps one integer digit: (5, 3, ',') pads "5" to
        // "0005" and gives "0,005".
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    }
    std::string result = negative ? "-" : "";
    if (decimals > 0) {
        result += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
        result += separator;
        result += digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    } else {
        result += digits;
    }
    return result;
}

}  // namespace rqm47
