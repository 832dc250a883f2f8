#pragma once
// Font names arrive as the bytes a document stores: Mac OS Roman for Western
// names, Mac Japanese (CP932) for Japanese ones. Installed fonts are named in
// UTF-8. These are the spellings under which a stored name may be installed.
#include <string>
#include <string_view>
#include <vector>

namespace vorne {

// The name itself, then its reading as Mac Japanese and as Mac OS Roman when
// those differ from it.
std::vector<std::string> NameSpellings(std::string_view name);

// The stored name as a person reads it: as Mac Japanese when the bytes are
// valid there and hold a two-byte character, else as Mac OS Roman.
std::string DisplayFontName(std::string_view name);

// A two-byte Mac Japanese code as one Unicode character, 0 when it is not one.
char32_t MacJapaneseToUnicode(unsigned short code);

}  // namespace vorne
