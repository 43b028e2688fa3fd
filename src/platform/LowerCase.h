#pragma once
// Lower-case forms by the Unicode character database, for the texts shown to the
// user (the comparisons that ignore case fold with FoldCase, in Texte.h).
#include <string>
#include <string_view>

namespace platform {

// The lower-case form of a code point by the database's simple mappings (every
// script that has cases); a code point with no lower case is returned as it is.
char32_t ToLower(char32_t c);
// The text with its first code point in lower case (ToLower), the rest unchanged; a
// first byte that is no UTF-8 character stays as it is.
std::string LowercaseFirst(std::string_view s);

} // namespace platform
