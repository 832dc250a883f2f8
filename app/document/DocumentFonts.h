#pragma once
// Whether every font an opened equation names is installed. The program's
// own fonts come in pairs of alternatives: an equation naming one of a pair
// that is missing takes the other when that one is installed. The rest that
// are missing are listed, each once.
#include <functional>
#include <string>

class CEqn;

namespace doc {

// Font-table entries below this one are not checked.
inline constexpr int kFirstCheckedFontSlot = 3;
// A list longer than this is cut and ended with "...".
inline constexpr std::size_t kMaxMissingFontsChars = 120;

struct FontCheck {
  bool allInstalled = true;
  std::string missing;  // the names, separated by ", "
};

// `installed` tells whether a font of that name (program bytes) is there.
FontCheck CheckDocumentFonts(CEqn& eqn, const std::function<bool(const std::string&)>& installed);

// The font registry's answer.
bool FontInstalled(const std::string& name);

}  // namespace doc
