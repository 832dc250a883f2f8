#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlPreference.h"

namespace {
st_import_param Target(int platform, int version) {
  st_import_param p;
  p.platform = static_cast<std::int16_t>(platform);
  p.version = static_cast<std::int16_t>(version);
  return p;
}
std::string DefaultSettingBlock(int platform, int version) {
  CMlPreference preference;
  preference.LoadPreference(static_cast<std::int16_t>(platform), version);
  return preference.GenerateQxf(Target(platform, version));
}
}  // namespace

TEST(MlPreference, DefaultSettingBlocks) {
  EXPECT_EQ(DefaultSettingBlock(1, 960),
            "\\SETTING\n{\n\\SSNAME(Default Setting)\n\\CLR(0,Normal Text,1,1,0,0,0,0,1.0)\n\\BKCLR(0)\n"
            "\\SUM(2)\n\\INT(1)\n\\SHOWBASE(0)\n}\n");
  EXPECT_EQ(DefaultSettingBlock(0, 351), "\\SETTING\n{\n\\CLR(0,Normal Text,1,1,0,0,0,0,1.0)\n\\BKCLR(0)\n}\n");
  EXPECT_EQ(DefaultSettingBlock(0, 371), DefaultSettingBlock(0, 351));
  EXPECT_EQ(DefaultSettingBlock(0, 372),
            "\\SETTING\n{\n\\SSNAME(User Setting)\n\\CLR(0,Normal Text,1,1,0,0,0,0,1.0)\n\\BKCLR(0)\n"
            "\\SUM(2)\n\\INT(1)\n\\SHOWBASE(0)\n}\n");
}

// A style is found where it stands: the first of its number, as GetStyle
// copies it; a number the list lacks finds nothing.
TEST(MlPreference, FindStyleTakesTheFirstOfItsNumber) {
  CMlPreference preference;
  preference.LoadPreference(0, 960);
  preference.SetStyle({3, "Later Font", 0});
  const st_style* found = preference.FindStyle(3);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->fontName, "QXa Greek");
  EXPECT_EQ(found->face, 4);
  EXPECT_EQ(found, &preference.Lists().m_styles[3]);
  st_style copied;
  ASSERT_TRUE(preference.GetStyle(3, copied));
  EXPECT_EQ(copied.fontName, found->fontName);
  EXPECT_EQ(preference.FindStyle(11), nullptr);
  EXPECT_FALSE(preference.GetStyle(11, copied));
  EXPECT_EQ(copied.fontName, found->fontName);  // left as it was
}

TEST(MlPreference, SizesByTarget) {
  CMlPreference old;
  old.LoadPreference(0, 351);
  double value = 0;
  std::string unit;
  EXPECT_TRUE(old.GetFontSize(3, value, unit));
  EXPECT_EQ(value, 145);
  EXPECT_EQ(unit, "%");
  EXPECT_TRUE(old.GetFontSize(0, value, unit));
  EXPECT_EQ(value, 10.5);
  EXPECT_EQ(unit, "pt");
  CMlSingleton<CMlError>::GetInstance()->ResetError();
  EXPECT_FALSE(old.GetFontSize(5, value, unit));
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetErrorCode(), kMlErrorIllegalQxf);
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->m_strFunctionName, "CMlPreference::GetFontSize");

  CMlPreference mac;
  mac.LoadPreference(1, 960);
  EXPECT_TRUE(mac.GetFontSize(10, value, unit));
  EXPECT_EQ(value, 22);
  mac.SetFontSize({11, 9, 3.0});  // unknown unit code
  EXPECT_FALSE(mac.GetFontSize(11, value, unit));
  EXPECT_EQ(unit, "pt");
  EXPECT_EQ(value, 3.0);
  st_style style;
  EXPECT_TRUE(mac.GetStyle(3, style));
  EXPECT_EQ(style.fontName, "QXa Greek");
  EXPECT_EQ(style.face, 4);
  EXPECT_FALSE(old.GetStyle(8, style));  // old Windows has styles 0 to 7
}

