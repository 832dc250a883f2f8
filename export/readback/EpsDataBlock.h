#pragma once
// The equation's own data read back from the text of an EPS or PDF file: the
// comment lines between "%%QXFDataBegin" and "%%QXFDataEnd".
#include <optional>
#include <string>
#include <string_view>

namespace eps {

// The most bytes of an EPS read when looking for its data.
inline constexpr std::size_t kMaxEpsDataSearchBytes = 204800;

// The block's lines, each without its leading blanks and '%' marks, joined;
// nothing when the text has no "%%QXFDataBegin" line.
std::optional<std::string> getQXDataFromQXEPS(std::string_view text);

// The equation text the block carries (compressed and 6-bit encoded); nothing
// when there is no block, it is shorter than ten characters or it does not
// decode and expand.
std::optional<std::string> EquationTextFromEpsOrPdf(std::string_view text);

}  // namespace eps
