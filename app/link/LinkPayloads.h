#pragma once
// Payloads of the page-layout link, read alike whichever way a request came
// (session bus or loopback TCP): the equation text in its 6-bit form, a
// picture's bytes, style-set names, and the bounds on each.
#include "platform/core/Limits.h"
#include "platform/link/LinkProtocol.h"

#include <cstddef>
#include <optional>
#include <string>

namespace vorne::pluginlink {

// Characters of the 6-bit web form: four for every three bytes, and the
// wrapping around them.
constexpr std::size_t WebFormLength(std::size_t bytes) { return (bytes * 4 + 2) / 3 + 9; }
// The longest equation payload: the web form of the largest equation text
// (compressed text is never much larger than the text).
inline constexpr std::size_t kMaxQxf6bitChars = WebFormLength(limits::kMaxEquationTextBytes);
inline constexpr std::size_t kMaxData6bitChars = WebFormLength(link::kMaxLinkGraphicBytes);
// Image data of this many characters or fewer holds no picture.
inline constexpr std::size_t kShortestImageData = 10;
// Longest style-set name taken, as the style-set files store it.
inline constexpr std::size_t kMaxStyleSetNameBytes = 254;

bool IsAscii(const std::string& text);
bool IsValidUtf8(const std::string& text);

// The equation text a payload carries, or nothing when it is missing, empty,
// too long or not the encoder's output.
std::optional<std::string> DecodeEquationPayload(const std::string* payload);
std::optional<std::string> DecodeImagePayload(const std::string* payload);
// Whether the editor reads the equation text whole. Content its reader would
// leave out (nesting deeper than it follows, items it does not know) makes a
// request's equation unusable: an answer made of the rest would pass off part
// of the equation as the whole.
bool EquationReadsWhole(const std::string& qxf);

// A style-set name names a file of the style-set folder: it may not reach out
// of it, and the set must exist. The two stand-in names of the default and
// factory sets are names, not files.
bool IsUsableStyleSetName(const std::string& name);
// A usable name of a style set that exists (or a stand-in name).
bool StyleSetExists(const std::string& name);

}  // namespace vorne::pluginlink
