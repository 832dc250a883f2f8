#pragma once
// Reading and writing whole equation EPS files: the placed file read back
// (only a regular file, within a bound), a result written as a whole, and
// the baseline-display flag changed in place.
#include "platform/core/FourCharCode.h"
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorne::qxplugin {

// The type code of the plug-in's result files (their creator is the
// editor's, kEditorCreator).
inline constexpr FourCharCode kEpsFileType = FourCharCodeFromText("EPSF");

struct PluginContext;

// The whole file; nothing when it is missing, not a regular file, empty or
// larger than `maxBytes`.
std::optional<std::string> ReadEPS(const std::string& path, std::size_t maxBytes);

// Whether the file is an equation EPS: a regular file of at most
// 307200 bytes whose header holds a data block.
bool IsEquationEpsFile(const std::string& path);

// The three values of an equation EPS file; 1 when the file could be read.
std::int16_t GetBaselineInfo(const std::string& path, pagehost::PageRect& box, float& baseline, bool& flag);

// Writes `text` as the whole file (under a temporary name first) and marks
// it as an equation EPS ('EPSF', 'BVQX'). True when all was written.
bool saveEPSFile(const std::string& path, std::string_view text);

// Sets the "/SHOWBSLINE" digit of the EPS that `item` shows and has the
// host bring the item's link up to date. Only a line "/SHOWBSLINE", a blank
// and a digit is changed; anything else leaves the file as it is (0). The
// file keeps its type and creator. 1 when the host showed the change.
std::int16_t SetBaselineFlag(PluginContext& context, const pagehost::ItemRef& item, const std::string& path,
                             std::int16_t show);

// The built-in EPS of an empty equation.
const std::string& emptyQXEPSdata();
// "EmptyEquation.eps" in the temporary result folder, written when missing
// or when its bytes are not the built-in ones; false when the folder cannot
// be had or the file cannot be written.
bool EnsureEmptyEquationFile(std::string& path);

}  // namespace vorne::qxplugin
