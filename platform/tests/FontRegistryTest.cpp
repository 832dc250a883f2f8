#include "platform/fonts/FontRegistry.h"
#include "fonts/ProgramFontPaths.h"
#include "platform/fonts/NameEncoding.h"
#include "platform/tests/MissingTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <algorithm>

#include <unistd.h>

namespace vorne {
namespace {

struct ProgramFont {
  std::string fullName;
  std::string psName;
};

// The generated list of program fonts, one "{ full name, family, PostScript name, level }," a line.
std::vector<ProgramFont> ProgramFonts() {
  std::ifstream in(std::string(VORNE_BINARY_DIR) + "/generated/fonts/ProgramFontList.inc");
  std::vector<ProgramFont> fonts;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> quoted;
    for (std::size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at + 1)) {
      std::size_t end = line.find('"', at + 1);
      if (end == std::string::npos) break;
      quoted.push_back(line.substr(at + 1, end - at - 1));
      at = end;
    }
    if (quoted.size() == 3) fonts.push_back({quoted[0], quoted[2]});
  }
  return fonts;
}

TEST(FontRegistry, EveryProgramFontHasAFamilyNumberThatRoundTrips) {
  FontRegistry& registry = FontRegistry::Instance();
  auto fonts = ProgramFonts();
  ASSERT_GE(fonts.size(), 60u);
  for (const ProgramFont& font : fonts) {
    FontFamily family = registry.FamilyFromName(font.fullName);
    ASSERT_NE(family, kNoFontFamily) << font.fullName;
    EXPECT_GT(family, kSystemFontFamily) << font.fullName;
    EXPECT_EQ(registry.FamilyName(family), font.fullName);
    EXPECT_EQ(registry.Format(family), kFontFormatOpenTypeCFF) << font.fullName;
    EXPECT_NE(registry.Face(family).file.find(std::string(font.psName) + ".otf"), std::string::npos);
  }
}

TEST(FontRegistry, FamilyNameStandsForTheRegularFace) {
  FontRegistry& registry = FontRegistry::Instance();
  const FontFace& plain = registry.Face(registry.FamilyFromName("QXa Century"));
  EXPECT_FALSE(plain.bold);
  EXPECT_FALSE(plain.italic);
  const FontFace& italic = registry.Face(registry.FamilyFromName("QXa CenturyB Italic"));
  EXPECT_TRUE(italic.italic);
}

TEST(FontRegistry, UnknownNamesHaveNoFamilyAndMeasureAsTheSubstitute) {
  FontRegistry& registry = FontRegistry::Instance();
  EXPECT_EQ(registry.FamilyFromName("No Such Font At All"), kNoFontFamily);
  EXPECT_EQ(registry.FamilyFromName(""), kNoFontFamily);
  EXPECT_EQ(registry.FamilyName(kNoFontFamily), "");
  EXPECT_FALSE(registry.Format(kNoFontFamily).has_value());
  EXPECT_EQ(registry.Face(kNoFontFamily).file, registry.Face(registry.SubstituteFamily()).file);
  EXPECT_EQ(registry.FamilyName(registry.SubstituteFamily()), "QXa Century");
}

TEST(FontRegistry, SystemFontKeepsItsNumberThroughItsName) {
  FontRegistry& registry = FontRegistry::Instance();
  EXPECT_EQ(registry.FamilyFromName(registry.FamilyName(kSystemFontFamily)), kSystemFontFamily);
}

TEST(FontRegistry, StandardFontMenuIsSortedAndListsEachFamilyOnce) {
  FontRegistry& registry = FontRegistry::Instance();
  auto menu = registry.StandardFontMenu();
  EXPECT_TRUE(std::is_sorted(menu.begin(), menu.end()));
  EXPECT_EQ(std::adjacent_find(menu.begin(), menu.end()), menu.end()) << "no name twice";
  EXPECT_NE(std::find(menu.begin(), menu.end(), "QXa Century"), menu.end());
  // A face's full name is known by the registry but is no family of the menu.
  EXPECT_NE(registry.FamilyFromName("QXa Century Bold"), kNoFontFamily);
  EXPECT_EQ(std::find(menu.begin(), menu.end(), "QXa Century Bold"), menu.end());
  EXPECT_EQ(std::find(menu.begin(), menu.end(), "Geneva"), menu.end());  // aliases are no menu items
}