TEST(MlPreference, ColoursAddedFrom128AndWrittenInThePlatformsScale) {
  for (int platform : {0, 1}) {
    CMlPreference preference;
    preference.LoadPreference(static_cast<std::int16_t>(platform), 960);
    EXPECT_EQ(preference.GetColorIndex(0x000000, false, platform), 0);
    EXPECT_EQ(preference.GetColorIndex(0xFF0000, false, platform), -1);
    EXPECT_EQ(preference.GetColorIndex(0xFF0000, true, platform), 128);
    EXPECT_EQ(preference.GetColorIndex(0xFF0000, true, platform), 128);
    EXPECT_EQ(preference.GetColorIndex(0x00FF00, true, platform), 129);
    std::uint32_t rgb = 1;
    EXPECT_TRUE(preference.GetColor(128, rgb, platform));
    EXPECT_EQ(rgb, 0xFF0000u);
    EXPECT_TRUE(preference.GetColor(77, rgb, platform));
    EXPECT_EQ(rgb, 0u);
    const std::string block = preference.GenerateQxf(Target(platform, 960));
    EXPECT_NE(block.find(platform == 0 ? "\\CLR(128,Color 128,1,1,1,0,0,0,1.0)\n"
                                       : "\\CLR(128,Color 128,1,1,65535,0,0,0,1.0)\n"),
              std::string::npos)
        << block;
  }
}

TEST(MlPreference, ColourComponentsOutOfRangeAreClamped) {
  CMlPreference preference;
  st_color wild;
  wild.number = 3;
  wild.name = "wild";
  wild.red = 1e300;
  wild.green = -5;
  wild.blue = 0.0 / 0.0;
  preference.SetColor(wild);
  EXPECT_EQ(preference.GenerateQxf(Target(1, 960)), "\\SETTING\n{\n\\CLR(3,wild,1,1,65535,0,0,0,1.0)\n}\n");
  std::uint32_t rgb = 0;
  preference.GetColor(3, rgb, 1);
  EXPECT_EQ(rgb, 0xFF0000u);
}

TEST(MlPreference, RepeatedSettingBlockFollowsEveryList) {
  // Each list changed alone after the defaults' block: the block written is
  // the one a thread that wrote no block before writes.
  const st_import_param mac = Target(1, 960);
  using Change = std::function<void(CMlPreference&, st_import_param&)>;
  // clang-format off
  const std::vector<std::pair<const char*, Change>> changes = {
      {"defaults", [](CMlPreference&, st_import_param&) {}},
      {"colour component", [](CMlPreference& p, st_import_param&) { p.EditLists().m_colors[0].red = 1; }},
      {"colour name", [](CMlPreference& p, st_import_param&) { p.EditLists().m_colors[0].name = "Other"; }},
      {"colour fourth value", [](CMlPreference& p, st_import_param&) { p.EditLists().m_colors[0].fourth = 0.0; }},
      {"negative zero", [](CMlPreference& p, st_import_param&) { p.EditLists().m_colors[0].fourth = -0.0; }},
      {"added colour", [](CMlPreference& p, st_import_param&) { p.GetColorIndex(0xFF0000u, true, 1); }},
      {"background", [](CMlPreference& p, st_import_param&) { p.EditLists().m_backgroundColors[0] = 3; }},
      {"sum symbol", [](CMlPreference& p, st_import_param&) { p.EditLists().m_sumSymbols[0] = 1; }},
      {"integral symbol", [](CMlPreference& p, st_import_param&) { p.EditLists().m_integralSymbols[0] = 2; }},
      {"baseline", [](CMlPreference& p, st_import_param&) { p.EditLists().m_showBaselines[0] = 1; }},
      {"style set name", [](CMlPreference& p, st_import_param&) { p.EditLists().m_styleSetNames[0].name = "Other Setting"; }},
      {"target platform", [](CMlPreference&, st_import_param& t) { t.platform = 0; }},
  };
  // clang-format on
  std::vector<std::string> written;
  for (const auto& [what, change] : changes) {
    CMlPreference preference;
    preference.LoadPreference(1, 960);
    st_import_param target = mac;
    change(preference, target);
    const std::string block = preference.GenerateQxf(target);
    std::string fresh;
    std::thread([&] { fresh = preference.GenerateQxf(target); }).join();
    EXPECT_EQ(block, fresh) << what;
    written.push_back(block);
  }
  // Every change shows in the block, so none of them was passed over.
  for (std::size_t i = 1; i < written.size(); ++i) EXPECT_NE(written[i], written[i - 1]) << changes[i].first;
}

