// The parts the EPS text is made of: the procedure set, colours, the text
// helpers, font names and the drawing list's order.
#include "export/tests/eps/EpsTestSupport.h"

#include "export/eps/EpsColours.h"
#include "export/eps/EpsDrawingList.h"
#include "export/eps/EpsInk.h"
#include "export/eps/EpsProcedureSet.h"
#include "export/eps/EpsText.h"
#include "export/eps/FontNameTable.h"
#include "platform/fonts/FontRegistry.h"

#include <cmath>
#include <cstring>

namespace eps::test {
namespace {

// Sets one flag at a time through a member pointer and measures what it adds to the 626 bytes
// written with no flag set. The six shapes with 286 in their sum share that amount: an oval alone
// gives 626 + 286 + 201 = 1113 bytes. An edit that changes a procedure's length has to change its
// number here.
TEST(EpsProcedureSet, EachProcedureHasItsFixedLength) {
  struct Case {
    bool EpsProcedures::*flag;
    size_t bytes;
  };
  // clang-format off
  const Case cases[] = {
      {&EpsProcedures::ellipse, 183}, {&EpsProcedures::sh, 184},       {&EpsProcedures::traptext, 129},
      {&EpsProcedures::line, 144},    {&EpsProcedures::sqr, 1289},     {&EpsProcedures::rsqr, 825},
      {&EpsProcedures::angle, 179},   {&EpsProcedures::bracket, 220},  {&EpsProcedures::oval, 286 + 201},
      {&EpsProcedures::rrect, 286 + 492}, {&EpsProcedures::rRrect, 286 + 446}, {&EpsProcedures::slash, 140},
      {&EpsProcedures::gsh, 109},     {&EpsProcedures::spot, 977},     {&EpsProcedures::ovalfill, 286 + 181},
      {&EpsProcedures::rrectfill, 286 + 472}, {&EpsProcedures::rRrectfill, 286 + 426},
  };
  // clang-format on
  std::string fontsOnly;
  epsf_save_dict(fontsOnly, EpsProcedures{});
  EXPECT_EQ(fontsOnly.size(), 626u);
  for (const Case& c : cases) {
    EpsProcedures used;
    used.*c.flag = true;
    std::string text;
    epsf_save_dict(text, used);
    EXPECT_EQ(text.size(), 626 + c.bytes) << c.bytes;
  }
}

TEST(EpsProcedureSet, SpotColoursComeFirstAndFontsBeforeShows) {
  EpsProcedures used;
  used.spot = used.sh = used.rsqr = used.sqr = true;
  std::string text;
  epsf_save_dict(text, used);
  // The opening brace in the patterns keeps a longer name that starts the same way from matching.
  const size_t spot = text.find("/findcmykcustomcolor"), fonts = text.find("/BUZ0fs"), show = text.find("/BUZ0sh{"),
               root = text.find("/BUZ0sqr{"), rightRoot = text.find("/BUZ0rsqr{");
  EXPECT_LT(spot, fonts);
  EXPECT_LT(fonts, show);
  EXPECT_LT(show, root);
  EXPECT_LT(root, rightRoot);
}

// A stroke is given as x and y pairs followed by its width. Its ends reach out by half the width
// too, so a rule from 0 to 10 of width 2 covers -1 to 11.
TEST(EpsInk, StrokesReachHalfTheirWidthAndTheirMitersPoints) {
  struct Case {
    const char* what;
    std::initializer_list<double> stroke;
    InkExtent ink;
  };
  // The arms go 10 across over 40 along, so the half angle is atan(0.25) and the tip reaches about
  // 4.12 beyond the corner. For the needle the same sum would give about 100, which is past the
  // limit, so only half a width remains.
  const double tip = 1 / std::sin(std::atan(0.25));  // half a width over the sine of the tip's half angle
  // clang-format off
  const Case cases[] = {
      {"a rule", {0, 0, 10, 0, 2}, {-1, -1, 11, 1, false}},
      {"a square corner", {0, 0, 10, 0, 10, 10, 2}, {-1, -1, 11, 11, false}},
      // An angle bracket's tip, its arms one across for each four along.
      {"a sharp tip", {40, -10, 0, 0, 40, 10, 2}, {-tip, -11, 41, 11, false}},
      // Sharper than the miter limit: cut to a bevel, within half a width.
      {"a needle", {100, -1, 0, 0, 100, 1, 2}, {-1, -2, 101, 2, false}},
      {"no width", {0, 0, 10, 0, 0}, {0, 0, 10, 0, false}},
  };
  // clang-format on
  for (const Case& c : cases) {
    InkExtent ink;
    AddStrokeInk(ink, c.stroke);
    EXPECT_NEAR(ink.left, c.ink.left, 1e-9) << c.what;
    EXPECT_NEAR(ink.top, c.ink.top, 1e-9) << c.what;
    EXPECT_NEAR(ink.right, c.ink.right, 1e-9) << c.what;
    EXPECT_NEAR(ink.bottom, c.ink.bottom, 1e-9) << c.what;
  }
}

// Line ends become spaces in comments, so outside text cannot start a header line of its own.
// Names lose spaces and delimiters but keep hyphens. Strings escape parentheses and backslashes,
// and write a carriage return or a high byte as three octal digits: 0x8E is 142, or \216.
TEST(EpsText, OutsideTextIsMadeSafeForWhereItLands) {
  struct Case {
    std::string (*make)(std::string_view);
    std::string in, out;
  };
  // clang-format off
  const Case cases[] = {
      {CommentText, "a\r%%EOF\nb", "a %%EOF b"},
      {NameText, "Times New)Roman/%x", "TimesNewRomanx"},
      {NameText, "QXa Century-Bold", "QXaCentury-Bold"},
      {StringText, "a(b)c\\d", "a\\(b\\)c\\\\d"},
      {StringText, "x\ry\x8E", "x\\015y\\216"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.make(c.in), c.out) << c.in;
  EXPECT_EQ(Octal(0), "0");
  EXPECT_EQ(Octal(61), "75");
  EXPECT_EQ(Octal(255), "377");
  // Pt divides by 32 and keeps three decimals: -1 / 32 = -0.03125 becomes -0.031.
  EXPECT_EQ(Pt(-1), "-0.031");
  EXPECT_EQ(Pt(32 * 1.5), "1.500");
}

class EpsColourTest : public EpsTest {
 protected:
  // Enters the colour under uid 200 in the table of a newly loaded equation, then writes it by
  // that uid. Loading anew each time keeps one case from meeting another's entry.
  std::string ColourOf(const COLOR_UNIT& colour, const EpsSettings& settings) {
    auto eqn = Load(EquationText("\\C(x)"));
    COLOR_UNIT c = colour;
    c.uid = 200;
    EXPECT_EQ(eqn->m_ColorTable->appendWithFixedUID(c), kColorOK);
    EpsContext context{*eqn, settings};
    std::string out;
    epsf_save_color(context, out, 200);
    return out;
  }
  // Channels and values run from 0 to 65535. A kind of 2 gives a spot colour, written by name; the
  // default of 1 does not.
  static COLOR_UNIT Colour(int16_t model, uint16_t r, uint16_t g, uint16_t b, std::array<uint16_t, 4> values,
                           int16_t kind = 1) {
    COLOR_UNIT c{};
    // The name carries its length in its first byte, so the four letters start at index 1.
    c.name[0] = 4;
    std::memcpy(c.name + 1, "Spot", 4);
    c.red = r;
    c.green = g;
    c.blue = b;
    c.model = model;
    c.kind = kind;
    std::copy(values.begin(), values.end(), c.value);
    return c;
  }
};

// Components are divided by 65535 and written with at most three decimals, so 32767 gives 0.5 and
// 30000 gives 0.458. A blue of 1 is already enough hue to leave setgray, though it still comes out
// as full black.
TEST_F(EpsColourTest, ColoursAreWrittenInTheirModel) {
  EpsSettings colour = FixedSettings();
  EpsSettings rgb = FixedSettings();
  rgb.useRgbColour = true;
  EpsSettings grey = FixedSettings();
  grey.mode = kEpsBlackAndWhiteMode;
  EpsSettings overprint = FixedSettings();
  // The threshold is a percentage of black: 40000 is 61 percent and turns overprint on, 30000 is
  // 45.8 percent and does not. The spot colour leaves it off even at full black.
  overprint.overprintThreshold = 50;
  struct Case {
    COLOR_UNIT colour;
    const EpsSettings* settings;
    std::string text;
  };
  // clang-format off
  const Case cases[] = {
      {Colour(kColorModelGray, 0, 0, 0, {0, 0, 0, 0}), &colour, "0 setgray\r"},
      {Colour(kColorModelGray, 0, 0, 0, {65535, 0, 0, 0}), &colour, "1 setgray\r"},
      {Colour(kColorModelGray, 0, 0, 0, {32767, 0, 0, 0}), &colour, "0.5 setgray\r"},
      {Colour(kColorModelCMYK, 65535, 0, 0, {0, 65535, 65535, 0}), &colour, "0 1 1 0 setcmykcolor\r"},
      {Colour(kColorModelCMYK, 65535, 0, 0, {0, 65535, 65535, 0}), &rgb, "1 0 0 setrgbcolor\r"},
      {Colour(kColorModelRGB, 0, 0, 65535, {0, 0, 0, 0}), &colour, "1 1 0 0 setcmykcolor\r"},
      // A screen colour without hue is the grey plain text is drawn in.
      {Colour(kColorModelRGB, 0, 0, 0, {0, 0, 0, 0}), &colour, "0 setgray\r"},
      {Colour(kColorModelHexRGB, 32767, 32767, 32767, {0, 0, 0, 0}), &colour, "0.5 setgray\r"},
      {Colour(kColorModelRGB, 0, 0, 1, {0, 0, 0, 0}), &colour, "0 0 0 1 setcmykcolor\r"},
      {Colour(kColorModelRGB, 65535, 65535, 65535, {0, 0, 0, 0}), &grey, "1 setgray\r"},
      {Colour(kColorModelRGB, 0, 0, 0, {0, 0, 0, 0}), &grey, "0 setgray\r"},
      {Colour(kColorModelCMYK, 0, 0, 0, {0, 0, 0, 40000}), &overprint, "0 0 0 0.61 setcmykcolor\rtrue setoverprint\r"},
      {Colour(kColorModelCMYK, 0, 0, 0, {0, 0, 0, 30000}), &overprint, "0 0 0 0.458 setcmykcolor\rfalse setoverprint\r"},
      {Colour(kColorModelCMYK, 0, 0, 0, {0, 0, 0, 65535}, 2), &overprint,
       "0 0 0 1 (Spot) findcmykcustomcolor 1 setcustomcolor\rfalse setoverprint\r"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(ColourOf(c.colour, *c.settings), c.text) << c.text;
}

TEST_F(EpsColourTest, SpotColourIsNamedInTheHeaderAndItsProceduresComeFirst) {
  auto eqn = Load(EquationText("\\C(x)"));
  COLOR_UNIT spot = Colour(kColorModelCMYK, 0, 0, 0, {0, 65535, 0, 0}, 2);
  spot.uid = 200;
  ASSERT_EQ(eqn->m_ColorTable->appendWithFixedUID(spot), kColorOK);
  // The node refers to the colour by its uid, so the entry has to be in the table before the
  // export looks it up.
  eqn->m_Root->m_Child->m_Child->m_Color = 200;
  const std::string eps = Export(*eqn);
  const std::vector<std::string> lines = Lines(eps);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "%%DocumentCustomColors: (Spot)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "%%CMYKCustomColor: 0 1 0 0 (Spot)"), lines.end());
  const auto process = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("%%DocumentProcessColors:", 0) == 0;
  });
  ASSERT_NE(process, lines.end());
  // Only the start of the line is tested, so other process colours may follow Magenta.
  EXPECT_EQ(process->rfind("%%DocumentProcessColors: Magenta", 0), 0u) << *process;
  EXPECT_LT(eps.find("/findcmykcustomcolor"), eps.find("/BUZ0fs"));
}

TEST_F(EpsTest, FontNamesComeFromTheFontsOwnNamingTable) {
  const std::string dir = vorne::ProgramFontDirectory();
  EXPECT_EQ(PostScriptNameOfFontFile(dir + "/QXaCentury.otf", 0), "QXaCentury");
  EXPECT_EQ(PostScriptNameOfFontFile(dir + "/QXaCentury-BoldItalic.otf", 0), "QXaCentury-BoldItalic");
  // Files that are no fonts, or cut short, give no name.
  const fs::path broken = fs::temp_directory_path() / "vorne-eps-broken.otf";
  const std::string font = Slurp(dir + "/QXaCentury.otf");
  // The explicit lengths keep the zero bytes inside the literals, where a string made without them
  // would stop. The third case cuts a real font after 40 bytes.
  for (const std::string& bytes : {std::string(), std::string("OTTO\0\xff\xff", 7), font.substr(0, 40),
                                   std::string("ttcf\0\1\0\0\xff\xff\xff\xff", 12)}) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. Each turn replaces the content of the last.
    std::ofstream(broken, std::ios::binary) << bytes;
    EXPECT_EQ(PostScriptNameOfFontFile(broken.string(), 0), std::nullopt) << bytes.size();
  }
  fs::remove(broken);
  EXPECT_EQ(PostScriptNameOfFontFile("/nonexistent/font.otf", 0), std::nullopt);
}

TEST_F(EpsTest, FontListNamesEachFontAndFaceOnce) {
  auto eqn = Load(EquationText("\\C(xy)\\S(187)\\C(2)\\S(378)\\C(3)"));
  const std::vector<std::string> lines = Lines(Export(*eqn));
  std::vector<std::string> fonts;
  // A line starting with %%+ continues the one before it and does not say what it lists, so such
  // lines are taken only once a font line has been found.
  for (const std::string& line : lines)
    if (line.rfind("%%DocumentFonts: ", 0) == 0 || line.rfind("%%DocumentSuppliedResources: ", 0) == 0 ||
        (line.rfind("%%+ ", 0) == 0 && !fonts.empty()))
      fonts.push_back(line);
  // The program's fonts come with the picture: none is asked of the host.
  EXPECT_EQ(fonts,
            (std::vector<std::string>{"%%DocumentSuppliedResources: font QXaCentury", "%%+ font QXaCenturyB-Italic"}));
}

// The letters a and b have to share one chain, in the order of the text, and c must stay out of
// it, which the size of 2 shows.
TEST_F(EpsTest, DrawingListChainsLikeItemsAndDrawsEnclosingBoxesFirst) {
  auto eqn = Load(EquationText("\\C(ab)\\T(17){\\B{\\C(c)}}"));
  EpsDrawingList list(*eqn);
  ASSERT_TRUE(epsf_gather(list, eqn->m_Root, eqn->m_Root->m_Frame));
  const EpsChain* letters = nullptr;
  // Filled in drawing order, so a smaller index means drawn earlier. For each pair the loops below
  // climb from the earlier box through its parents and must not meet the later one.
  std::vector<CEq*> boxes;
  for (const EpsChain& chain : list.Chains()) {
    if (chain.front().node->m_Type == EQ_CHAR && chain.front().node->m_Size == EQSIZE_FULL) letters = &chain;
    for (const EPSF& item : chain)
      if (item.node->m_Type == EQ_BOX) boxes.push_back(item.node);
  }
  ASSERT_NE(letters, nullptr);
  ASSERT_EQ(letters->size(), 2u);
  EXPECT_EQ((*letters)[0].node->m_Code, 'a');
  EXPECT_EQ((*letters)[1].node->m_Code, 'b');
  // Every box is drawn before the boxes it holds.
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      for (CEq* up = boxes[i]->m_Parent; up; up = up->m_Parent) EXPECT_NE(up, boxes[j]);
}

// An integral at a symbol size is classed with the matching integral size, so the drawing order
// sees no difference in size between the two. A large operator keeps the size it has.
TEST_F(EpsTest, DrawingSizeClassOfIntegralsCountsSymbolSizesAsIntegralSizes) {
  CEq integral, symbol;
  integral.m_Type = EQ_INTEGRAL;
  symbol.m_Type = EQ_LARGEOP;
  const std::pair<int, int> cases[] = {
      {EQSIZE_SYMBOL, EQSIZE_INTEGRAL}, {EQSIZE_SUBSYMBOL, EQSIZE_SUBINTEGRAL}, {EQSIZE_FULL, EQSIZE_FULL}};
  for (auto [size, expected] : cases) {
    integral.m_Size = symbol.m_Size = size;
    EXPECT_EQ(DrawingSizeClass(&integral), expected);
    EXPECT_EQ(DrawingSizeClass(&symbol), size);
  }
}

}  // namespace
}  // namespace eps::test
