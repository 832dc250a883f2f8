#pragma once
// The three picture comments every equation picture carries, so that a
// pasted or dropped picture gives back the editable equation: the baseline,
// the creator and size, and the clip comment holding the equation's own
// text, compressed and 6-bit encoded.
#include "export/raster/PictFile.h"
#include "foundation/HRect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace picture {

inline constexpr std::int16_t kBaselineCommentKind = 100;
inline constexpr std::int16_t kCreatorCommentKind = 498;
inline constexpr std::int16_t kClipCommentKind = 100;
inline constexpr std::size_t kBaselineCommentBytes = 14;
inline constexpr std::size_t kCreatorCommentBytes = 24;
// The clip comment's markers around the 6-bit text.
inline constexpr std::string_view kClip35Start = "QXCL35##########";
inline constexpr std::string_view kClip30Start = "QXCL30##########";
inline constexpr std::string_view kClipEnd = "##########";

// What the comments are made from: the picture frame, the baseline's y in
// the frame's coordinates, the picture's whole scale and the baseline shift
// option, in tenths of a point.
struct CommentGeometry {
  HRect frame;
  long baselineY = 0;
  long scale = 1;
  std::int16_t baselineShiftTenths = 0;
};

// S / 10 + (frame bottom - baseline) / scale, rounded with halves away from zero.
std::int16_t BaselineValue(const CommentGeometry& geometry);

// The three comments in order; the clip comment is left out when the text
// cannot be compressed or the comment would not fit a picture comment.
std::vector<raster::PictureComment> MakeQuorvitexPicComment(const CommentGeometry& geometry,
                                                            const std::string& equationText);

}  // namespace picture
