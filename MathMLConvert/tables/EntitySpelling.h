#pragma once
// How an entity is spelled under an entity style, and a row's LaTeX under the
// allowed packages: shared by the symbol, shape, accent and character-map
// lookups.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorne::convert_tables {

// What the lookups answer when a table has no row: an identifier of -1, or
// the text "?".
inline constexpr int kNotFound = -1;
inline constexpr const char* kNoText = "?";

// "#x" and the code point in lower-case hexadecimal without leading zeros;
// "?" for code point 0 (the symbol has no character to refer to).
std::string NumericEntity(uint32_t codePoint);

// Room for "#x" and the eight hex digits a code point takes at most.
inline constexpr std::size_t kNumericEntityRoom = 16;

// The same spelling put together in `room`, for a writer that only reads
// it: a symbol is written in nearly every equation, and no string is made.
std::string_view NumericEntityIn(uint32_t codePoint, char (&room)[kNumericEntityRoom]);

// Style 0, or style 1 on a row whose entity kind is not 1, gives the numeric
// form of the code point; every other case gives the row's entity text as is.
std::string SpellEntity(int entityStyle, int entityKind, const char* entityName, uint32_t codePoint);

// The row's LaTeX when it needs no package or one of the allowed ones, else
// kNoText; the packages the row needs are handed back either way.
std::string LatexWithinPackages(const char* latex, uint32_t packageBits, uint32_t allowedPackages,
                                uint32_t& rowPackages);

}  // namespace vorne::convert_tables
