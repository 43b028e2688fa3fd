/*
 * Works on UTF-8 text mostly by decoding it to a vector of code points, doing the search,
 * comparison or case change there, and encoding the result again. The slicing functions instead
 * turn code point positions into byte offsets and copy the original bytes. Both routes must
 * therefore count invalid bytes alike, one code point for each stray byte. A stray byte survives
 * slicing unchanged, but comes out as a two-byte character from the functions that decode and
 * encode. Numbers are converted with the locale-independent charconv functions.
 */
#include "platform/Texte.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

// Stricter than CodePoints, which never fails: the bytes C0 80 decode there to code point 0 but
// are refused here. An empty text is valid.
bool TexteUtf8Valide(std::string_view t) {
    std::size_t k = 0;
    while (k < t.size()) {
        const auto c = static_cast<unsigned char>(t[k]);
        if (c < 0x80) {
            ++k;
            continue;
        }
        // The length of the sequence, and the smallest code point it may encode (longer
        // forms of a shorter code point are no UTF-8).
        std::size_t n = 0;
        char32_t cp = 0, minimum = 0;
        // C0 and C1 could only begin an overlong form, and leads from F5 up only code points
        // beyond 10FFFF, so they are refused with the lone continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F, minimum = 0x80;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, cp = c & 0x0F, minimum = 0x800;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07, minimum = 0x10000;
        else return false;
        // k + n is the index of the last byte of the sequence, so a sequence cut off by the end of
        // the text is refused before its bytes are read.
        if (k + n >= t.size()) return false;
        for (std::size_t m = 1; m <= n; ++m) {
            const auto d = static_cast<unsigned char>(t[k + m]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // The lead byte alone does not settle the range: E0 80 80 gives 0, below its minimum of
        // 800 hex, and F4 90 80 80 gives 110000 hex.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        k += n + 1;
    }
    return true;
}

std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    // Each byte gives at most one code point, so the vector never grows beyond this.
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        char32_t cp = 0;
        if (c < 0x80) { out.push_back(c); ++i; continue; }
        if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        // extra stays 0 for a continuation byte in lead position and for F8 to FF; these and
        // truncated sequences take the fallback below.
        bool ok = extra > 0 && i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead is consumed, and the bytes after it are tried afresh: a text ending in E2
        // 82 gives the two code points E2 and 82.
        if (!ok) { out.push_back(c); ++i; continue; }   // stray byte: taken as Latin-1
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Each continuation byte carries six bits, the highest first: 20AC hex becomes E2 82 AC.
std::string EncodeUtf8(char32_t cp) {
    std::string r;
    if (cp < 0x80) r += static_cast<char>(cp);
    else if (cp < 0x800) { r += static_cast<char>(0xC0 | (cp >> 6)); r += static_cast<char>(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
        r += static_cast<char>(0xE0 | (cp >> 12)); r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        r += static_cast<char>(0xF0 | (cp >> 18)); r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); r += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return r;
}

std::string FromCodePoints(const std::vector<char32_t>& cps) {
    std::string r;
    r.reserve(cps.size());
    for (char32_t c : cps) r += EncodeUtf8(c);
    return r;
}

namespace {
// Byte offset of code point index `idx` (0-based); s.size() when past the end.
size_t ByteOffset(std::string_view s, int idx) {
    if (idx <= 0) return 0;
    size_t i = 0;
    int count = 0;
    while (i < s.size() && count < idx) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t step = 1;
        if ((c & 0xE0) == 0xC0) step = 2;
        else if ((c & 0xF0) == 0xE0) step = 3;
        else if ((c & 0xF8) == 0xF0) step = 4;
        // The same test as in CodePoints, with step equal to extra + 1. If one changes, the other
        // must too, or Len and the slicing functions disagree on positions.
        bool valid = c < 0x80 || (step > 1 && i + step <= s.size());
        for (size_t k = 1; valid && k < step; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) valid = false;
        i += valid ? step : 1;
        ++count;
    }
    return i;
}
} // namespace

// Pure ASCII has one byte per code point, so the byte count is returned without building a vector.
int Len(std::string_view s) {
    bool ascii = true;
    for (char c : s) if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    if (ascii) return static_cast<int>(s.size());
    return static_cast<int>(CodePoints(s).size());
}

std::string Mid(std::string_view s, int start) {
    if (start < 1) start = 1;
    // The offset never exceeds s.size(), so substr cannot throw; a start past the end gives an
    // empty text.
    size_t b = ByteOffset(s, start - 1);
    return std::string(s.substr(b));
}

std::string Mid(std::string_view s, int start, int length) {
    if (length <= 0) return {};
    if (start < 1) start = 1;
    size_t b = ByteOffset(s, start - 1);
    std::string_view rest = s.substr(b);
    // The length is measured from the start already found, not from the beginning of s. For
    // Mid("aéb", 2, 1), b is 1 and e is 2, the two bytes of "é".
    size_t e = ByteOffset(rest, length);
    return std::string(rest.substr(0, e));
}

std::string Left(std::string_view s, int count) {
    if (count <= 0) return {};
    return std::string(s.substr(0, ByteOffset(s, count)));
}

std::string Right(std::string_view s, int count) {
    if (count <= 0) return {};
    int n = Len(s);
    if (count >= n) return std::string(s);
    // With five code points and a count of 2, the start is 5 - 2 + 1 = 4, which leaves the last
    // two.
    return Mid(s, n - count + 1);
}

// Maps one code point to exactly one, so folding never shifts a position; StartsWith and the
// searches depend on this.
char32_t FoldCase(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // D7 is the multiplication sign, which sits among the capitals and has no case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0xB5) return 0x3BC;                                   // micro sign folds to Greek mu
    if (c >= 0x100 && c <= 0x17F) {                                // Latin Extended-A pairs
        // In these two runs the capitals are the odd code points (139 folds to 13A hex); in the
        // rest of the block they are the even ones.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
        if (c == 0x178) return 0xFF;
        return (c % 2 == 0 && c != 0x130 && c != 0x138 && c != 0x149) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;      // Greek capitals
    // Makes both small sigmas equal to the capital, which folds to 3C3 as well.
    if (c == 0x3C2) return 0x3C3;                                   // final sigma
    if (c >= 0x410 && c <= 0x42F) return c + 32;                    // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

char32_t ToUpper(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    // FF is left out because its capital is not 32 below it: that place is DF, the sharp s. F7 is
    // the division sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    return c;
}

// Lowercasing is folding, so a final sigma becomes an ordinary one and the micro sign becomes mu.
std::string Lowercase(std::string_view s) {
    auto cps = CodePoints(s);
    for (auto& c : cps) c = FoldCase(c);
    return FromCodePoints(cps);
}

std::string Uppercase(std::string_view s) {
    auto cps = CodePoints(s);
    for (auto& c : cps) c = ToUpper(c);
    return FromCodePoints(cps);
}

bool TexteEgal(std::string_view a, std::string_view b) {
    // Identical bytes need no decoding. Different sizes prove nothing: a stray byte E9 equals the
    // two-byte "é".
    if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
    return TexteCompare(a, b) == 0;
}

// Orders by folded code point, not by a language's alphabet: "é" comes after "z". When one text is
// a prefix of the other, the shorter comes first.
int TexteCompare(std::string_view a, std::string_view b) {
    auto ca = CodePoints(a), cb = CodePoints(b);
    size_t n = std::min(ca.size(), cb.size());
    for (size_t i = 0; i < n; ++i) {
        char32_t x = FoldCase(ca[i]), y = FoldCase(cb[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (ca.size() == cb.size()) return 0;
    return ca.size() < cb.size() ? -1 : 1;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // Cuts by code points rather than bytes, since texts equal under folding may differ in byte
    // length. An empty prefix matches.
    return TexteEgal(Left(s, Len(prefix)), prefix);
}

namespace {
// Index (0-based, in code points) of `find` in `hay` from `from`, or -1.
int FindCp(const std::vector<char32_t>& hay, const std::vector<char32_t>& find, size_t from, bool fold) {
    if (find.empty()) return -1;
    if (find.size() > hay.size()) return -1;
    // Written as a sum because a subtraction of unsigned sizes could wrap; a start past the end
    // simply finds nothing.
    for (size_t i = from; i + find.size() <= hay.size(); ++i) {
        bool ok = true;
        for (size_t k = 0; k < find.size(); ++k) {
            char32_t x = hay[i + k], y = find[k];
            if (fold ? FoldCase(x) != FoldCase(y) : x != y) { ok = false; break; }
        }
        if (ok) return static_cast<int>(i);
    }
    return -1;
}

// Resumes after each match in the source, so inserted text is never searched again: replacing
// every "aa" in "aaa" by "b" gives "ba".
std::string ReplaceImpl(std::string_view s, std::string_view find, std::string_view by, bool all, bool fold) {
    auto hay = CodePoints(s), f = CodePoints(find), b = CodePoints(by);
    // An empty pattern would never advance the loop, so the text is returned as it is.
    if (f.empty()) return std::string(s);
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < hay.size()) {
        int p = FindCp(hay, f, i, fold);
        if (p < 0) break;
        out.insert(out.end(), hay.begin() + i, hay.begin() + p);
        out.insert(out.end(), b.begin(), b.end());
        i = p + f.size();
        if (!all) break;
    }
    out.insert(out.end(), hay.begin() + std::min(i, hay.size()), hay.end());
    return FromCodePoints(out);
}
} // namespace

int InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

int InStr(int start, std::string_view s, std::string_view find) {
    if (start < 1) start = 1;
    auto hay = CodePoints(s), f = CodePoints(find);
    if (f.empty()) return 0;
    int p = FindCp(hay, f, static_cast<size_t>(start - 1), true);
    // The position counts from the beginning of s, not from start: looking for "B" in "abcabc"
    // from 3 finds index 4 and returns 5.
    return p < 0 ? 0 : p + 1;
}

int InStrExact(int start, std::string_view s, std::string_view find) {
    if (start < 1) start = 1;
    auto hay = CodePoints(s), f = CodePoints(find);
    if (f.empty()) return 0;
    int p = FindCp(hay, f, static_cast<size_t>(start - 1), false);
    return p < 0 ? 0 : p + 1;
}

int Asc(std::string_view s) {
    if (s.empty()) return 0;
    // A non-empty text decodes to at least one code point, so the index is valid; Left spares
    // decoding the rest.
    return static_cast<int>(CodePoints(Left(s, 1))[0]);
}

std::string Chr(int codePoint) { return EncodeUtf8(static_cast<char32_t>(codePoint)); }

std::string Replace(std::string_view s, std::string_view find, std::string_view by) {
    return ReplaceImpl(s, find, by, false, true);
}
std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view by) {
    return ReplaceImpl(s, find, by, true, true);
}
std::string ReplaceExact(std::string_view s, std::string_view find, std::string_view by) {
    return ReplaceImpl(s, find, by, false, false);
}
std::string ReplaceAllExact(std::string_view s, std::string_view find, std::string_view by) {
    return ReplaceImpl(s, find, by, true, false);
}

// Gives one field more than there are matches, so neighbouring or trailing separators yield empty
// fields: "a,,b" gives three and "a," gives two.
std::vector<std::string> Split(std::string_view s, std::string_view separator) {
    std::vector<std::string> out;
    auto hay = CodePoints(s), f = CodePoints(separator);
    if (f.empty()) { out.emplace_back(s); return out; }
    size_t i = 0;
    while (true) {
        int p = FindCp(hay, f, i, true);
        if (p < 0) break;
        out.push_back(FromCodePoints(std::vector<char32_t>(hay.begin() + i, hay.begin() + p)));
        i = p + f.size();
    }
    out.push_back(FromCodePoints(std::vector<char32_t>(hay.begin() + std::min(i, hay.size()), hay.end())));
    return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string r;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) r += separator;
        r += parts[i];
    }
    return r;
}

// Testing bytes is enough, because every byte of a multi-byte UTF-8 character is at least 80 hex
// and cannot be mistaken for one of these blanks.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

std::string TexteDouble(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    // Also catches negative zero, which to_chars would write as "-0".
    if (v == 0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end comes from res.ptr. The shortest form of a
    // double fits well within the buffer.
    return std::string(buf, res.ptr);
}

std::string TexteEntier(long long v) { return std::to_string(v); }

double Val(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    // from_chars refuses a leading "+", so the sign is read here and applied at the end.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) { negative = s[i] == '-'; ++i; }
    std::string_view t = s.substr(i);
    double v = 0.0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // from_chars reports overflow and underflow with the same code and leaves v unchanged, so the
    // text itself must tell which it was.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives an infinity, too small gives 0: the order of magnitude is the
        // place of the first significant digit relative to the point, plus the exponent.
        std::string_view num(t.data(), static_cast<size_t>(res.ptr - t.data()));
        size_t e = num.find_first_of("eE");
        std::string_view mantissa = num.substr(0, e);
        long long exponent = 0;
        if (e != std::string_view::npos) {
            size_t k = e + 1;
            bool minus = k < num.size() && num[k] == '-';
            if (k < num.size() && (num[k] == '-' || num[k] == '+')) ++k;
            for (; k < num.size() && num[k] >= '0' && num[k] <= '9'; ++k)
                if (exponent < 1000000000) exponent = exponent * 10 + (num[k] - '0');
            if (minus) exponent = -exponent;
        }
        size_t dot = mantissa.find('.');
        if (dot == std::string_view::npos) dot = mantissa.size();
        size_t first = mantissa.find_first_of("123456789");
        // "1e400" has magnitude 1 and a sum of 401, hence infinity; "0.001e-400" has -3 and -403,
        // hence 0. A nonzero digit exists, as a zero mantissa is never out of range.
        long long magnitude = first < dot ? static_cast<long long>(dot - first)
                                          : -static_cast<long long>(first - dot);
        v = exponent + magnitude > 0 ? HUGE_VAL : 0.0;
    } else if (res.ec != std::errc()) {
        // No number at the start, as in "abc" or a lone sign. Text after a number is no error:
        // "12abc" gives 12.
        return 0.0;
    }
    return negative ? -v : v;
}

} // namespace platform
