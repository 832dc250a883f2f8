// The view's pictures and offscreen images: the three picture comments, the
// picture's scale and frame under the options, the equation left as it was,
// and offscreen images that keep their pixels when the work area changes.
#include "app/picture/EquationPicture.h"
#include "app/tests/ViewTestSupport.h"
#include "export/readback/PictureData.h"
#include "model/qxf/QxfWriter.h"
#include "platform/gfx/CairoCanvas.h"

#include <cmath>

namespace vorne::test {
namespace {

using picture::CommentGeometry;
using picture::PictureOptions;

// Reads a big-endian signed value: the high byte is at `at`, the low byte after it, so bytes FF FD
// give -3. There is no range check; callers must know that `at + 1` lies within the data.
std::int16_t Get16(const std::vector<std::uint8_t>& data, std::size_t at) {
  return static_cast<std::int16_t>((data[at] << 8) | data[at + 1]);
}

TEST(PictureComments, BaselineRoundsHalvesAwayFromZero) {
  // A frame bottom 48 units below the baseline at scale 4 and a shift of 2.5 points: 2.5 + 12 = 14.5.
  const CommentGeometry geometry{HRect{0, 0, 400, 100}, 52, 4, 25};
  EXPECT_EQ(picture::BaselineValue(geometry), 15);
  // Both ties are needed to fix the rounding. Half to even would give 14 and -2, and adding a half
  // and flooring would give 15 but -2; only rounding away from zero gives 15 and -3.
  const CommentGeometry below{HRect{0, 0, 400, 100}, 52, 4, -145};
  EXPECT_EQ(picture::BaselineValue(below), -3);  // -14.5 + 12 = -2.5
  const auto comments = picture::MakeQuorvitexPicComment(geometry, "\\INFORMATION{}");
  // Fatal on purpose: the lines below index all three comments.
  ASSERT_EQ(comments.size(), 3u);
  EXPECT_EQ(comments[0].kind, 100);
  EXPECT_EQ(comments[0].data.size(), 14u);
  EXPECT_EQ(std::vector<std::uint8_t>(comments[0].data.begin(), comments[0].data.begin() + 4),
            (std::vector<std::uint8_t>{0xB7, 0x78, 0x70, 0x72}));
  // The rounded baseline is written twice, at offset 6 of this comment and at offset 4 of the 498
  // comment, and the two must agree.
  EXPECT_EQ(Get16(comments[0].data, 6), 15);
  EXPECT_EQ(comments[1].kind, 498);
  ASSERT_EQ(comments[1].data.size(), 24u);
  EXPECT_EQ(std::string(comments[1].data.begin(), comments[1].data.begin() + 4), "BVQX");
  EXPECT_EQ(Get16(comments[1].data, 4), 15);
  EXPECT_EQ(Get16(comments[1].data, 10), 100);  // 400 / 4
  EXPECT_EQ(Get16(comments[1].data, 12), 25);
  EXPECT_EQ(comments[2].kind, 100);
}

TEST(PictureComments, ClipCommentHoldsTheCompressedTextBetweenItsMarkers) {
  std::string text = "\\INFORMATION{\\CREATOR(Test)}\\CONTENT{";
  // 7919 leaves 919 modulo 1000, which shares no factor with 1000, so the 200 numbers are all
  // different (0, 919, 838, ...). The compressor gets varied text that is still the same on each
  // run.
  for (int i = 0; i < 200; ++i) text += "\\C(" + std::to_string(i * 7919 % 1000) + ")";
  text += "}";
  const auto comments = picture::MakeQuorvitexPicComment(CommentGeometry{HRect{0, 0, 10, 10}, 5, 1, 0}, text);
  ASSERT_EQ(comments.size(), 3u);
  const std::string clip(comments[2].data.begin(), comments[2].data.end());
  // The opening marker is six characters and ten number signs, 16 bytes; the closing one is ten
  // number signs. The 26 taken off the size below is the sum of both.
  EXPECT_EQ(clip.substr(0, 16), "QXCL35##########");
  EXPECT_EQ(clip.substr(clip.size() - 10), "##########");
  // 16 + n + 10 bytes, n the 6-bit length of the compressed block.
  EXPECT_EQ((clip.size() - 26) % 4 == 1, false);
  // Bytes follow the clip in both calls, 20 zeros here and an "x" in the next. The text must still
  // come back exactly, so the reader may not take what follows the closing marker as part of the
  // compressed block.
  EXPECT_EQ(readback::getPICTClipVersion(clip + std::string(20, '\0')), readback::kClip35);
  EXPECT_EQ(readback::ReadClip35ToHandle(clip + "x"), text);
}

TEST(PictureComments, ATextTooLongForOneCommentLeavesTheClipOut) {
  std::string text;
  std::uint32_t seed = 7;
  for (int i = 0; i < 40000; ++i) {
    // The unsigned product wraps modulo 2^32, which is well defined, so the sequence is the same
    // on each platform. The top byte is used because the low bits of such a generator repeat after
    // short periods.
    seed = seed * 1664525 + 1013904223;
    // 90 values starting at '!' stay within printable ASCII. Each carries nearly 6.5 bits, so
    // 40000 of them compress to roughly 32000 bytes at best, and about 43000 in 6-bit form. A
    // repeated letter would shrink to almost nothing and miss the case.
    text.push_back(static_cast<char>('!' + (seed >> 24) % 90));
  }
  // Two comments instead of three: a clip that does not fit is dropped whole, not cut, and the
  // other comments are still made.
  EXPECT_EQ(picture::MakeQuorvitexPicComment(CommentGeometry{HRect{0, 0, 10, 10}, 5, 1, 0}, text).size(), 2u);
}

TEST(PictureScale, ResolutionAndCopyFactors) {
  // `s` is the expected resolution factor and `r` the expected copy factor for the options before
  // them.
  struct Case {
    std::uint16_t dpi, copyRate;
    bool bitmap, dragging;
    double s, r;
  };
  // The rows show the limits. 50 dpi gives 1 and not 50 / 72, so the resolution never shrinks the
  // picture; a copy rate of 1000 percent gives 8 and not 10; dragging brings that back to 1. With
  // a bitmap picture the resolution factor is 300 / 72 * 300 / 400 = 3.125 and the copy factor 4.
  for (const Case& c : {Case{300, 100, false, false, 300.0 / 72, 1}, Case{50, 100, false, false, 1, 1},
                        Case{72, 1000, false, false, 1, 8}, Case{72, 1000, false, true, 1, 1},
                        Case{300, 400, true, false, 300.0 * 300 / 72 / 400, 4}}) {
    PictureOptions options;
    options.resolutionDpi = c.dpi;
    options.copyRatePercent = c.copyRate;
    options.useBitmapPict = c.bitmap;
    options.dragging = c.dragging;
    EXPECT_DOUBLE_EQ(picture::ResolutionFactor(options), c.s) << c.dpi << " " << c.copyRate;
    EXPECT_DOUBLE_EQ(picture::CopyFactor(options), c.r) << c.dpi << " " << c.copyRate;
  }
}

class EquationPictures : public ViewTest {};

TEST_F(EquationPictures, ThreeHundredDpiDrawsAtRate416AndRestoresTheEquation) {
  CairoCanvas pane(10, 10);
  CEqView& v = Load("\\C(x)\\T(6,0){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}", 100, &pane);
  CEqn& eqn = *v.m_Eqn;
  // Switched on first so that the check at the end means something: making the picture must put
  // back the 1, and code that merely cleared the flag would fail.
  eqn.m_ShowBounds = 1;
  // A copy, not a reference, because laying out at the finer rate changes the root's frame in
  // place.
  const HRect before = eqn.m_Root->m_Frame;
  HString text;
  qxf::eq_save_all(eqn, text);
  const std::string own(text.text(), static_cast<std::size_t>(text.length()));

  PictureOptions options;
  options.resolutionDpi = 300;
  options.useBitmapPict = false;
  std::string error;
  std::optional<picture::EquationPicture> atScreen =
      picture::eq_make_pictureForCAndP(eqn, nullptr, PictureOptions{}, error);
  // The first picture gets no text and the second gets `own`, which is what the last check looks
  // for in the picture's bytes.
  std::optional<picture::EquationPicture> fine = picture::eq_make_pictureForCAndP(eqn, &own, options, error);
  ASSERT_TRUE(atScreen && fine) << error;
  EXPECT_EQ(fine->resolutionDpi, 300);
  // At rate 416 the picture is about 4.16 times as wide.
  const double ratio = static_cast<double>(fine->pixels.width) / atScreen->pixels.width;
  // 300 / 72 * 100 is 416.67, cut to the whole rate 416, hence 4.16 times the picture made at rate
  // 100. The tolerance leaves room for layout rounding to whole pixels at both rates.
  EXPECT_NEAR(ratio, 4.16, 0.3);
  // The size comment divides by the whole scale, 4.
  EXPECT_NEAR(Get16(fine->comments[1].data, 10), fine->pixels.width / 4.0, 0.5);
  // Rate, layout and display aids come back.
  EXPECT_EQ(eqn.m_ViewRate, 100);
  EXPECT_EQ(eqn.m_ShowBounds, 1);
  EXPECT_EQ(eqn.m_Root->m_Frame.right - eqn.m_Root->m_Frame.left, before.right - before.left);
  // The picture bytes carry the text given.
  EXPECT_EQ(readback::ConvertPICTClipToQXFM(fine->bytes).text, own);
}

TEST_F(EquationPictures, MinimumBoundingBoxStartsAtTheInk) {
  CairoCanvas pane(10, 10);
  CEqView& v = Load("\\C(x)", 100, &pane);
  std::string error;
  PictureOptions tight;
  tight.useMinimumBoundingBox = true;
  std::optional<picture::EquationPicture> framed = picture::eq_make_pictureForCAndP(*v.m_Eqn, nullptr, {}, error);
  std::optional<picture::EquationPicture> inked = picture::eq_make_pictureForCAndP(*v.m_Eqn, nullptr, tight, error);
  ASSERT_TRUE(framed && inked) << error;
  EXPECT_EQ(framed->frame.left, 0);
  // The comparisons allow equality, since a glyph's ink may fill its frame; the tight box must
  // only never be larger or start higher.
  EXPECT_LE(inked->pixels.width, framed->pixels.width);
  EXPECT_LE(inked->pixels.height, framed->pixels.height);
  EXPECT_GE(inked->frame.top, framed->frame.top);
}

TEST_F(EquationPictures, OffscreenImagesKeepTheirPixelsWhenResized) {
  constexpr int kW = 200, kH = 80;
  // The pane already has the larger size used for the second work area.
  CairoCanvas pane(kW + 100, kH + 40);
  CEqView& v = Load("\\C(abc)", 300, &pane);
  ASSERT_EQ(v.eq_set_work_rect(kW, kH), 1);
  v.eq_draw_equation(1);
  HOffScreen* before = v.m_OffScreen;
  // Takes the first pixel that is not white, row by row, or white if there is none. The assertion
  // after it matters: with a blank image the comparison below would pass without proving anything.
  const RGBColor inked = [&] {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (!(before->m_World->GetPixel(x, y) == kWhiteColor)) return before->m_World->GetPixel(x, y);
    return kWhiteColor;
  }();
  ASSERT_FALSE(inked == kWhiteColor);
  // The pixels are copied out before the resize, as `before` need not stay valid once the work
  // area has changed. They are stored row by row, so (3, 2) is at 2 * 200 + 3 = 403.
  std::vector<RGBColor> kept;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) kept.push_back(before->m_World->GetPixel(x, y));

