// Characters held by their code point (no single-byte, symbol or two-byte
// code) are laid out with a font that has them, drawn on the screen and in
// every picture, and come back from each picture with the equation.
#include "app/files/EquationFromFile.h"
#include "app/picture/PictureExport.h"
#include "app/render/EquationRender.h"
#include "app/tests/WordTestSupport.h"
#include "export/codec/SixBitText.h"
#include "export/svg/SvgExport.h"
#include "export/tests/eps/EpsTestSupport.h"
#include "foundation/HMemory.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/FileReplace.h"
#include "platform/fonts/UnicodeGlyphs.h"
#include "model/UnicodeCharacter.h"

namespace picture::test {
namespace {

namespace fs = std::filesystem;
using eps::test::EpsTest;

// Overline, bold capital A, a face, an Arabic mathematical letter.
constexpr char32_t kCodes[] = {0x203E, 0x1D400, 0x1F600, 0x1EE00};
const std::string kContent = "\\C(a)\\u(8254,119808,128512,126464)\\C(b)";

std::string OwnText(CEqn& eqn) {
  HString text;
  qxf::eq_save_all(eqn, text);
  return std::string(text.text(), static_cast<std::size_t>(text.length()));
}

std::string WebData(const std::string& own) {
  HString text(own.c_str());
  HStHandle web(MakeQXFWebData(text));
  return std::string(*web.Get(), static_cast<std::size_t>(get_handle_size(web.Get())));
}

std::vector<CEq*> UnicodeNodes(CEq* node) {
  std::vector<CEq*> found;
  for (; node; node = node->m_Next) {
    if (node->m_Type == EQ_CHAR && node->m_SubType == EQCHAR_UNICODE) found.push_back(node);
    for (CEq* inner : UnicodeNodes(node->m_Child)) found.push_back(inner);
  }
  return found;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class UnicodeCharacterPicture : public EpsTest {
 protected:
  vorne::test::ScratchFolder scratch_;
  const fs::path& dir_ = scratch_.Path();
};

TEST_F(UnicodeCharacterPicture, EveryCharacterFindsAFontWithItsGlyph) {
  // The program's own fonts lack these; fontconfig offers another.
  const vorne::FontFamily own = vorne::FontRegistry::Instance().FamilyFromName("QXa Century");
  for (char32_t code : kCodes) {
    SCOPED_TRACE(static_cast<unsigned>(code));
    const vorne::FontFamily family = vorne::UnicodeGlyphFamily(own, code);
    EXPECT_NE(family, vorne::kNoFontFamily);
    vorne::FontRequest request;
    request.family = own;
    request.size = 12;
    const vorne::GlyphInfo glyph = vorne::MeasureUnicodeGlyph(request, code);
    EXPECT_TRUE(glyph.found);
    EXPECT_GT(glyph.advance, 0);
    EXPECT_FALSE(vorne::UnicodeGlyphOutline(request, code).empty());
  }
}

TEST_F(UnicodeCharacterPicture, LaidOutWithInkAndDrawnInEveryPicture) {
  auto eqn = Load(eps::test::EquationText(kContent));
  ASSERT_TRUE(eqn);
  const std::vector<CEq*> nodes = UnicodeNodes(eqn->m_Root);
  ASSERT_EQ(nodes.size(), std::size(kCodes));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(static_cast<char32_t>(nodes[i]->m_Code), kCodes[i]);
    EXPECT_GT(nodes[i]->m_Frame.right - nodes[i]->m_Frame.left, 0) << i;
    EXPECT_GT(nodes[i]->m_Bounds.bottom - nodes[i]->m_Bounds.top, 0) << i;
  }
  const std::string own = OwnText(*eqn);
  EXPECT_NE(own.find("\\u(8254,119808,128512,126464)"), std::string::npos) << own;

  // EPS and SVG draw each character as a filled outline of its own.
  const std::string eps = Export(*eqn);
  EXPECT_GE(Count(eps, "curveto"), std::size(kCodes));
  std::optional<std::string> svg = svg::epsf_save_svg(eqn.get(), svg::SvgOptions{});
  ASSERT_TRUE(svg);
  EXPECT_GE(Count(*svg, "<path"), std::size(kCodes));
  std::optional<std::string> back = svg::QxfTextFromSvg(*svg);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, own);

  // The bitmap pictures carry the equation back in.
  const PictureOptions options;
  std::string error;
  std::optional<EquationPicture> picture = eq_make_pictureForCAndP(*eqn, &own, options, error);
  ASSERT_TRUE(picture) << error;
  for (const char* name : {"picture.png", "picture.gif"}) {
    std::optional<std::string> bytes = ExportPicture(*PictureKindOfName(name), *picture, WebData(own), options);
    ASSERT_TRUE(bytes) << name;
    const fs::path out = dir_ / name;
    ASSERT_EQ(vorne::ReplaceFileContents(out.string(), *bytes), "");
    files::EquationRead read = files::ReadEquationFromFile(out.string(), nullptr);
    ASSERT_TRUE(read.text) << name << ": " << read.error;
    EXPECT_EQ(*read.text, own) << name;
  }
}

std::size_t InkPixels(const vorne::CairoCanvas& image) {
  std::size_t ink = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const vorne::RGBColor c = image.GetPixel(x, y);
      if (c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000) ++ink;
    }
  return ink;
}

// On the screen the characters are drawn with the font that has them: the
// picture has their ink beside that of the two letters.
TEST_F(UnicodeCharacterPicture, RenderedWithInk) {
  vorne::RenderedEquation plain = vorne::RenderEquationText(eps::test::EquationText("\\C(ab)"), 200);
  vorne::RenderedEquation full = vorne::RenderEquationText(eps::test::EquationText(kContent), 200);
  ASSERT_TRUE(plain.image) << plain.error;
  ASSERT_TRUE(full.image) << full.error;
  // Each of the four characters is at least as wide as a letter at 200 %.
  constexpr int kLeastCharacterWidth = 8;
  EXPECT_GT(full.image->Width(), plain.image->Width() + 4 * kLeastCharacterWidth);
  EXPECT_GT(InkPixels(*full.image), 2 * InkPixels(*plain.image));
}

}  // namespace
}  // namespace picture::test