TEST(MlPreference, FontNames) {
  CMlPreference preference;
  EXPECT_EQ(preference.GetFontNameIndex("Symbol", false), -1);
  EXPECT_EQ(preference.GetFontNameIndex("Symbol", true), 0);
  EXPECT_EQ(preference.GetFontNameIndex("symbol", true), 1);
  EXPECT_EQ(preference.GetFontNameIndex("Symbol", true), 0);
  EXPECT_EQ(preference.GetFontNameIndex(std::string(200, 'f'), true), 2);
  EXPECT_EQ(preference.Lists().m_fontNames.back().name.size(), 127u);
}

TEST(MlPreference, LatexSizes) {
  struct BaseCase {
    double size0;
    int base;
  };
  for (const BaseCase& c : {BaseCase{10.5, 11}, BaseCase{12, 12}, BaseCase{9, 10}, BaseCase{11.4, 11}}) {
    CMlPreference preference;
    preference.SetFontSize({0, kSizeUnitPoints, c.size0});
    preference.InitLatexFontSize();
    EXPECT_EQ(preference.GetLatexBaseSize(), c.base) << c.size0;
  }
  CMlPreference noSizes;
  noSizes.InitLatexFontSize();
  EXPECT_EQ(noSizes.GetLatexBaseSize(), 11);

  auto atBase = [](double size0) {
    CMlPreference p;
    p.SetFontSize({0, kSizeUnitPoints, size0});
    p.InitLatexFontSize();
    return p;
  };
  const CMlPreference base10 = atBase(10), base11 = atBase(11), base12 = atBase(12);
  EXPECT_EQ(base10.GetLatexFontSize(10), "\\large");
  EXPECT_EQ(base10.GetLatexFontSize(9), "\\normalsize");
  EXPECT_EQ(base10.GetLatexFontSize(4), "\\tiny");
  EXPECT_EQ(base12.GetLatexFontSize(25), "\\Huge");
  EXPECT_EQ(base11.GetLatexFontSize(11.4), "\\large");
  EXPECT_EQ(base10.GetLatexFontSizeWiki(5), "\\scriptscriptstyle");
  EXPECT_EQ(base10.GetLatexFontSizeWiki(8), "\\scriptstyle");
  EXPECT_EQ(base10.GetLatexFontSizeWiki(10), "");
  EXPECT_EQ(base10.GetLatexFontSizeWiki(30), "");

  double points = -1;
  EXPECT_EQ(base10.GetFontSizeFromLatex("\\small x", 0, points), 6u);
  EXPECT_EQ(points, 9);
  points = -1;
  EXPECT_EQ(base10.GetFontSizeFromLatex("\\smallskip", 0, points), 0u);
  EXPECT_EQ(base10.GetFontSizeFromLatex("\\large2", 0, points), 0u);
  EXPECT_EQ(base10.GetFontSizeFromLatex("\\large", 99, points), 0u);
  EXPECT_EQ(points, -1);
  EXPECT_EQ(base10.GetFontSizeFromLatex("a\\large", 1, points), 6u);
  EXPECT_EQ(points, 12);
  EXPECT_EQ(base10.GetFontSizeFromLatex("\\LARGE{", 0, points), 6u);
  EXPECT_EQ(points, 17);
}