  ASSERT_EQ(v.eq_set_work_rect(kW + 100, kH + 40), 1);
  ASSERT_NE(v.m_OffScreen, nullptr);
  EXPECT_EQ(v.m_OffScreen->m_World->Width(), kW + 100);
  // Only the old 200 by 80 area is compared, and the index uses the old width although the image
  // is now 300 wide.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_TRUE(v.m_OffScreen->m_World->GetPixel(x, y) == kept[static_cast<std::size_t>(y) * kW + x])
          << x << "," << y;
  EXPECT_FALSE(v.m_DirectDraw);
}

TEST_F(EquationPictures, OffscreenMemoryIsCountedInWholeGroupsOfSixteenPixels) {
  CairoCanvas pane(10, 10);
  CEqView& v = Load("\\C(x)", 100, &pane);
  struct Case {
    short left, right;
    long bytes;
  };
  // The width is rounded up to groups of 16 pixels at 8 bytes each: 17 pixels make 2 groups, 16
  // bytes. Negative widths round up too: -10 / 16 gives 0 groups, and -40 / 16 = -2.5 gives -2, so
  // -16 bytes. Adding 15 and dividing with truncation would give -1 group there.
  for (const Case& c :
       {Case{0, 0, 0}, Case{0, 1, 8}, Case{0, 16, 8}, Case{0, 17, 16}, Case{10, 0, 0}, Case{40, 0, -16}})
    EXPECT_EQ(v.eq_need_memory_offscreen_bitmap(Rect{0, c.left, 10, c.right}), c.bytes) << c.left << ".." << c.right;
}

}  // namespace
}  // namespace vorne::test
