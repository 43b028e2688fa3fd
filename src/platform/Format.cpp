/*
 * Turns a number into text in one pass over the pattern and one over the value. Format cuts the
 * pattern into a prefix, a number field and a suffix, counts the digit places in the field, and
 * has RoundedDigits produce decimal digits from the absolute value. It then pads, groups and trims
 * those digits, and only at the end puts the sign where the pattern asked for it. No state is kept
 * between calls.
 */
#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

bool IsNumberChar(char c) { return c == '#' || c == '0' || c == '.' || c == ','; }

// The digits of |value| rounded to `decimals` places: integer part and exactly
// `decimals` fraction digits.
void RoundedDigits(double a, int decimals, std::string& intDigits, std::string& fracDigits) {
    double scale = std::pow(10.0, decimals);
    double scaled = a * scale;
    // Below 9.0e15, just under 2^53, a double still holds every whole number exactly, so the
    // integer split loses nothing.
    if (decimals <= 15 && scaled < 9.0e15) {
        auto n = static_cast<uint64_t>(std::floor(scaled + 0.5));
        auto p = static_cast<uint64_t>(scale);
        intDigits = std::to_string(n / p);
        fracDigits.clear();
        if (decimals > 0) {
            std::string f = std::to_string(n % p);
            // The remainder loses its leading zeros as a number and gets them back here: 3.07 with
            // 2 decimals gives n = 307, p = 100, remainder "7", then "07".
            fracDigits = std::string(static_cast<size_t>(decimals) - f.size(), '0') + f;
        }
        return;
    }
    // Too large for exact integer arithmetic: the decimals are noise anyway.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, decimals);
    std::string s(buf, res.ptr);
    auto dot = s.find('.');
    intDigits = s.substr(0, dot);
    fracDigits = dot == std::string::npos ? std::string() : s.substr(dot + 1);
}

} // namespace

std::string Format(double value, const std::string& pattern) {
    // Split the pattern into the text before the number field, the field and the text after it.
    std::string before, field, after;
    bool minus = false, plus = false;
    size_t i = 0;
    int stage = 0;  // 0 before, 1 in the field, 2 after
    while (i < pattern.size()) {
        char c = pattern[i];
        // An escaped character also ends the number field. A backslash that ends the pattern has
        // nothing to escape and is copied as text.
        if (c == '\\' && i + 1 < pattern.size()) {
            (stage == 0 ? before : after) += pattern[i + 1];
            if (stage == 1) stage = 2;
            i += 2;
            continue;
        }
        if (stage < 2 && IsNumberChar(c)) {
            stage = 1;
            field += c;
        } else {
            // The field is one unbroken run: in "0 0" the second 0 is plain text of the suffix.
            if (stage == 1) stage = 2;
            // Only the first sign character counts; a later one is copied. The sign may follow the
            // number: "0-" writes -5 as "5-".
            if (c == '-' && !minus && !plus) {
                minus = true;
                (stage == 0 ? before : after) += '\x01';  // where the sign goes
            } else if (c == '+' && !minus && !plus) {
                plus = true;
                (stage == 0 ? before : after) += '\x01';
            } else {
                (stage == 0 ? before : after) += c;
            }
        }
        ++i;
    }

    std::string intPattern = field, fracPattern;
    bool hasPoint = false;
    if (auto dot = field.find('.'); dot != std::string::npos) {
        hasPoint = true;
        intPattern = field.substr(0, dot);
        fracPattern = field.substr(dot + 1);
    }
    int decimals = 0, requiredDecimals = 0, requiredInt = 0;
    bool grouping = false;
    for (char c : fracPattern)
        if (c == '#' || c == '0') ++decimals;
    // The last "0" sets how many decimals must stay, whatever "#" stands before it: ".#0" requires
    // 2, ".0#" only 1, so 2.5 keeps one decimal there.
    for (int k = 0, pos = 0; k < static_cast<int>(fracPattern.size()); ++k) {
        char c = fracPattern[static_cast<size_t>(k)];
        if (c == '#' || c == '0') {
            ++pos;
            if (c == '0') requiredDecimals = pos;
        }
    }
    for (char c : intPattern) {
        if (c == '0') ++requiredInt;
        if (c == ',') grouping = true;
    }

    std::string number;
    bool negative = false;
    if (std::isnan(value)) {
        number = "NAN";
    } else if (std::isinf(value)) {
        number = "INF";
        negative = value < 0;
    } else {
        std::string intDigits, fracDigits;
        RoundedDigits(std::fabs(value), decimals, intDigits, fracDigits);
        // Tested on the rounded digits, so -0.004 under "-0.00" counts as zero and gets no minus.
        bool zero = intDigits.find_first_not_of('0') == std::string::npos &&
                    fracDigits.find_first_not_of('0') == std::string::npos;
        negative = value < 0 && !zero;
        // Integer digits: the significant ones, padded with zeros to the required count.
        size_t first = intDigits.find_first_not_of('0');
        // A lone "0" becomes empty here, and only required places bring it back: 0.5 is ".5" under
        // "#.0" but "0.5" under "0.0".
        intDigits = first == std::string::npos ? std::string() : intDigits.substr(first);
        if (static_cast<int>(intDigits.size()) < requiredInt)
            intDigits.insert(0, static_cast<size_t>(requiredInt) - intDigits.size(), '0');
        // Grouping comes after the padding, so filled-in zeros are separated too: 7 under "0,000"
        // becomes "0007", then "0,007".
        if (grouping && intDigits.size() > 3) {
            std::string g;
            for (size_t k = 0; k < intDigits.size(); ++k) {
                if (k > 0 && (intDigits.size() - k) % 3 == 0) g += ',';
                g += intDigits[k];
            }
            intDigits = g;
        }
        // Fraction digits: trailing zeros dropped down to the last required place.
        while (static_cast<int>(fracDigits.size()) > requiredDecimals && fracDigits.back() == '0')
            fracDigits.pop_back();
        number = intDigits;
        // The point goes when no decimal is left: 3 under "0.#" is "3".
        if (hasPoint && !fracDigits.empty()) number += "." + fracDigits;
    }

    std::string sign;
    if (minus && negative) sign = "-";
    if (plus) sign = negative ? "-" : "+";
    std::string out;
    for (char c : before) out += c == '\x01' ? sign : std::string(1, c);
    out += number;
    for (char c : after) out += c == '\x01' ? sign : std::string(1, c);
    return out;
}

} // namespace platform