TEST(FontRegistry, AliasesReachTheFontsThatStandIn) {
  FontRegistry& registry = FontRegistry::Instance();
  if (registry.FamilyFromName("DejaVu Sans") == kNoFontFamily) VORNE_SKIP_FOR_MISSING_TOOL("DejaVu Sans not installed");
  FontFamily geneva = registry.FamilyFromName("Geneva");
  ASSERT_NE(geneva, kNoFontFamily);
  EXPECT_EQ(registry.Face(geneva).file, registry.Face(registry.FamilyFromName("DejaVu Sans")).file);
  EXPECT_EQ(registry.Format(geneva), kFontFormatTrueType);
  // The Japanese style font as a document stores its name (Mac Japanese bytes).
  if (registry.FamilyFromName("Noto Serif CJK JP") == kNoFontFamily)
    VORNE_SKIP_FOR_MISSING_TOOL("Noto CJK not installed");
  const char mincho[] = "\x83\x71\x83\x89\x83\x4D\x83\x6D\x96\xBE\x92\xA9 Pro W3";
  EXPECT_NE(registry.FamilyFromName(mincho), kNoFontFamily);
}

// An absolute path: fontconfig reads a relative one from its own folder, not the working one.
std::string WriteTemp(const char* name, const std::string& bytes) {
  std::string path = std::filesystem::absolute(std::string(VORNE_BINARY_DIR) + "/" + name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The program's fonts are numbered before, and apart from, whatever else is
// installed: a registry that sees only them and the few fonts they alias, and
// one that sees every font of the machine, give them the same numbers, and
// asking for them never lists the installed fonts.
TEST(FontRegistry, ProgramFontNumbersDoNotDependOnTheInstalledFonts) {
  const std::string machineConfig =
      WriteTemp("machine-fonts.conf",
                "<?xml version=\"1.0\"?><fontconfig><include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"
                "</fontconfig>");
  FontRegistry few(FontSources{ProgramFontDirectory(), kProgramFontConfig, kProgramFontConfig});
  FontRegistry many(FontSources{ProgramFontDirectory(), kProgramFontConfig, machineConfig});
  const auto fonts = ProgramFonts();
  ASSERT_GE(fonts.size(), 60u);
  std::vector<FontFamily> before;
  for (const ProgramFont& font : fonts) before.push_back(few.FamilyFromName(font.fullName));
  EXPECT_EQ(few.FamilyFromName("QXa Century"), many.FamilyFromName("QXa Century"));
  EXPECT_EQ(few.SubstituteFamily(), few.FamilyFromName("QXa Century"));
  EXPECT_FALSE(few.InstalledFontsLoaded()) << "the program's names are answered without the installed fonts";
  EXPECT_FALSE(many.InstalledFontsLoaded());
  few.LoadInstalledFonts();
  many.LoadInstalledFonts();
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    ASSERT_NE(before[i], kNoFontFamily) << fonts[i].fullName;
    EXPECT_EQ(few.FamilyFromName(fonts[i].fullName), before[i]) << fonts[i].fullName;
    EXPECT_EQ(many.FamilyFromName(fonts[i].fullName), before[i]) << fonts[i].fullName;
    EXPECT_EQ(many.Face(before[i]).file, few.Face(before[i]).file) << fonts[i].fullName;
  }
  EXPECT_GE(many.InstalledFontNames().size(), few.InstalledFontNames().size());
  std::remove(machineConfig.c_str());
}

// A first start (a home without a font cache) reads the program fonts from
// a prepared cache instead of scanning them, so it writes no cache of its
// own; without one it scans them and keeps their cache in the home.
TEST(FontRegistry, AFreshHomeReadsThePreparedCacheOfTheProgramFonts) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("vorne-font-cache-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  const std::string savedCacheHome = cacheHome ? cacheHome : "";
  auto cacheFiles = [](const fs::path& home) {
    std::error_code ec;
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(home / "fontconfig", ec))
      count += entry.path().filename().string().find(".cache-") != std::string::npos;
    return count;
  };
  struct Case {
    const char* home;
    const char* prepared;  // the cache folder read after the home's; empty for none
    bool homeKeepsACache;
  };
  // clang-format off
  const Case cases[] = {
      {"prepared", "", true},            // no prepared cache: scanned, kept in the home
      {"fresh", "prepared/fontconfig", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    ::setenv("XDG_CACHE_HOME", (root / c.home).c_str(), 1);
    const std::string prepared = *c.prepared ? (root / c.prepared).string() : "";
    FontRegistry registry(FontSources{ProgramFontDirectory(), "", "", prepared});
    EXPECT_NE(registry.FamilyFromName("QXa Century"), kNoFontFamily) << c.home;
    EXPECT_EQ(cacheFiles(root / c.home) > 0, c.homeKeepsACache) << c.home;
  }
  if (savedCacheHome.empty())
    ::unsetenv("XDG_CACHE_HOME");
  else
    ::setenv("XDG_CACHE_HOME", savedCacheHome.c_str(), 1);
  fs::remove_all(root);
}

// A name that is not the program's or an alias is looked for among the
// installed fonts; the names the factory styles use are answered without them.
TEST(FontRegistry, OnlyNamesTheStylesDoNotUseListTheInstalledFonts) {
  FontRegistry registry(FontSources{ProgramFontDirectory(), kProgramFontConfig, kProgramFontConfig});
  EXPECT_EQ(registry.FamilyFromName("Times New Roman"), kNoFontFamily);
  EXPECT_EQ(registry.FamilyFromName("QXTimes"), kNoFontFamily);
  EXPECT_EQ(registry.Face(kNoFontFamily).file, registry.Face(registry.FamilyFromName("QXa Century")).file);
  const bool standIns = registry.FamilyFromName("DejaVu Sans") != kNoFontFamily;
  if (standIns) {
    EXPECT_EQ(registry.Face(registry.FamilyFromName("Geneva")).file,
              registry.Face(registry.FamilyFromName("DejaVu Sans")).file);
  }
  EXPECT_EQ(registry.FamilyFromName("\x83\x71\x83\x89\x83\x4D\x83\x6D\x96\xBE\x92\xA9 Pro W3") != kNoFontFamily,
            standIns);
  EXPECT_FALSE(registry.InstalledFontsLoaded());
  registry.FamilyFromName("No Such Font At All");
  EXPECT_TRUE(registry.InstalledFontsLoaded());
}

// A machine whose fonts carry the names the program answers itself (the text
// face's "Times New Roman", the alias "Courier New"): the menu and the style
// lists leave those fonts out, and every name they offer draws as itself.
// Without the program's aliases the installed "Courier New" is its own font
// and is offered.
TEST(FontRegistry, MenuOffersNoNameThatDrawsAsAnotherFont) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu";
  if (!std::ifstream(dejavu + "/DejaVuSerif.ttf") || !std::ifstream(dejavu + "/DejaVuSansMono.ttf"))
    VORNE_SKIP_FOR_MISSING_TOOL("DejaVu fonts not installed");
  // Fonts renamed while fontconfig reads them stand in for the installed ones.
  const std::string cache = std::filesystem::absolute(std::string(VORNE_BINARY_DIR) + "/renamed-fonts-cache").string();
  const std::string machineConfig = WriteTemp(
      "renamed-fonts.conf",
      "<?xml version=\"1.0\"?><fontconfig><cachedir>" + cache + "</cachedir><dir>" + dejavu +
          "</dir>"
          "<match target=\"scan\"><test name=\"family\"><string>DejaVu Serif</string></test>"
          "<edit name=\"family\" mode=\"assign\" binding=\"same\"><string>Times New Roman</string></edit></match>"
          "<match target=\"scan\"><test name=\"family\"><string>DejaVu Sans Mono</string></test>"
          "<edit name=\"family\" mode=\"assign\" binding=\"same\"><string>Courier New</string></edit></match>"
          "</fontconfig>");
  struct Case {
    std::string aliasedFontsConfig;
    bool courierOffered;
  };
  for (const Case& c : {Case{kProgramFontConfig, false}, Case{"", true}}) {
    SCOPED_TRACE(c.aliasedFontsConfig.empty() ? "without aliases" : "with aliases");
    FontRegistry registry(FontSources{ProgramFontDirectory(), c.aliasedFontsConfig, machineConfig});
    const auto menu = registry.StandardFontMenu();
    ASSERT_NE(std::find(menu.begin(), menu.end(), "QXa Century"), menu.end());
    for (const char* textFace : {"Times New Roman", "QXTimes"}) {
      EXPECT_EQ(std::find(menu.begin(), menu.end(), textFace), menu.end()) << textFace;
      EXPECT_FALSE(registry.StyleFace(textFace, "Bold").has_value()) << textFace;
    }
    EXPECT_EQ(std::find(menu.begin(), menu.end(), "Courier New") != menu.end(), c.courierOffered);
    EXPECT_EQ(registry.StyleFace("Courier New", "Bold").has_value(), c.courierOffered);
    std::vector<std::string> offered = menu;
    for (const FontFamilyStyles& family : registry.FamilyStyles()) offered.push_back(family.family);
    for (const std::string& name : offered) {
      const FontFamily family = registry.FamilyFromName(name);
      ASSERT_NE(family, kNoFontFamily) << name;
      EXPECT_EQ(registry.FamilyName(family), name);
    }
    // Both draw the renamed DejaVu Sans Mono: the installed font itself, or the alias's stand-in.
    EXPECT_NE(registry.Face(registry.FamilyFromName("Courier New")).file.find("DejaVuSansMono"), std::string::npos);
    // The text face's names draw with the program's own face.
    EXPECT_EQ(registry.FamilyFromName("Times New Roman"), kNoFontFamily);
    EXPECT_EQ(registry.Face(kNoFontFamily).file, registry.Face(registry.FamilyFromName("QXa Century")).file);
  }
  std::remove(machineConfig.c_str());
}