TEST(MlPreference, TextStyleFontAndLocaleFonts) {
  CMlPreference preference;
  preference.LoadPreference(1, 960);
  preference.SetStyle({17, "Osaka", 0});
  preference.EditLists().m_styles.front().fontName = "x";  // style 0 is not a text style
  for (st_style& style : preference.EditLists().m_styles)
    if (style.number == 7) style.fontName = "Gothic";
  preference.ChangeTextStyleFontName(1, 960);
  st_style style;
  preference.GetStyle(7, style);
  EXPECT_EQ(style.fontName, "Times New Roman");
  preference.GetStyle(17, style);
  EXPECT_EQ(style.fontName, "Times New Roman");
  preference.GetStyle(8, style);
  EXPECT_EQ(style.fontName, "Courier New");
  preference.GetStyle(0, style);
  EXPECT_EQ(style.fontName, "x");

  EXPECT_EQ(GetWinLocaleFont("Korean_Korea.949"), "GulimChe");
  EXPECT_EQ(GetMacLocaleFont("Korean_Korea.949"), "AppleMyungjo");
  EXPECT_EQ(GetWinLocaleFont("Japanese_Japan.932"), "MS UI Gothic");
  EXPECT_EQ(GetMacLocaleFont("Japanese_Japan.932").size(), 19u);
  EXPECT_EQ(GetWinLocaleFont("de_DE.UTF-8"), "");
}

namespace {
// Every list of a preference, written out, to compare two loads whole.
std::string AllLists(const CMlPreference& p) {
  const CMlPreferenceLists& lists = p.Lists();
  std::string out;
  auto add = [&](const char* name, auto value) { out += std::string(name) + "=" + std::to_string(value) + ";"; };
  for (const st_stylesetname& r : lists.m_styleSetNames) out += "set=" + r.name + ";";
  for (const st_style& r : lists.m_styles)
    out += "style=" + std::to_string(r.number) + r.fontName + std::to_string(r.face) + ";";
  for (const st_fontsize& r : lists.m_sizes) add("size", r.number * 1000.0 + r.unit * 100.0 + r.value);
  for (const st_spacing& r : lists.m_spacings) add("spacing", r.number);
  for (const st_gaprule& r : lists.m_gapRules)
    for (int v : r.values) add("gap", v);
  for (const st_rootshape& r : lists.m_rootShapes)
    for (double v : r.values) add("root", v);
  for (const st_qxfont& r : lists.m_programFonts) out += "program=" + r.name + ";";
  for (const st_fontname& r : lists.m_fontNames) out += "font=" + r.name + ";";
  for (const st_arrowshape& r : lists.m_leftArrowShapes)
    for (int v : r.values) add("left", v);
  for (const st_arrowshape& r : lists.m_rightArrowShapes)
    for (int v : r.values) add("right", v);
  auto bits = [](double value) {
    std::uint64_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    return std::to_string(word);
  };
  for (const st_color& r : lists.m_colors)
    out += "colour=" + std::to_string(r.number) + r.name + bits(r.red) + "," + bits(r.green) + "," + bits(r.blue) +
           "," + bits(r.fourth) + ";";
  for (int v : lists.m_backgroundColors) add("background", v);
  for (int v : lists.m_sumSymbols) add("sum", v);
  for (int v : lists.m_integralSymbols) add("integral", v);
  for (int v : lists.m_showBaselines) add("baseline", v);
  return out;
}

// The lists of a load on a thread that never loaded before.
std::string FreshLoad(std::int16_t platform, int version) {
  std::string lists;
  std::thread([&] {
    CMlPreference p;
    p.LoadPreference(platform, version);
    lists = AllLists(p);
  }).join();
  return lists;
}
}  // namespace

