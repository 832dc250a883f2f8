// Embedded subset fonts: which fonts and glyphs reach the "defs" element.
#include "export/svg/SvgFontCache.h"
#include "export/svg/SvgFontTable.h"
#include "export/svg/SvgGenerator.h"
#include "export/tests/svg/SvgTestSupport.h"

namespace svg::test {
namespace {

// A font data file whose glyphs name the given "unicode" values.
std::string FontFile(const std::string& id, const std::vector<std::string>& unicodes) {
  std::string text = "<font id=\"" + id + "\" horiz-adv-x=\"500\"><font-face font-family=\"F\"/>";
  // The value is put in unescaped, so callers must pass text that is already valid inside an XML
  // attribute.
  for (const std::string& u : unicodes) text += "<glyph unicode=\"" + u + "\" horiz-adv-x=\"500\" d=\"M0 0L1 1Z\"/>";
  text += "</font>";
  // Padding keeps short test fonts clear of the size limit the tests below work around, where 99
  // bytes count as too short. Spaces after the root element are still well-formed XML.
  text.resize(std::max<std::size_t>(text.size(), 120), ' ');
  return text;
}

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// What the test read from the "defs" element; glyphs[i] belongs to fonts[i].
struct Defs {
  bool present = false;
  std::vector<std::string> fonts;                // ids in order
  std::vector<std::vector<std::string>> glyphs;  // unicode values per font
};

// Records the given uses in order, has the generator write its font definitions into an empty
// root, and reads them back from the tree. With no child under the root the result stays at its
// defaults, so present is false.
Defs Embed(const fs::path& folder, const std::vector<std::pair<std::string, std::uint16_t>>& uses, bool on = true) {
  SvgOptions options;
  options.fontFolder = folder.string();
  options.embedUsedFonts = on;
  // No equation is needed, because only the font list and the definitions built from it are
  // exercised.
  svg_generator gen(nullptr, options);
  for (const auto& [key, code] : uses) gen.add_font_to_list(key, code);
  CMlXMLDocument doc;
  EXPECT_TRUE(doc.CreateByRoot("svg", ""));
  CMlXMLElement root = doc.GetRootElement();
  gen.add_font_definition(doc, root);
  Defs defs;
  CMlXMLNodeList children = root.GetNodeList();
  if (children.GetLength() == 0) return defs;
  CMlXMLNode first = children.GetItem(0);
  defs.present = first.GetNodeName() == "defs";
  CMlXMLNodeList fonts = first.GetNodeList();
  for (int i = 0; i < fonts.GetLength(); ++i) {
    defs.fonts.push_back(fonts.GetItem(i).GetAttrValue("id"));
    // Added before the glyphs are looked at, so that a font without any still has its entry and
    // the two lists stay in step.
    defs.glyphs.emplace_back();
    CMlXMLNodeList glyphs = fonts.GetItem(i).GetNodeList();
    for (int j = 0; j < glyphs.GetLength(); ++j)
      if (glyphs.GetItem(j).GetNodeName() == "glyph")
        defs.glyphs.back().push_back(glyphs.GetItem(j).GetAttrValue("unicode"));
  }
  return defs;
}

class SvgFonts : public ::testing::Test {
 protected:
  // The folder carries the running test's name, so tests do not see each other's font files.
  void SetUp() override {
    folder_ = TempFile("fonts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// A style suffix makes a separate key with its own code list, and the repeated 'A' adds nothing to
// the first one.
TEST_F(SvgFonts, RecordsOneEntryPerKeyWithEachCodeOnceInOrderOfUse) {
  svg_generator gen(nullptr, SvgOptions{});
  gen.add_font_to_list("QXTimes", 'A');
  gen.add_font_to_list("QXTimes", 'B');
  gen.add_font_to_list("QXTimes-bold", 'A');
  gen.add_font_to_list("QXTimes", 'A');
  ASSERT_EQ(gen.UsedFonts().size(), 2u);
  EXPECT_EQ(gen.UsedFonts()[0].key, "QXTimes");
  EXPECT_EQ(gen.UsedFonts()[0].codes, (std::vector<std::uint16_t>{'A', 'B'}));
  EXPECT_EQ(gen.UsedFonts()[1].key, "QXTimes-bold");
}

TEST_F(SvgFonts, CopiesExactlyTheUsedGlyphsWhateverFormTheirValuesTake) {
  // After parsing, the first value is the literal text "&#x41;", a reference to 0x41, which is
  // 'A'. The last is the UTF-8 form of 0xA5: (0x02 << 6) + 0x25 = 165. Both must be found by code
  // and copied in the form they had; "C" is not used and stays out.
  Write(folder_ / "qxtimes.bin", FontFile("t", {"&amp;#x41;", "B", "C", "\xC2\xA5"}));
  Write(folder_ / "qxtimes_bold.bin", FontFile("tb", {"A", "B"}));
  const Defs defs = Embed(folder_, {{"QXTimes", 'A'}, {"QXTimes", 'B'}, {"QXTimes", 0xA5}, {"QXTimes-bold", 'A'}});
  ASSERT_TRUE(defs.present);
  EXPECT_EQ(defs.fonts, (std::vector<std::string>{"t", "tb"}));
  EXPECT_EQ(defs.glyphs[0], (std::vector<std::string>{"&#x41;", "B", "\xC2\xA5"}));
  EXPECT_EQ(defs.glyphs[1], (std::vector<std::string>{"A"}));
}

TEST_F(SvgFonts, ACodeWithoutItsGlyphBringsTheWholeGlyphSet) {
  Write(folder_ / "qxtimes.bin", FontFile("t", {"A", "B"}));
  const Defs defs = Embed(folder_, {{"QXTimes", 'A'}, {"QXTimes", 'Z'}});
  ASSERT_EQ(defs.glyphs.size(), 1u);
  // 'A' is copied on its own first. 'Z' has no glyph, so the whole set follows, which is why "A"
  // appears twice.
  EXPECT_EQ(defs.glyphs[0], (std::vector<std::string>{"A", "A", "B"}));
}

TEST_F(SvgFonts, MissingShortOrBrokenFileEndsTheEmbedding) {
  Write(folder_ / "qxtimes.bin", FontFile("t", {"A"}));
  // This file is valid and its key is used last, so its absence from the result shows that a bad
  // file stops the embedding instead of being skipped.
  Write(folder_ / "qxgreek.bin", FontFile("g", {"A"}));
  const struct {
    const char* name;
    std::string content;  // of qxtimes_bold.bin; empty: no file
  } cases[] = {{"missing", ""}, {"99 bytes", std::string(99, ' ')}, {"not XML", std::string(200, '<')}};
  for (const auto& c : cases) {
    // Removes what the previous case wrote, so that the case without content really has no file.
    fs::remove(folder_ / "qxtimes_bold.bin");
    if (!c.content.empty()) Write(folder_ / "qxtimes_bold.bin", c.content);
    const Defs defs = Embed(folder_, {{"QXTimes", 'A'}, {"QXTimes-bold", 'A'}, {"QXGreek", 'A'}});
    // The font embedded before the failure stays in the document.
    EXPECT_EQ(defs.fonts, (std::vector<std::string>{"t"})) << c.name;
  }
}

TEST_F(SvgFonts, AFileIsParsedOnceAndReadAgainWhenItChanges) {
  const fs::path file = folder_ / "qxtimes.bin";
  Write(file, FontFile("t", {"A", "B"}));
  const std::shared_ptr<const SvgFontData> first = LoadSvgFontData(file.string());
  ASSERT_NE(first, nullptr);
  // Compares pointers, not contents: the second load must hand out the same object. Holding first
  // keeps that object alive, so an equal address can't come from reused memory.
  EXPECT_EQ(LoadSvgFontData(file.string()), first);
  // Takes only "B" from the font just loaded, so embedding has to select glyphs per use even when
  // the file's data is shared.
  EXPECT_EQ(Embed(folder_, {{"QXTimes", 'B'}}).glyphs[0], (std::vector<std::string>{"B"}));
  // Rewritten with other glyphs (and another length): the new ones are copied.
  Write(file, FontFile("t2", {"A", "B", "C", "D", "E", "F", "G"}));
  const Defs changed = Embed(folder_, {{"QXTimes", 'C'}});
  EXPECT_EQ(changed.fonts, (std::vector<std::string>{"t2"}));
  EXPECT_EQ(changed.glyphs[0], (std::vector<std::string>{"C"}));
  // Gone, or no longer XML: nothing is served from what was read before.
  Write(file, std::string(300, '<'));
  EXPECT_EQ(LoadSvgFontData(file.string()), nullptr);
  fs::remove(file);
  EXPECT_EQ(LoadSvgFontData(file.string()), nullptr);
  EXPECT_TRUE(Embed(folder_, {{"QXTimes", 'C'}}).fonts.empty());
}

TEST_F(SvgFonts, NothingWithTheOptionOffNoFolderOrNoText) {
  Write(folder_ / "qxtimes.bin", FontFile("t", {"A"}));
  // In these three cases no "defs" element is written at all, unlike the unknown key below, which
  // leaves one without fonts.
  EXPECT_FALSE(Embed(folder_, {{"QXTimes", 'A'}}, false).present);
  EXPECT_FALSE(Embed(folder_ / "absent", {{"QXTimes", 'A'}}).present);
  EXPECT_FALSE(Embed(folder_, {}).present);
  // A key the table lacks is passed over; the element is there, empty.
  EXPECT_TRUE(Embed(folder_, {{"Times", 'A'}}).fonts.empty());
}

// Ties the table to the generated files: each row must name an existing file of at least 100
// bytes.
TEST_F(SvgFonts, EveryRowOfTheTableFindsAGeneratedDataFile) {
  const fs::path folder = ProgramSvgFontDirectory();
  for (const SvgFontFile& row : g_SvgFontDataResTable) {
    const fs::path file = folder / row.file;
    ASSERT_TRUE(fs::exists(file)) << row.key;
    EXPECT_GE(fs::file_size(file), 100u) << row.key;
  }
  const Defs defs = Embed(folder, {{"QXa Century", 'x'}});
  ASSERT_EQ(defs.glyphs.size(), 1u);
  // Exactly one glyph means 'x' was found in the real file; a miss would have brought in the whole
  // set.
  EXPECT_EQ(defs.glyphs[0], (std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace svg::test