TEST(FontRegistry, FormatIsReadFromTheFileHead) {
  using std::string;
  struct Case {
    const char* file;
    string bytes;
    int index;
    std::optional<std::uint32_t> format;
  };
  const string ttcHead = string("ttcf\0\1\0\0\0\0\0\1\0\0\0\20", 16);
  // clang-format off
  const Case cases[] = {
      {"font_otto.bin", string("OTTO\0\0\0\0\0\0\0\0\0\0\0\0", 16), 0, kFontFormatOpenTypeCFF},
      {"font_true.bin", string("\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), 0, kFontFormatTrueType},
      {"font_pfb.bin", string("\x80\x01\0\0\0\0%!PS-AdobeFont", 20), 0, kFontFormatType1},
      {"font_pfa.bin", "%!PS-AdobeFont-1.0: Test 001.000\n", 0, kFontFormatType1},
      {"font_ttc.bin", ttcHead + string("OTTO", 4), 0, kFontFormatOpenTypeCFF},
      {"font_ttc_bad_index.bin", ttcHead + string("OTTO", 4), 3, std::nullopt},
      {"font_ttc_cut.bin", ttcHead, 0, std::nullopt},
      {"font_short.bin", "OTT", 0, std::nullopt},
      {"font_text.bin", "this is no font at all", 0, std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string path = WriteTemp(c.file, c.bytes);
    EXPECT_EQ(FontRegistry::ReadFontFormat(path, c.index), c.format) << c.file;
    std::remove(path.c_str());
  }
  EXPECT_EQ(FontRegistry::ReadFontFormat("/nonexistent/font.otf", 0), std::nullopt);
}

TEST(FontRegistry, ListingSettlesTheFormatOnlyWhereTheFileHeadAgrees) {
  struct Case {
    const char* fontconfigFormat;
    const char* file;
    ListedFontFormat listed;
  };
  // clang-format off
  const Case cases[] = {
      {"CFF", "/f/QXaCentury.otf", {true, kFontFormatOpenTypeCFF}},
      {"CFF", "/f/NotoSerifCJK-Regular.TTC", {true, kFontFormatOpenTypeCFF}},
      {"TrueType", "/f/DejaVuSans.ttf", {true, kFontFormatTrueType}},
      {"TrueType", "/f/Collection.otc", {true, kFontFormatTrueType}},
      {"Type 1", "/f/c059013l.pfb", {true, kFontFormatType1}},
      {"Type 1", "/f/a010013l.PFA", {true, kFontFormatType1}},
      {"PCF", "/f/6x13.pcf.gz", {true, std::nullopt}},
      {"BDF", "/f/fixed.bdf", {true, std::nullopt}},
      {"Windows FNT", "/f/old.fon", {true, std::nullopt}},
      {"PFR", "/f/font.pfr", {true, std::nullopt}},
      // FreeType reads these too, but their heads are none the program knows: the file answers.
      {"TrueType", "/f/Web.woff", {}},
      {"CFF", "/f/Web.woff2", {}},
      {"CFF", "/f/bare.cff", {}},
      {"Type 1", "/f/font.t1", {}},
      {"CID Type 1", "/f/Ryumin-Light", {}},
      {"Type 42", "/f/font.t42", {}},
      {"", "/f/DejaVuSans.ttf", {}},
      {"TrueType", "", {}},
      {"TrueType", "ttf", {}},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(FontRegistry::FormatFromListing(c.fontconfigFormat, c.file), c.listed)
        << c.fontconfigFormat << " " << c.file;
}

// Every installed face whose format the listing settled has the format its
// file's head gives: the menus and the name lookups answer as if each file
// had been opened.
TEST(FontRegistry, FormatsFromTheListingAgreeWithTheFileHeads) {
  FontRegistry& registry = FontRegistry::Instance();
  int settled = 0;
  for (const std::string& name : registry.InstalledFontNames()) {
    const FontFamily family = registry.FamilyFromName(name);
    ASSERT_NE(family, kNoFontFamily) << name;
    const FontFace& face = registry.Face(family);
    if (!face.listedFormat.settled) continue;
    ++settled;
    EXPECT_EQ(face.listedFormat.format, FontRegistry::ReadFontFormat(face.file, face.index))
        << name << " " << face.file;
    EXPECT_EQ(registry.Format(family), face.listedFormat.format) << name;
  }
  // The program's own fonts are always among them.
  EXPECT_GT(settled, 0);
  const FontFace& program = registry.Face(registry.FamilyFromName("QXa Century"));
  EXPECT_EQ(program.listedFormat, (ListedFontFormat{true, kFontFormatOpenTypeCFF}));
}

}  // namespace
}  // namespace vorne

namespace vorne {
namespace {

TEST(FontRegistry, NamesFromDocumentsNeverBreakTheLookup) {
  FontRegistry& registry = FontRegistry::Instance();
  // clang-format off
  const std::string odd[] = {
      std::string("\x83", 1),                      // a lone Mac Japanese lead byte
      std::string("QXa\0Century", 11),             // an embedded NUL
      std::string(255, '\xFF'),                    // a longest name of high bytes
      std::string("\xE9t\xE9", 3),                 // Mac OS Roman accents
      std::string("Pro W3"),
  };
  // clang-format on
  for (const std::string& name : odd) {
    EXPECT_EQ(registry.FamilyFromName(name), kNoFontFamily);
  }
}

}  // namespace
}  // namespace vorne

// Stored font names are shown in the encoding they were stored in.
TEST(FontNameDisplay, JapaneseNamesAsMacJapaneseOthersAsMacRoman) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"QXa Century", "QXa Century"},
      {"\x83\x71\x83\x89\x83\x4D\x83\x6D\x8A\x70\x83\x53 Pro W3", "ヒラギノ角ゴ Pro W3"},
      {"Caf\x8E", "Café"},  // 0x8E then the end: no trail byte, so not Japanese
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(vorne::DisplayFontName(c.stored), c.shown) << c.shown;
}
