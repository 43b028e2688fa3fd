#pragma once
// Text helpers over UTF-8 std::string. Positions and lengths count code points
// from 1, as the design's texts do; comparisons that "ignore case" fold letters
// (Latin, Latin-1, Greek) with simple Unicode case folding.
#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

namespace platform {

// Code points of a UTF-8 text (invalid bytes are taken as Latin-1 code points).
std::vector<char32_t> CodePoints(std::string_view s);
std::string FromCodePoints(const std::vector<char32_t>& cps);
std::string EncodeUtf8(char32_t cp);
// Whether the bytes are UTF-8 text: no stray byte, no overlong form, no surrogate.
bool TexteUtf8Valide(std::string_view s);

int Len(std::string_view s);                                  // code points
std::string Mid(std::string_view s, int start);                // from start (1-based) to the end
std::string Mid(std::string_view s, int start, int length);    // length code points from start
std::string Left(std::string_view s, int count);
std::string Right(std::string_view s, int count);
// Position (1-based) of the first occurrence of `find` at or after `start`, ignoring case; 0 when absent.
int InStr(std::string_view s, std::string_view find);
int InStr(int start, std::string_view s, std::string_view find);
// Same, with an exact (case-sensitive) comparison.
int InStrExact(int start, std::string_view s, std::string_view find);
int Asc(std::string_view s);                                   // first code point, 0 for empty text
std::string Chr(int codePoint);

char32_t FoldCase(char32_t c);
char32_t ToUpper(char32_t c);
std::string Lowercase(std::string_view s);
std::string Uppercase(std::string_view s);

bool TexteEgal(std::string_view a, std::string_view b);       // ignores case
int TexteCompare(std::string_view a, std::string_view b);     // ignores case: <0, 0, >0
bool StartsWith(std::string_view s, std::string_view prefix); // ignores case

// Replace the first occurrence / every occurrence, matching without regard to case.
std::string Replace(std::string_view s, std::string_view find, std::string_view by);
std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view by);
// Exact-case variants.
std::string ReplaceExact(std::string_view s, std::string_view find, std::string_view by);
std::string ReplaceAllExact(std::string_view s, std::string_view find, std::string_view by);

// Fields of a text at a separator (matched without regard to case); an empty text gives one empty field.
std::vector<std::string> Split(std::string_view s, std::string_view separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string Trim(std::string_view s);

// The default decimal text of a Double: the shortest text that reads back to the same value.
std::string TexteDouble(double v);
// Decimal text of an integer.
std::string TexteEntier(long long v);

// Text to Double: leading blanks skipped, reads the longest numeric prefix ("." decimal point);
// 0 when there is none. Overflow gives an infinity.
double Val(std::string_view s);

// The platform's line end.
inline constexpr const char* EndOfLine = "\n";

} // namespace platform
