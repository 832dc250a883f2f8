// The equation's text found again in picture bytes: the clip markers, the
// image carriers (the GIF extension in both its forms), WMF counts that do
// not fit the bytes, and what each reader refuses.
#include "export/codec/SixBitText.h"
#include "export/readback/MathTypeMathML.h"
#include "export/readback/PictureData.h"
#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace readback::test {
namespace {

const std::string kText = "\\INFORMATION{\\CREATOR(Test)}\\CONTENT{\\M(1,2){\\B{\\C(x+1)}}}";

std::string Compressed(const std::string& text, bool withNul) {
  HStHandle block(zip(text.c_str(), static_cast<long>(text.size() + (withNul ? 1 : 0))));
  return std::string(*block.Get(), static_cast<std::size_t>(get_handle_size(block.Get())));
}

std::string Web(const std::string& text) { return SixBitWebText(Compressed(text, false)); }

const std::string kTail(24, '\0');  // picture bytes after the data

TEST(ClipMarkers, Clip30JoinsEverySegment) {
  const std::string bytes = "xxQXCL30##########first##########yy###########second##########" + kTail;
  EXPECT_EQ(getPICTClipVersion(bytes), kClip30);
  EXPECT_EQ(ReadClip30ToHandle(bytes), "firstsecond" + kTail.substr(0, 0));
}

TEST(ClipMarkers, ShortAndLongRunsOfHashesAreData) {
  const std::string bytes = "QXCL30##########a#####b############c##########" + kTail;
  EXPECT_EQ(ReadClip30ToHandle(bytes), "a#####b############c");
  // A run still open when the bytes end is dropped.
  EXPECT_EQ(ReadClip30ToHandle("QXCL30##########abc####"), "abc");
}

TEST(ClipMarkers, Clip35ExpandsItsSixBitText) {
  const std::string bytes = "QXCL35##########" + SixBitPlainText(Compressed(kText, true)) + "##########" + kTail;
  EXPECT_EQ(getPICTClipVersion(bytes), kClip35);
  EXPECT_EQ(ConvertPICTClipToQXFM(bytes).text, kText);
  // A damaged text is refused, not turned into a wrong equation.
  std::string damaged = bytes;
  damaged[20] = damaged[20] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(ConvertPICTClipToQXFM(damaged).text);
}

TEST(ImageCarriers, EachMarkerFindsItsPayload) {
  const std::string web = Web(kText);
  std::string gifBlocks = "GIF89a\x21\xFF\x0BQuorviteQXF";
  for (std::size_t at = 0; at < web.size(); at += 255) {
    const std::size_t count = std::min<std::size_t>(255, web.size() - at);
    gifBlocks += static_cast<char>(count);
    gifBlocks += web.substr(at, count);
  }
  gifBlocks += std::string("\x00\x3B", 2);
  // clang-format off
  const std::vector<std::string> cases = {
      "\xFF\xD8 jpeg \xFF\xFE\x01\x02QuorvitexQXF." + web.substr(4) + std::string(1, '\0') + "\xFF\xD9" + kTail,
      "GIF89a\x21\xFF\x0BQuorviteQXF\xFF" + web + std::string("\x00\x3B", 2) + kTail,  // the older single run
      gifBlocks + kTail,
      "\x89PNG....tEXtQuorvitex" + std::string(1, '\0') + web + "CRC!" + std::string("\x00\x00\x00\x00IEND", 8) + kTail,
  };
  // clang-format on
  for (const std::string& bytes : cases) {
    EXPECT_EQ(getPICTClipVersion(bytes), kImageData) << bytes.substr(0, 20);
    EXPECT_EQ(ConvertPICTClipToQXFM(bytes).text, kText) << bytes.substr(0, 20);
  }
}

TEST(ImageCarriers, MarkersWithoutValidDataAreRefused) {
  // clang-format off
  const std::vector<std::string> cases = {
      "QuorvitexQXF.0000.qxf" + kTail,
      "tEXtQuorvitex" + kTail,
      "QuorviteQXF\x05QXF." + kTail,  // a sub-block running past the end
      std::string("\xB7\x78\x70\x72", 4) + kTail,  // only MathType 3's signature
      "nothing here" + kTail,
      "",
  };
  // clang-format on
  for (const std::string& bytes : cases) {
    const ReadBack read = ConvertPICTClipToQXFM(bytes);
    EXPECT_FALSE(read.text) << bytes.substr(0, 16);
    EXPECT_FALSE(read.error.empty());
  }
}

TEST(WmfData, CountedBlockOrRefused) {
  const std::string block = Compressed(kText, false);
  auto wmf = [&](std::uint32_t count) {
    std::string bytes = "\xD7\xCD\xC6\x9Apicture...Quorvitex";
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
    return bytes + block + std::string(16, '\0');
  };
  EXPECT_EQ(loadWMF(wmf(static_cast<std::uint32_t>(block.size()))).text, kText);
  // Counts beyond the bytes, or shorter than the block, find nothing and fall back to the MathType import.
  for (std::uint32_t count : {0xFFFFFFFFu, static_cast<std::uint32_t>(block.size() + 100), 3u}) {
    const ReadBack read = loadWMF(wmf(count));
    EXPECT_FALSE(read.text) << count;
    EXPECT_FALSE(read.error.empty());
  }
}

TEST(MathTypeMathML, CommentBlockJoinedAndRepaired) {
  const std::string eps =
      "%!PS\r%MathType!MathML!1!1!+-\r%<?xmlversion=\"1.0\"?><mathdisplay='block'><mrow><mostretchy='false'>(</mo>\r"
      "%</mrow></math>\r/MTsave save def\r%<mi>not this</mi>\r";
  const std::optional<std::string> block = getMathTypeDataFromQXEPS(eps);
  ASSERT_TRUE(block);
  EXPECT_EQ(*block, "<?xmlversion=\"1.0\"?><mathdisplay='block'><mrow><mostretchy='false'>(</mo></mrow></math>");
  EXPECT_EQ(AddSpacetoMathTypeMathML(*block),
            "<?xml version=\"1.0\"?><math display='block' ><mrow><mo stretchy='false'>(</mo></mrow></math>");
  // Only the first occurrence of each form is mended.
  EXPECT_EQ(AddSpacetoMathTypeMathML("mostretchymostretchy"), "mo stretchymostretchy");
  EXPECT_FALSE(getMathTypeDataFromQXEPS("%!PS\r%%EOF\r"));
}

}  // namespace
}  // namespace readback::test
