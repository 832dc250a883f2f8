#include "app/picture/PictureComments.h"

#include "export/codec/SixBitText.h"
#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace picture {

namespace {

constexpr std::uint8_t kBaselineSignature[4] = {0xB7, 0x78, 0x70, 0x72};
constexpr std::string_view kCreatorCode = "BVQX";
constexpr std::uint8_t kCreatorSignature[8] = {0x47, 0x72, 0x89, 0x70, 0x68, 0xAF, 0x62, 0x6A};
// A picture comment's size is a signed 16-bit count.
constexpr std::size_t kMaxCommentBytes = std::numeric_limits<std::int16_t>::max();

void Put16(std::vector<std::uint8_t>& block, std::size_t at, std::int16_t value) {
  block[at] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(value) >> 8) & 0xFF);
  block[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) & 0xFF);
}

std::int16_t RoundedShort(double value) { return static_cast<std::int16_t>(std::lround(value)); }

long WholeScale(const CommentGeometry& geometry) { return geometry.scale > 0 ? geometry.scale : 1; }

}  // namespace

std::int16_t BaselineValue(const CommentGeometry& geometry) {
  const double value = geometry.baselineShiftTenths / 10.0 +
                       static_cast<double>(geometry.frame.bottom - geometry.baselineY) / WholeScale(geometry);
  return RoundedShort(value);  // lround rounds halves away from zero
}

std::vector<raster::PictureComment> MakeQuorvitexPicComment(const CommentGeometry& geometry,
                                                            const std::string& equationText) {
  std::vector<raster::PictureComment> comments;
  const std::int16_t baseline = BaselineValue(geometry);
  const double scale = static_cast<double>(WholeScale(geometry));

  raster::PictureComment first{kBaselineCommentKind, std::vector<std::uint8_t>(kBaselineCommentBytes, 0)};
  std::copy(std::begin(kBaselineSignature), std::end(kBaselineSignature), first.data.begin());
  Put16(first.data, 6, baseline);
  comments.push_back(std::move(first));

  raster::PictureComment second{kCreatorCommentKind, std::vector<std::uint8_t>(kCreatorCommentBytes, 0)};
  std::copy(kCreatorCode.begin(), kCreatorCode.end(), second.data.begin());
  Put16(second.data, 4, baseline);
  Put16(second.data, 10, RoundedShort((geometry.frame.right - geometry.frame.left) / scale));
  Put16(second.data, 12, RoundedShort((geometry.frame.bottom - geometry.frame.top) / scale));
  std::copy(std::begin(kCreatorSignature), std::end(kCreatorSignature), second.data.begin() + 14);
  comments.push_back(std::move(second));

  // The text's terminating zero byte is compressed with it.
  HStHandle compressed(zip(equationText.c_str(), static_cast<long>(equationText.size() + 1)));
  if (!compressed.Get()) return comments;
  const std::string sixBit =
      SixBitPlainText(std::string_view(*compressed.Get(), static_cast<std::size_t>(get_handle_size(compressed.Get()))));
  if (kClip35Start.size() + sixBit.size() + kClipEnd.size() > kMaxCommentBytes) return comments;
  raster::PictureComment third{kClipCommentKind, {}};
  third.data.reserve(kClip35Start.size() + sixBit.size() + kClipEnd.size());
  for (std::string_view part : {kClip35Start, std::string_view(sixBit), kClipEnd})
    third.data.insert(third.data.end(), part.begin(), part.end());
  comments.push_back(std::move(third));
  return comments;
}

}  // namespace picture
