#pragma once
// Numbers written with a pattern.
#include <string>

namespace platform {

// The value written after a pattern. In the pattern's number field, "#" is a digit
// shown only when significant, "0" a digit always shown, "." the decimal point and
// "," a thousands separator; "-" shows a minus sign before a negative value (and
// nothing before another), "+" shows the sign of every value; "\" takes the next
// character as it is; every other character is copied. Without "-" or "+" no sign
// is written. The value is rounded (halves away from zero) to as many decimals as
// the pattern has digit places after its point; integer digits are all shown,
// however few places the pattern has. A value that rounds to 0 has no minus sign.
// Infinite and NaN values are written "INF", "-INF" and "NAN".
std::string Format(double value, const std::string& pattern);

} // namespace platform
