// The picture reader takes back what the picture writer makes, pixel for
// pixel, and refuses every other or damaged picture.
#include "export/raster/PictFile.h"
#include "export/raster/PictReader.h"

#include <gtest/gtest.h>

namespace raster {
namespace {

// A w x h image with a pattern that has runs and literals in every row.
RasterImage Pattern(int w, int h) {
  RasterImage image;
  image.width = w;
  image.height = h;
  image.rgb.resize(image.RowBytes() * static_cast<std::size_t>(h));
  for (std::size_t i = 0; i < image.rgb.size(); ++i) image.rgb[i] = static_cast<std::uint8_t>(i % 7 < 3 ? 255 : i * 13);
  return image;
}

std::string Picture(const vorne::Rect& frame) {
  const RasterImage pixels = Pattern(frame.right - frame.left, frame.bottom - frame.top);
  const std::vector<PictureComment> comments = {{100, {1, 2, 3}}, {101, {}}};
  return *MakePictureBytes(frame, 72, comments, pixels);
}

TEST(PictReader, ReadsBackWhatTheWriterMakes) {
  // Narrow rows carry one-byte counts, wide ones (over 250 bytes) two.
  for (const vorne::Rect frame : {vorne::Rect{0, 0, 5, 7}, vorne::Rect{10, -3, 13, 100}}) {
    const PictReadResult read = ReadPictPicture(Picture(frame));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.picture.frame.right, frame.right);
    EXPECT_EQ(read.picture.frame.top, frame.top);
    EXPECT_EQ(read.picture.pixels.rgb, Pattern(frame.right - frame.left, frame.bottom - frame.top).rgb);
  }
}

TEST(PictReader, EveryCutShortPictureIsRefused) {
  const std::string whole = Picture({0, 0, 4, 90});
  for (std::size_t n = 0; n < whole.size(); ++n)
    EXPECT_FALSE(ReadPictPicture(std::string_view(whole).substr(0, n)).ok) << n;
}

TEST(PictReader, DamagedFramesAndContentsAreRefused) {
  const std::string good = Picture({0, 0, 3, 4});
  auto with = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::string s = good;
    for (std::uint8_t b : bytes) s[at++] = static_cast<char>(b);
    return s;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"inverted frame", with(2, {0, 9, 0, 0, 0, 3, 0, 4})},
      {"empty frame", with(2, {0, 0, 0, 0, 0, 0, 0, 4})},
      {"huge frame", with(2, {0x80, 0, 0x80, 0, 0x7F, 0xFF, 0x7F, 0xFF})},
      {"version 1", with(10, {0x11, 0x01})},
      {"no header op", with(14, {0x0B, 0x00})},
      {"another drawing op", with(40, {0x00, 0x01})},
      {"comment longer than the picture", with(44, {0xFF, 0xFF})},
      {"only the frame", good.substr(0, 10)},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadPictPicture(c.bytes).ok) << c.what;
}

TEST(PictReader, RowsThatUnpackToTheWrongLengthAreRefused) {
  // Two comments end at 56; the pixel op's fields take 70 bytes, so the
  // first row's one-byte count is at 126.
  constexpr std::size_t kFirstRowCount = 126;
  const std::string good = Picture({0, 0, 3, 4});
  for (const std::uint8_t count : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{0x7F}}) {
    std::string s = good;
    ASSERT_NE(static_cast<std::uint8_t>(s[kFirstRowCount]), count);
    s[kFirstRowCount] = static_cast<char>(count);
    EXPECT_FALSE(ReadPictPicture(s).ok) << int{count};
  }
  // A literal run that claims more bytes than the row has left.
  std::string s = good;
  s[kFirstRowCount + 1] = 0x7F;
  EXPECT_FALSE(ReadPictPicture(s).ok);
}

}  // namespace
}  // namespace raster
