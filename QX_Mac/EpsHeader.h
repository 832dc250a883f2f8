#pragma once
// What the plug-in reads back out of an equation EPS: the bounding box, the
// baseline, the baseline-display flag and the equation's own data. Every CR
// and every LF ends a line (a CR LF pair leaves an empty line between), and
// lines are read whole. The header readers look at the lines before
// "%%EndComments", however many there are; the flag is set in the procedure
// part, so its readers look at every line.
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorne::qxplugin {

inline constexpr std::string_view kBoundingBoxMarker = "%%BoundingBox:";
// The exact box beside the whole-point one; it is read in its place when present.
inline constexpr std::string_view kHiResBoundingBoxMarker = "%%HiResBoundingBox:";
inline constexpr std::string_view kBaselineMarker = "%%Baseline:";
inline constexpr std::string_view kShowBaselineMarker = "/SHOWBSLINE";
inline constexpr std::string_view kDataBeginMarker = "%%QXFDataBegin";
inline constexpr std::string_view kDataEndMarker = "%%QXFDataEnd";
inline constexpr std::string_view kEndCommentsMarker = "%%EndComments";

// Where each value starts in its line: after the marker and one blank; the
// flag digit follows "/SHOWBSLINE" and a blank; a data line's text follows "%% ".
inline constexpr std::size_t kBoundingBoxValueOffset = 15;
inline constexpr std::size_t kHiResBoundingBoxValueOffset = 20;
inline constexpr std::size_t kBaselineValueOffset = 12;
inline constexpr std::size_t kShowBaselineDigitOffset = 12;
inline constexpr std::size_t kDataLineTextOffset = 3;

// Sizes past this many points, or non-finite ones, are not an equation's.
inline constexpr double kMaxEpsCoordinate = 100000;

// Every line of the text, without its line end; a last line without one
// counts too.
std::vector<std::string_view> EpsLines(std::string_view text);
// The lines up to and including the first "%%EndComments" (all when none).
std::vector<std::string_view> EpsHeaderLines(std::string_view text);

bool isBaselineInfo(std::string_view line);
bool isBoundingBoxInfo(std::string_view line);
// The number of a "%%Baseline:" line; nothing when the line is too short or
// holds no usable number.
std::optional<double> getBaselineInfo(std::string_view line);
// The four numbers of a "%%BoundingBox:" line as they stand (left = lower-left
// x, top = lower-left y, right = upper-right x, bottom = upper-right y);
// false when the line is too short or a field is no usable number.
bool getBoundingBoxInfo(std::string_view line, pagehost::PageRect& box);
// The same for a "%%HiResBoundingBox:" line.
bool isHiResBoundingBoxInfo(std::string_view line);
bool getHiResBoundingBoxInfo(std::string_view line, pagehost::PageRect& box);
// The flag digit of a "/SHOWBSLINE" line: nothing unless the line is long
// enough to hold it.
std::optional<bool> getShowBaselineFlag(std::string_view line);

// The three values of an equation EPS. The box's top and bottom and the
// baseline start at 0; its left and right and the flag keep what the caller
// gave unless the text sets them. Returns 1 (the text was there).
std::int16_t GetBaselineInfo(std::string_view text, pagehost::PageRect& box, float& baseline, bool& flag);

enum class QXDataStatus {
  kNone,      // no "%%QXFDataBegin" line
  kComplete,  // begin and end lines found; the data is complete
  kDamaged,   // the block has no end line: no data is given
};
// The equation's 6-bit data, the data lines joined.
QXDataStatus getQXDataFromQXEPS(std::string_view text, std::string& data);

// Whether the text holds an equation's data block at all.
inline bool IsEquationEpsText(std::string_view text) {
  std::string ignored;
  return getQXDataFromQXEPS(text, ignored) != QXDataStatus::kNone;
}

}  // namespace vorne::qxplugin