// Loads on one thread reuse the defaults and the room of readers before:
// each load, whatever kind of target came before and whatever the reader
// before added to its lists, holds the lists of a first load of its target.
TEST(MlPreference, RepeatedLoadsFollowTheTarget) {
  struct Target {
    std::int16_t platform;
    int version;
  };
  const Target targets[] = {{1, 960}, {0, 351}, {0, 372}, {1, 351}, {0, 371}, {0, 960}, {1, 960}, {0, 351}};
  // A reader adds entries to its lists; or changes entries in place and
  // leaves every list as long as it was; or moves its lists away and fills
  // new ones, as long as the defaults' and longer, with entries of its own.
  // The lists given back hold any of these, and none may show in the next
  // load.
  enum class Reader { kAdds, kChangesInPlace, kRefillsAfterMove };
  for (const Reader reader : {Reader::kAdds, Reader::kChangesInPlace, Reader::kRefillsAfterMove}) {
    for (const Target& target : targets) {
      CMlPreference preference;
      preference.LoadPreference(target.platform, target.version);
      EXPECT_EQ(AllLists(preference), FreshLoad(target.platform, target.version))
          << target.platform << "/" << target.version << " after reader " << static_cast<int>(reader);
      if (reader == Reader::kAdds) {
        preference.GetColorIndex(0x123456, true, target.platform);
        preference.GetFontNameIndex("Added Font", true);
        preference.SetStyle({40, "Added Style", 0});
        preference.SetSpacing({3, {1, 2}});
      } else if (reader == Reader::kChangesInPlace) {
        CMlPreferenceLists& lists = preference.EditLists();
        lists.m_styles[3].fontName = "Changed Font";
        // One byte of a name changed, its length kept: a short name and a long one.
        lists.m_styles[1].fontName[3] = '_';
        lists.m_styles[7].fontName[7] = '_';
        lists.m_colors[0].red = -0.0;  // differs from the default zero in its sign bit alone
        lists.m_sizes[0].value = 99;
        lists.m_rootShapes[0].values[2] = -0.0;
        if (!lists.m_gapRules.empty()) lists.m_gapRules[2].values[5] = 7;
        if (!lists.m_styleSetNames.empty()) lists.m_styleSetNames[0].name = "Changed Setting";
        if (!lists.m_sumSymbols.empty()) lists.m_sumSymbols[0] = 9;
      } else {
        const CMlPreference movedTo = std::move(preference);
        constexpr int kMoreThanTheDefaults = 20;
        for (int i = 0; i < kMoreThanTheDefaults; ++i) {
          preference.SetStyle({i, "Own Style", 0});
          preference.SetFontSize({i, kSizeUnitPoints, 99});
          st_color colour;
          colour.number = i;
          colour.red = 0.5;
          preference.SetColor(colour);
        }
      }
      preference.GiveRoomBack();
      EXPECT_EQ(AllLists(preference), AllLists(CMlPreference()));
      CMlPreference unloaded;  // a reader that loaded nothing gives nothing back
      unloaded.GiveRoomBack();
    }
  }
  EXPECT_NE(FreshLoad(1, 960), FreshLoad(0, 960));
  EXPECT_NE(FreshLoad(0, 351), FreshLoad(0, 372));
  EXPECT_EQ(FreshLoad(1, 351), FreshLoad(1, 960));  // the Mac defaults know no older kind
}

// A list already holding entries takes the defaults after them.
TEST(MlPreference, LoadAppendsToListsAlreadyFilled) {
  CMlPreference preference;
  preference.SetStyle({40, "Own Style", 0});
  preference.LoadPreference(0, 960);
  ASSERT_EQ(preference.Lists().m_styles.size(), 12u);
  EXPECT_EQ(preference.Lists().m_styles[0].fontName, "Own Style");
  EXPECT_EQ(preference.Lists().m_styles[1].fontName, "QXTimes");
  EXPECT_EQ(preference.Lists().m_sizes.size(), 11u);
  EXPECT_EQ(preference.Lists().m_colors.size(), 1u);
}

// An added colour or font takes the smallest number from its first one up
// that no entry holds, however the numbers taken lie and however many.
TEST(MlPreference, AddedEntriesTakeTheFirstFreeNumber) {
  struct Case {
    std::vector<int> taken;
    int colour;  // the number of an added colour
    int font;    // the number of an added font name
  };
  std::vector<int> many;
  for (int n = 0; n < 200; ++n) many.push_back(n);
  for (int n = 128; n < 300; ++n) many.push_back(n);
  // clang-format off
  const Case cases[] = {
      {{}, 128, 0},
      {{0, 1, 2}, 128, 3},
      {{128, 129, 131}, 130, 0},
      {{-5, 300, 1, 0}, 128, 2},
      {many, 300, 300},
  };
  // clang-format on
  for (const Case& c : cases) {
    CMlPreference preference;
    for (int number : c.taken) {
      st_color colour;
      colour.number = number;
      colour.red = 0.5;  // never the colour looked up below
      preference.SetColor(colour);
      preference.SetFontName({number, "Font " + std::to_string(number)});
    }
    EXPECT_EQ(preference.GetColorIndex(0x010203, true, 0), c.colour) << c.taken.size();
    EXPECT_EQ(preference.GetFontNameIndex("Added", true), c.font) << c.taken.size();
  }
}
