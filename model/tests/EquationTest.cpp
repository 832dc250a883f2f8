// The equation object: construction, default tables, units, frames and finders.
#include "model/EqBuild.h"
#include "model/EqTables.h"
#include "model/EquationSymbolRow.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "model/tests/ModelTestSupport.h"
#include "model/tests/QxfTestSupport.h"
#include "platform/ui/Alerts.h"

namespace vorne::test {
namespace {

// Tests an equation from construction to measuring: which defaults it copies, how font names are
// mended on the way, how units and the view rate become sizes, how frames and nudges add up along
// the tree, and how nodes and symbol rows are found. The defaults are static and are copied when a
// CEqn is constructed, so a test must change them before it makes one. The ModelTest cases measure
// with a fake font service that they fill themselves. The ProgramFontsTest cases use the built-in
// one and reset the process tables before and after their work.
TEST_F(ModelTest, NewEquationFacts) {
  CEqn eqn;
  EXPECT_EQ(eqn.m_ViewRate, 300);
  EXPECT_EQ(eqn.m_CalcViewRate, 300);
  ASSERT_NE(eqn.m_Root, nullptr);
  EXPECT_EQ(eqn.m_Root->m_Type, EQ_BOX);
  EXPECT_EQ(eqn.m_Root->m_SubType, EQBOX_NORMAL);
  EXPECT_EQ(eqn.m_Root->m_Size, EQSIZE_FULL);
  EXPECT_TRUE(TreeIsConsistent(eqn.m_Root));
  ASSERT_NE(eqn.m_ColorTable, nullptr);
  EXPECT_EQ(eqn.m_ColorTable->getUsedCount(), 1u);
  EXPECT_EQ(eqn.m_ColorTable->getUIDFromIndex(0), 0);
  EXPECT_EQ(eqn.m_OutlinePreferred, 1);
  EXPECT_EQ(eqn.m_PreserveGlyph, 1);
  EXPECT_EQ(eqn.m_ShowControl, 1);
  EXPECT_EQ(eqn.m_ShowBase, 0);
  EXPECT_EQ(eqn.m_BackColor, 0);
  EXPECT_EQ(eqn.m_CurColor, 0);
  EXPECT_TRUE(CEqn::m_Only_One_Flag);
  EXPECT_EQ(CEqn::Only_One_Initilize(), 0);
}

TEST_F(ModelTest, EquationForContentHoldsWhatANewOneHoldsOnceItsContentIsSet) {
  const std::string text =
      "\\INFORMATION{\\CREATOR(Test)\\VERSION(7,2,3)}\\SETTING{\\SIZE(0,3,14)}"
      "\\CONTENT{\\B{\\C(x)\\S(187)\\T(6){\\B{\\C(2)\\C(a)}\\B{\\C(b)\\T(17){\\B{\\C(2)}}}\\V(23)}}}";
  // Both equations take the same path of load, style copy and SetContent, so a difference in the
  // results can only come from the constructor.
  auto opened = [&text](std::unique_ptr<CEqn> eqn) {
    qxf::QxfLoaded loaded = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL);
    EXPECT_NE(loaded.root, nullptr);
    qxf::eq_load_style_copy(*eqn, loaded.staged);
    eqn->SetContent(loaded.root, 1);
    return eqn;
  };
  // Both texts are stamped with the clock; a fixed one keeps two writings a second apart equal.
  const qxf::ScopedEnvironment fixedClock(FixedEnvironment());
  const std::unique_ptr<CEqn> made = opened(std::make_unique<CEqn>());
  const std::unique_ptr<CEqn> forContent = opened(std::make_unique<CEqn>(CEqn::ContentToFollow{}));
  HString madeText, forContentText;
  ASSERT_TRUE(qxf::QxfWriter(*made).eq_save_all(madeText));
  ASSERT_TRUE(qxf::QxfWriter(*forContent).eq_save_all(forContentText));
  // The strings are built with an explicit length, so the comparison does not stop at a zero byte.
  EXPECT_EQ(std::string(forContentText.text(), forContentText.length()),
            std::string(madeText.text(), madeText.length()));
  const HRect a = made->m_Root->m_Frame, b = forContent->m_Root->m_Frame;
  EXPECT_TRUE(a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right);
  // Two empty frames would also be equal, so this makes sure that there was something to compare.
  EXPECT_GT(a.right - a.left, 0);
  EXPECT_EQ(forContent->m_ColorTable->getUsedCount(), made->m_ColorTable->getUsedCount());
  EXPECT_TRUE(TreeIsConsistent(forContent->m_Root));
}

TEST_F(ModelTest, NewEquationTakesTheUsersFirstColourAsColourZero) {
  COLOR_UNIT user{};
  user.uid = 42;
  SetPName(user.name, "Ink");
  user.model = kColorModelGray;
  CEqn::m_UserDefinedColorTable.appendWithFixedUID(user);
  CEqn eqn;
  // The user table is static, so the entry is taken out again before it reaches later tests. The
  // check below still finds "Ink", which shows that the equation holds a copy, stored under UID 0
  // and not 42.
  CEqn::m_UserDefinedColorTable.remove(0);
  COLOR_UNIT first{};
  ASSERT_EQ(eqn.m_ColorTable->getByIndex(0, &first), kColorOK);
  EXPECT_EQ(first.uid, 0);
  EXPECT_EQ(PName(first.name), "Ink");
}

TEST_F(ModelTest, NewEquationCopiesTheDefaultTables) {
  {
    // Before the factory defaults are set, the tables a new equation copies are still blank.
    CEqn before;
    EXPECT_EQ(before.m_EqDefineSizeTbl[0].m_Unit, kUnitPoint);
    EXPECT_EQ(+before.m_EqDefineSizeTbl[0].m_Value, 0.0f);
    EXPECT_EQ(+before.m_EqDefineSpaceTbl[57].m_Value, 0.0f);
    EXPECT_EQ(before.m_EqFontTbl[3][0], 0);
    EXPECT_EQ(before.m_SumSymbolIdx, 1);
  }
  CEqn::eq_set_factory_defaults();
  CEqn::m_Default_noUCVariableForWord = 1;
  SetPName(CEqn::m_DefaultEqFontTbl[28], "QX VariableF S");
  CEqn eqn;
  EXPECT_EQ(eqn.m_EqDefineSizeTbl[0].m_Unit, kUnitQ);
  EXPECT_EQ(+eqn.m_EqDefineSizeTbl[0].m_Value, 14.0f);
  EXPECT_EQ(eqn.m_EqDefineSizeTbl[8].m_Unit, kUnitPercent);
  EXPECT_EQ(+eqn.m_EqDefineSizeTbl[8].m_Value, 185.0f);
  EXPECT_EQ(+eqn.m_EqDefineSpaceTbl[0].m_Value, -1.75f);
  EXPECT_EQ(eqn.m_EqDefineSpaceTbl[17].m_Unit, kUnitQ);
  EXPECT_EQ(eqn.m_EqDefineSpaceTbl[19].m_Unit, kUnitMillimetre);
  EXPECT_EQ(+eqn.m_EqDefineSpaceTbl[113].m_Value, -1.8f);
  EXPECT_EQ(eqn.m_EqDefineSpaceTbl[145].m_Unit, 0);
  EXPECT_EQ(eqn.m_EqRelationTbl[7][0], 13);
  EXPECT_EQ(eqn.m_EqRelationTbl[11][10], 1);
  EXPECT_EQ(PName(eqn.m_EqFontTbl[9]), "QXa Variable2");
  EXPECT_EQ(PName(eqn.m_EqFontTbl[25]), "QXa Variable S");
  EXPECT_EQ(PName(eqn.m_EqFontTbl[47]), "QXa VariableD SS");
  EXPECT_EQ(PName(eqn.m_EqFontTbl[28]), "QX VariableA S");  // the size group's first piece font
  EXPECT_EQ(PName(eqn.m_EqDefineStyleTbl[2].m_FontName), "QXa CenturyB Italic");
  // Byte 0 of a name is its length, so this row must hold a name of 19 bytes, as long as "QXa
  // CenturyB Italic".
  EXPECT_EQ(eqn.m_EqDefineStyleTbl[7].m_FontName[0], 19);
  EXPECT_EQ(eqn.m_noUCVariableForWord, 1);
  // Arrowheads point to the equation's own tables; up and down are turned a quarter.
  EXPECT_EQ(eqn.m_RightArrowGlyph.m_Points, eqn.m_RightArrowGlyphTbl);
  EXPECT_EQ(eqn.m_DownArrowGlyph.m_Points, eqn.m_DownArrowGlyphTbl);
  EXPECT_EQ(eqn.m_RightArrowGlyph.m_Units, 38);
  // A quarter turn swaps the two extents, so length becomes height and the other way round.
  EXPECT_EQ(eqn.m_DownArrowGlyph.m_Length, eqn.m_RightArrowGlyph.m_Height);
  EXPECT_EQ(eqn.m_UpArrowGlyph.m_Height, eqn.m_LeftArrowGlyph.m_Length);
  for (int i = 0; i < kArrowPointCount; ++i) {
    // The down arrow comes from the right one and the up arrow from the left one, with x and y
    // exchanged.
    EXPECT_EQ(eqn.m_DownArrowGlyphTbl[i].x, eqn.m_RightArrowGlyphTbl[i].y);
    EXPECT_EQ(eqn.m_UpArrowGlyphTbl[i].y, eqn.m_LeftArrowGlyphTbl[i].x);
  }
  GLYPH_POINT points[kArrowPointCount] = {};
  // GetUpArrow copies the points into the caller's buffer and leaves the pointer alone, so the
  // caller must provide room for kArrowPointCount points.
  GLYPH up{0, 0, 0, 0, points};
  eqn.GetUpArrow(up);
  EXPECT_EQ(up.m_Points, points);
  EXPECT_EQ(points[2].x, eqn.m_LeftArrowGlyphTbl[2].y);
}

TEST_F(ModelTest, StyleRowsFoldTheirFaceIntoProgramFontNames) {
  CEqn::eq_set_factory_defaults();
  struct Row {
    int index;
    std::string name;
    int16_t face;
  } rows[] = {
      {1, "QXa Century", kRowFaceItalic},  // program OpenType font: full name with the face
      {4, "QXa Greek", kRowFaceBoldItalic},
      {5, "TSx Sans", kRowFaceExtraBold},
      {6, "Plain Serif", kRowFaceBold},     // other fonts keep their face
      {8, "QXa Century", 0x40},             // an unknown face is dropped
      {9, "QXVariable", kRowFacePlain},     // missing: its alternate stands in
      {10, "Missing Font", kRowFacePlain},  // missing, no alternate: unchanged
      {36, "QXa Etc", kRowFaceBold},        // alphabet rows: plain
  };
  // Only fonts listed as OpenType have their face folded into the name. "Plain Serif" is installed
  // but not listed here, so row 6 keeps both its name and its bold face.
  fonts.openType = {"QXa Century", "QXa Greek", "TSx Sans"};
  fonts.families = {"QXa Century Italic",
                    "QXa Greek Bold Italic",
                    "TSx Sans ExtraBold",
                    "Plain Serif",
                    "QXa Century",
                    "QXVariable2",
                    "QXa Etc"};
  for (const Row& row : rows) {
    SetPName(CEqn::m_DefaultEqDefineStyleTbl[row.index].m_FontName, row.name);
    CEqn::m_DefaultEqDefineStyleTbl[row.index].m_Face = row.face;
  }
  // The rows are mended while this equation is constructed, so the fake fonts and the default rows
  // must be complete by now.
  CEqn eqn;
  // Where the name has taken up the face, the face becomes 0; otherwise it would be applied twice.
  // Row 1 turns from "QXa Century" with italic into "QXa Century Italic" with 0.
  struct Want {
    int index;
    std::string name;
    int16_t face;
  } wants[] = {
      {1, "QXa Century Italic", 0}, {4, "QXa Greek Bold Italic", 0},
      {5, "TSx Sans ExtraBold", 0}, {6, "Plain Serif", kRowFaceBold},
      {8, "QXa Century", 0},        {9, "QXVariable2", 0},
      {10, "Missing Font", 0},      {36, "QXa Etc", 0},
  };
  for (const Want& want : wants) {
    EXPECT_EQ(PName(eqn.m_EqDefineStyleTbl[want.index].m_FontName), want.name) << want.index;
    EXPECT_EQ(eqn.m_EqDefineStyleTbl[want.index].m_Face, want.face) << want.index;
  }
}

TEST_F(ModelTest, MissingStyleFontTakesItsOpenTypeFullName) {
  // The family is known as OpenType but is not among the installed names, and the face is folded
  // into the name all the same.
  fonts.openType = {"Ghost Serif"};
  SetPName(CEqn::m_DefaultEqDefineStyleTbl[3].m_FontName, "Ghost Serif");
  CEqn::m_DefaultEqDefineStyleTbl[3].m_Face = kRowFaceBold;
  CEqn eqn;
  EXPECT_EQ(PName(eqn.m_EqDefineStyleTbl[3].m_FontName), "Ghost Serif Bold");
  EXPECT_EQ(eqn.m_EqDefineStyleTbl[3].m_Face, 0);
}

TEST_F(ModelTest, VariableFontNamesBySlot) {
  // The slot decides which letter replaces the F: 12 gives A, 29 gives B, 46 gives C and 47 gives
  // D, while a suffix such as " SS" stays. For slots 9 and 60 the name is left as it is.
  struct Case {
    const char* name;
    int slot;
    const char* result;
    bool found;
  } cases[] = {
      {"QX VariableF", 12, "QX VariableA", true}, {"QX VariableF", 29, "QX VariableB", true},
      {"QX VariableF", 46, "QX VariableC", true}, {"QX VariableF SS", 47, "QX VariableD SS", true},
      {"QX VariableF", 9, "QX VariableF", true},  {"QXa Century", 12, "QXa Century", false},
      {"VariableF", 60, "VariableF", true},
  };
  for (const Case& c : cases) {
    unsigned char name[kFontNameSlotBytes] = {};
    SetPName(name, c.name);
    // The result says whether the name contains "VariableF", not whether it changed: slot 9 leaves
    // the name alone but still counts as found.
    EXPECT_EQ(CEqn::FIX_VARF_FONT_NAME(name, c.slot) != nullptr, c.found) << c.name << " " << c.slot;
    EXPECT_EQ(PName(name), c.result);
    // The byte behind the last character must still be zero after the letter is replaced.
    EXPECT_EQ(name[name[0] + 1], 0);
  }
  EXPECT_EQ(CEqn::FIX_VARF_FONT_NAME(nullptr, 12), nullptr);
}

TEST_F(ModelTest, MissingFontsAreReportedOnceEach) {
  ScopedHeadlessAlerts alerts;
  CEqn::eq_set_factory_defaults();
  fonts.families = {"QXa Century",   "QXa Greek",     "QXa Arrow",    "QXa Binary", "QXa Negate",
                    "QXa Relation",  "QXa Variable",  "QXa Etc",      "QXa Extra",  "QXa VariableA",
                    "QXa VariableB", "QXa VariableC", "QXa VariableD"};
  // Script sizes missing; "QXa Variable2" has its alternate installed.
  EXPECT_EQ(CEqn::check_quorvitex_fonts(), 0);
  // A missing font with an installed alternate is replaced in the default table itself, so
  // equations made later get the new name.
  EXPECT_EQ(PName(CEqn::m_DefaultEqFontTbl[9]), "QXa Variable");
  ASSERT_EQ(alerts->Shown().size(), 1u);
  const std::string& text = alerts->Shown()[0].params[0];
  EXPECT_NE(text.find("QXa CenturyS, QXa GreekS, QXa Arrow S"), std::string::npos) << text;
  // Several slots can use the same font, but the message names it once.
  EXPECT_EQ(text.find("QXa CenturyS, QXa CenturyS"), std::string::npos) << text;
  EXPECT_NE(text.find("..."), std::string::npos) << text;  // the list is cut

  alerts->Clear();
  // With a family for each name in the table, the second check has nothing to report. The alerts
  // were cleared first so that the old one is not counted.
  for (int slot = 0; slot < kFontSlotCount; ++slot) fonts.families.insert(PName(CEqn::m_DefaultEqFontTbl[slot]));
  EXPECT_EQ(CEqn::check_quorvitex_fonts(), 1);
  EXPECT_TRUE(alerts->Shown().empty());
}

TEST_F(ModelTest, MissingFontsGoToTheInstallerFirst) {
  ScopedHeadlessAlerts alerts;
  CEqn::eq_set_factory_defaults();
  // The hooks are lambdas without captures, so what they observe is kept in static variables.
  static std::string offered;
  static int rebuilt = 0;
  eq_app_hooks().installMissingFonts = [](const char* names) {
    offered = names;
    return true;
  };
  eq_app_hooks().rebuildFontMenus = [] { ++rebuilt; };
  // No family is installed here, so the list goes to the installer. Its true result makes the
  // check succeed without an alert.
  EXPECT_EQ(CEqn::check_quorvitex_fonts(), 1);
  // The hooks are global; they are put back before the expectations so that later tests do not
  // call these lambdas.
  eq_app_hooks() = EqAppHooks{};
  // Searching backwards from position 0 can only match at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(offered.rfind("QXa Century, QXa Greek", 0), 0u) << offered;
  EXPECT_EQ(rebuilt, 1);
  EXPECT_TRUE(alerts->Shown().empty());
}

TEST_F(ModelTest, ViewRateSizesAndSizeTableSwitch) {
  CEqn::eq_set_factory_defaults();
  CEqn eqn;
  EXPECT_EQ(eqn.eq_set_view_rate(100), 1);
  EXPECT_EQ(eqn.eq_get_view_size(12), 12.0f);
  eqn.eq_set_view_rate(250);
  // 12 points at a rate of 250 percent are 30.
  EXPECT_EQ(eqn.eq_get_view_size(12), 30.0f);
  // The full size is 14 Q, and one Q is 0.708661 points, which makes about 9.92 points.
  EXPECT_FLOAT_EQ(eqn.eq_get_size_full(), static_cast<float>(14 * 0.708661));
  EXPECT_EQ(&eqn.eq_get_size_unit(8), &eqn.m_EqDefineSizeTbl[8]);  // switch set in the factory table
  // With the switch off, sizes 8 and 9 borrow rows 3 and 4, while size 2 keeps its own row.
  eqn.m_EqRelationTbl[11][10] = 0;
  EXPECT_EQ(&eqn.eq_get_size_unit(8), &eqn.m_EqDefineSizeTbl[3]);
  EXPECT_EQ(&eqn.eq_get_size_unit(9), &eqn.m_EqDefineSizeTbl[4]);
  EXPECT_EQ(&eqn.eq_get_size_unit(2), &eqn.m_EqDefineSizeTbl[2]);
  EXPECT_EQ(&eqn.eq_get_size_unit(11), &eqn.m_EqDefineSizeTbl[0]);  // out of the table
  EXPECT_EQ(&eqn.eq_get_size_unit(-1), &eqn.m_EqDefineSizeTbl[0]);
  EXPECT_EQ(eqn.eq_get_style_row(38), &eqn.m_EqDefineStyleTbl[38]);
  // There are 39 style rows, 0 to 38. Outside them the answer is null, unlike eq_get_size_unit,
  // which falls back to row 0.
  EXPECT_EQ(eqn.eq_get_style_row(39), nullptr);
  EXPECT_EQ(eqn.eq_get_style_row(-1), nullptr);
  EXPECT_EQ(eqn.eq_get_font_slot(47), eqn.m_EqFontTbl[47]);
  EXPECT_EQ(eqn.eq_get_font_slot(48), nullptr);
  HUnit half(kUnitPercent, 50);
  EXPECT_EQ(eqn.eq_get_value(half, 12), 6.0f);
  // Half of 12 is 6, and the view rate of 250 still set from above makes it 15. eq_get_value
  // leaves the rate out.
  EXPECT_EQ(eqn.eq_get_view_value(half, 12), 15.0f);
  HUnit inch(kUnitInch, 1);
  // An inch is an absolute length of 72 points, so the base size of 0 has no effect.
  EXPECT_EQ(eqn.eq_get_value(inch, 0), 72.0f);
}

TEST_F(ModelTest, SpaceWidths) {
  CEqn eqn;
  // The fake widths differ, so a result shows what was measured: code 6 gives the ink width 24 of
  // "M", and code 5 gives the plain advance of 7.
  fonts.inkWidths = {{'M', 24}, {'n', 12}};
  fonts.advance = 7;
  struct Case {
    // Some widths follow the view rate and others the size: code 1 grows from 1 at rate 50 to 3 at
    // 300, while code 31 stays at -2 for sizes 10 and 99. Codes without a space, such as 99 and
    // -1, give 0.
    int rate;
    int code;
    float size;
    float width;
  } cases[] = {
      {200, 31, 10, -2}, {200, 31, 99, -2}, {50, 1, 10, 1},   {300, 1, 10, 3},  {100, 0, 10, 0},     {100, 2, 10, 4},
      {100, 4, 10, 12},  {100, 5, 10, 7},   {100, 6, 10, 24}, {100, 9, 16, 2},  {100, 14, 16, 16},   {100, 15, 10, 2},
      {25, 16, 10, 3},   {300, 17, 10, 12}, {100, 23, 10, 1}, {400, 23, 10, 2}, {100, 25, 10, 1.5f}, {100, 27, 10, 0},
      {100, 28, 10, 12}, {100, 29, 10, 6},  {100, 40, 10, 0}, {100, 41, 10, 0}, {100, 99, 10, 0},    {100, -1, 10, 0},
  };
  for (const Case& c : cases) {
    eqn.m_ViewRate = static_cast<int16_t>(c.rate);
    EXPECT_FLOAT_EQ(eqn.eq_get_space_width(static_cast<char>(c.code), c.size), c.width)
        << "code " << c.code << " rate " << c.rate;
  }
  eqn.m_ViewRate = 100;
  // These two match 1 Q and -1.5 Q in points: 0.708661 and -1.5 * 0.708661 = -1.0629915.
  EXPECT_NEAR(eqn.eq_get_space_width(18, 10), 0.708661f, 1e-6);
  EXPECT_NEAR(eqn.eq_get_space_width(38, 10), -1.0629915f, 1e-6);
}

TEST_F(ModelTest, FramesWithNudges) {
  CEqn eqn;
  CEq* root = eq_create_node(EQBOX_NORMAL);
  CEq* fraction = eq_make_vertical_fraction(EQVAR_hline);
  eq_set_leaf(root, fraction);
  root->m_Frame = HRect{5, 6, 100, 50};
  fraction->m_Frame = HRect{10, 20, 40, 45};
  fraction->m_Bounds = HRect{0, 2, 30, 20};
  CEq* numerator = fraction->m_Child;
  numerator->m_Frame = HRect{1, 1, 11, 9};
  numerator->m_Bounds = HRect{0, 1, 10, 7};
  // A nudge counts in 32nds of a unit at rate 100, so 32 moves the node by 1 there and by 3 at
  // rate 300. It is set before SetContent, which enters the nudged nodes in m_NudgeList.
  numerator->m_Nudge = HPoint{32, -32};
  // The frames set by hand above must come through this call unchanged, since the sums below are
  // built on them. The equation holds the tree from here on, so the test does not dispose of it.
  EXPECT_EQ(eqn.SetContent(root, 0), 1);
  EXPECT_TRUE(TreeIsConsistent(eqn.m_Root, {true}));
  EXPECT_TRUE(eqn.m_NudgeList.Contains(numerator));

  HRect frame;
  HRect bounds;
  eqn.eq_get_rect(numerator, frame, bounds);
  // Frames are relative to the parent, so the origins add up: 5 + 10 + 1 = 16 across and 6 + 20 +
  // 1 = 27 down. The size stays 10 by 8, and the nudge is not included.
  EXPECT_EQ(frame, (HRect{16, 27, 26, 35}));
  EXPECT_EQ(bounds, numerator->m_Bounds);
  eqn.m_ViewRate = 100;
  eqn.eq_get_frame_nudge(numerator, frame, bounds);
  EXPECT_EQ(frame, (HRect{17, 26, 27, 34}));
  eqn.m_ViewRate = 300;
  eqn.eq_get_frame_nudge(numerator, frame, bounds);
  EXPECT_EQ(frame, (HRect{19, 24, 29, 32}));
  eqn.m_ViewRate = 150;  // 1.5 rounds away from zero
  eqn.eq_get_frame_nudge(numerator, frame, bounds);
  EXPECT_EQ(frame, (HRect{18, 25, 28, 33}));

  eqn.m_ViewRate = 100;
  root->m_Bounds = HRect{0, 0, 95, 44};
  eqn.eq_get_all_frame(frame, bounds);
  EXPECT_EQ(frame, root->m_Frame);
  // The root's bounds are moved to its frame's origin: 95 + 5 = 100 and 44 + 6 = 50.
  EXPECT_EQ(bounds, (HRect{5, 6, 100, 50}));
  numerator->m_Nudge = HPoint{32 * 200, 0};
  eqn.eq_get_all_frame(frame, bounds);
  // The numerator's left edge at 16 is pushed 200 to the right and its width is 10, so it ends at
  // 226. That is beyond the root's 100, so the whole frame grows to take it in.
  EXPECT_EQ(frame.right, 16 + 200 + 10);

  CEq* denominator = numerator->m_Next;
  numerator->m_Nudge = HPoint{};
  denominator->m_Frame = HRect{12, 10, 20, 30};
  denominator->m_Bounds = HRect{0, -4, 8, 25};
  // The later node is given first, and the range still covers both. The denominator lies at 27, 36
  // to 35, 56 and the numerator at 16, 27 to 26, 35, so the union runs from 16, 27 to 35, 56.
  eqn.eq_get_frame_range(denominator, numerator, frame, bounds);
  EXPECT_EQ(frame, (HRect{16, 27, 35, 56}));
  EXPECT_EQ(bounds, (HRect{0, 1, 19, 34}));                // tops 28 and 32, bottoms 34 and 61, from 27
  eqn.eq_get_frame_range(numerator, root, frame, bounds);  // different parents: nothing
  EXPECT_EQ(frame, (HRect{16, 27, 35, 56}));
  eqn.eq_get_frame_range(numerator, numerator, frame, bounds);
  EXPECT_EQ(frame, (HRect{16, 27, 26, 35}));
  EXPECT_EQ(bounds, numerator->m_Bounds);

  CEqn empty;
  eq_dispose_all(empty.m_Root);
  empty.m_Root = nullptr;
  // Both rectangles still hold the values of the last call, so this shows that they are cleared
  // when there is no root.
  empty.eq_get_all_frame(frame, bounds);
  EXPECT_EQ(frame, HRect{});
  EXPECT_EQ(bounds, HRect{});
}

TEST_F(ModelTest, FindersAndCaretBoxes) {
  CEq* root = eq_create_node(EQBOX_NORMAL);
  CEq* fraction = eq_make_vertical_fraction(EQVAR_hline);
  CEq* script = eq_make_subscript();
  eq_set_leaf(root, fraction);
  eq_set_append(fraction, script);
  CEq* numerator = fraction->m_Child;
  CEq* x = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('x'));
  eq_set_leaf(numerator, x);

  EXPECT_EQ(CEqn::eq_find_template(x, EQTEMP_vertical_fraction), fraction);
  EXPECT_EQ(CEqn::eq_find_template(x, EQTEMP_sqrt), nullptr);
  const EQTEMP kinds[] = {EQTEMP_sqrt, EQTEMP_vertical_fraction};
  unsigned depth = 0;
  EXPECT_EQ(CEqn::eq_find_template(x, kinds, 2, &depth), fraction);
  // The climb from x goes through the numerator box to the fraction, which is two steps.
  EXPECT_EQ(depth, 2u);
  // Unlike eq_find_template, a hit here gives back x itself and not the fraction above it.
  EXPECT_EQ(CEqn::eq_find_type(x, EQ_TEMPLATE), x);
  EXPECT_EQ(CEqn::eq_find_type(x, EQ_ROWBOX), nullptr);
  EXPECT_EQ(CEqn::eq_get_template(x), fraction);
  EXPECT_TRUE(CEqn::is_script_template(script));
  EXPECT_FALSE(CEqn::is_script_template(fraction));
  EXPECT_EQ(CEqn::eq_get_begin_node(script), fraction);
  EXPECT_EQ(CEqn::eq_get_end_node(fraction), script);  // no index yet: the links
  CEqn eqn;
  // Builds the index arrays, after which the end of the row must be the same node as the one found
  // through the links.
  eqn.eq_reset_all_array(root);
  EXPECT_EQ(CEqn::eq_get_end_node(fraction), script);

  CEq* op = eq_make_op_sub();
  EXPECT_EQ(CEqn::eq_find_SymbolOp(op), op->m_Child);
  EXPECT_EQ(CEqn::eq_find_SymbolOp(fraction), nullptr);

  // The preference decides which of the two slots the caret enters first. First and end box must
  // swap together, or the caret would enter and leave by the same slot.
  CEqPref::sCursorMove = kCursorMoveLowerSlotFirst;
  EXPECT_EQ(CEqn::eq_get_first_box(fraction->m_Child), numerator);
  EXPECT_EQ(CEqn::eq_get_end_box(fraction->m_Child), numerator->m_Next);
  CEqPref::sCursorMove = 2;  // the factory value: the upper slot first
  EXPECT_EQ(CEqn::eq_get_first_box(fraction->m_Child), numerator->m_Next);
  EXPECT_EQ(CEqn::eq_get_end_box(fraction->m_Child), numerator);
  EXPECT_EQ(CEqn::eq_get_first_box(x), nullptr);

  CEq* matrix = eq_make_matrix(2, 2, EQALIGN_H{}, EQALIGN_V{});
  EXPECT_EQ(CEqn::eq_get_first_box(matrix->m_Child), matrix->m_Child->m_Child);
  // For a 2 by 2 matrix the end is the second cell of the second row, reached through the row
  // nodes.
  EXPECT_EQ(CEqn::eq_get_end_box(matrix->m_Child), matrix->m_Child->m_Next->m_Child->m_Next);

  numerator->m_Frame.top = 4;
  numerator->m_Baseline = 10;
  fraction->m_Frame.top = 3;
  script->m_Child->m_Size = EQSIZE_SUB;
  script->m_Child->m_Frame.top = 5;
  script->m_Child->m_Baseline = 20;
  // The value is measured from the root: the tops of the boxes on the way down are added to the
  // baseline of the box with the requested size. Full size gives 3 + 4 + 10 = 17, and the
  // subscript box gives 5 + 20 = 25.
  EXPECT_EQ(CEqn::eq_get_bottom_baseline(root, EQSIZE_FULL), 3 + 4 + 10);
  EXPECT_EQ(CEqn::eq_get_bottom_baseline(root, EQSIZE_SUB), 5 + 20);
  EXPECT_EQ(CEqn::eq_get_bottom_baseline(nullptr, 0), 0);
  // The matrix and the operator were never linked under root, so they need their own disposal.
  eq_dispose_all(matrix);
  eq_dispose_all(op);
  eq_dispose_all(root);
}

TEST_F(ModelTest, MarginsInTheRequestedUnit) {
  CEqn::eq_set_factory_defaults();
  CEqn eqn;
  EXPECT_FLOAT_EQ(eqn.getBoundingBoxLeftMargin(kUnitQ), 2.0f);
  // The stored margin is converted to the unit asked for: 1 Q reads as 0.708661 points.
  EXPECT_FLOAT_EQ(eqn.getBoundingBoxTopMargin(kUnitPoint), 0.708661f);
  EXPECT_FLOAT_EQ(eqn.getBoundingBoxBottomMargin(kUnitQ), 0.0f);
  // 2 % of the full size's raw value (14) is 0.28 points.
  EXPECT_NEAR(eqn.getFakeBoldFaceShift(kUnitPoint), 0.28f, 1e-5);
  fonts.advance = 20;
  fonts.inkWidths = {{35, 1}};
  CEq* node = eq_create_node();
  EXPECT_EQ(eqn.eq_get_integral_circle_width(node), 20);
  eqn.eq_spacing(SpacingEntry::kIntegralCircleShare) = HUnit(kUnitPercent, 30);
  EXPECT_EQ(eqn.eq_get_integral_circle_width(node), 10);
  // A null node has no width and gives 0.
  EXPECT_EQ(eqn.eq_get_integral_circle_width(nullptr), 0);
  // A node of its own size (in points) is measured at that size seen at the view rate.
  eqn.m_ViewRate = 400;
  node->m_Type = EQ_CHAR;
  // The point size below counts only when this flag is set.
  node->m_Flags |= EQF_FONTSIZE;
  node->m_CharInfo.m_PointSize = 12;
  eqn.eq_get_integral_circle_width(node);
  // 12 points at rate 400 are measured at 48. The width itself does not matter here; the fake
  // service remembers the size it was asked for.
  EXPECT_FLOAT_EQ(fonts.lastMeasuredSize, 48);
  eq_dispose_all(node);
}

}  // namespace
}  // namespace vorne::test

namespace vorne::test {
namespace {

// The program's own fonts, through the real font service.
TEST(ProgramFontsTest, FactoryFontTableHasNoMissingFont) {
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
  CEqn::eq_set_factory_defaults();
  ScopedHeadlessAlerts alerts;
  EXPECT_EQ(CEqn::check_quorvitex_fonts(), 1);
  // Puts the font names from each alert into the test output, so a failure says which fonts are
  // missing.
  for (const AlertRecord& alert : alerts->Shown()) ADD_FAILURE() << alert.params[0];
  {
    // The inner block ends the equation's life before the process tables are reset.
    CEqn eqn;
    for (int row = 0; row < 33; ++row)
      EXPECT_TRUE(eq_font_service().family_exists(eqn.m_EqDefineStyleTbl[row].m_FontName))
          << "style row " << row << " " << PName(eqn.m_EqDefineStyleTbl[row].m_FontName);
  }
  CEqn::eq_reset_process_tables();
}

// Equations made one after another with the built-in service start from the
// defaults of the moment, mended as a first equation's are, and a service
// put in later answers for the next one.
TEST(ProgramFontsTest, EquationsInARowFollowTheDefaultsAndTheService) {
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
  CEqn::eq_set_factory_defaults();
  auto tablesOf = [](const CEqn& eqn) {
    // The raw bytes of the slots are compared, including what lies behind each name, so leftovers
    // from an earlier equation would show up too.
    std::string fonts(reinterpret_cast<const char*>(eqn.m_EqFontTbl), sizeof eqn.m_EqFontTbl);
    for (const STYLE_TABLE& row : eqn.m_EqDefineStyleTbl) fonts += PName(row.m_FontName) + std::to_string(row.m_Face);
    return fonts;
  };
  const std::string factory = tablesOf(CEqn());
  // Making one equation must not change the defaults for the next one.
  EXPECT_EQ(tablesOf(CEqn()), factory);
  SetPName(CEqn::m_DefaultEqFontTbl[28], "QX VariableF S");
  SetPName(CEqn::m_DefaultEqDefineStyleTbl[6].m_FontName, "No Such Family At All");
  {
    CEqn changed;
    EXPECT_EQ(PName(changed.m_EqFontTbl[28]), "QX VariableA S");
    EXPECT_EQ(PName(changed.m_EqDefineStyleTbl[6].m_FontName), "No Such Family At All");
  }
  CEqn::eq_set_factory_defaults();
  // Mended names kept from the changed defaults would show up here, so a new equation has to
  // notice that the defaults were set again.
  EXPECT_EQ(tablesOf(CEqn()), factory);
  SetPName(CEqn::m_DefaultEqDefineStyleTbl[1].m_FontName, "QXz Made Up");
  CEqn::m_DefaultEqDefineStyleTbl[1].m_Face = kRowFaceItalic;
  {
    CEqn builtIn;
    EXPECT_EQ(PName(builtIn.m_EqDefineStyleTbl[1].m_FontName), "QXz Made Up");
    // The built-in service does not know this font, so the italic stays a separate face. The same
    // default row folds into the full name once the fake service below lists it.
    EXPECT_EQ(builtIn.m_EqDefineStyleTbl[1].m_Face, kRowFaceItalic);
    FakeFontService madeUp;
    madeUp.openType = {"QXz Made Up"};
    madeUp.families = {"QXz Made Up Italic"};
    eq_set_font_service(&madeUp);
    CEqn withFake;
    // Passing null ends the use of madeUp, which must happen before the block closes and destroys
    // it. The equation already has its names, so the checks can follow.
    eq_set_font_service(nullptr);
    EXPECT_EQ(PName(withFake.m_EqDefineStyleTbl[1].m_FontName), "QXz Made Up Italic");
    EXPECT_EQ(withFake.m_EqDefineStyleTbl[1].m_Face, 0);
  }
  CEqn::eq_set_factory_defaults();
  EXPECT_EQ(tablesOf(CEqn()), factory);
  CEqn::eq_reset_process_tables();
}

TEST(ProgramFontsTest, EmSpacesMeasureTheLetterM) {
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
  CEqn::eq_set_factory_defaults();
  {
    CEqn eqn;
    // At rate 100 the requested 24 points are also the measured size, which keeps the limits below
    // simple.
    eqn.m_ViewRate = 100;
    const float em = eqn.eq_get_space_width(6, 24);
    EXPECT_GT(em, 10.0f);
    EXPECT_LT(em, 30.0f);
    // Code 4 is half the width of code 6, whatever the real font's "M" measures.
    EXPECT_FLOAT_EQ(eqn.eq_get_space_width(4, 24), em * 0.5f);
    EXPECT_GT(eqn.eq_get_space_width(5, 24), 0.0f);
  }
  CEqn::eq_reset_process_tables();
}

// Symbol rows as an equation shows them: its sum and integral designs stand
// in for the shared rows' font slot and glyph, which stay as the table has them.
constexpr long kDesignRowInt = 288, kDesignRowOint = 458, kDesignRowXint = 711, kPlainRowAlpha = 63;

TEST_F(ModelTest, EquationSymbolRowsTakeTheEquationsDesigns) {
  struct Case {
    std::int16_t sumDesign, integralDesign;
    long row;
    int variant;  // row of the design table, or -1 for the symbol table's own row
    bool sum;
  };
  // Sum designs count from 1, so design 6 is variant 5, and 0 or 7 leaves the row as it is.
  // Integral designs have three variants for each row: the first starts at 0, the second at 3 and
  // the third at 6, so design 3 on the second row is 3 + 2 = 5. Here numbers out of range go to
  // the nearest design: 0 acts as 1, and 9 as 3.
  const Case cases[] = {
      {1, 1, kRowSum, 0, true},         {2, 1, kRowSum, 1, true},          {6, 1, kRowSum, 5, true},
      {0, 1, kRowSum, -1, true},        {7, 1, kRowSum, -1, true},         {1, 2, kDesignRowInt, 1, false},
      {1, 3, kDesignRowOint, 5, false}, {1, 2, kDesignRowXint, 7, false},  {1, 0, kDesignRowInt, 0, false},
      {1, 9, kDesignRowXint, 8, false}, {5, 3, kPlainRowAlpha, -1, false},
  };
  for (const Case& c : cases) {
    CEqn eqn;
    eqn.m_SumSymbolIdx = c.sumDesign;
    eqn.m_IntSymbolIdx = c.integralDesign;
    // This is a copy taken before the call, so the last check can tell whether the shared row was
    // written to.
    const EQ_SYMBOL own = *CEqn::eq_get_symbol(c.row);
    const std::optional<EQ_SYMBOL> shown = EquationSymbolRow(eqn, c.row);
    ASSERT_TRUE(shown) << c.row;
    const EQ_SYMBOL& expected =
        c.variant < 0 ? own : (c.sum ? CEqn::m_SumSymbolTbl[c.variant] : CEqn::m_IntSymbolTbl[c.variant]);
    EXPECT_EQ(shown->m_Glyph, expected.m_Glyph) << c.row << " design " << c.sumDesign << "/" << c.integralDesign;
    EXPECT_EQ(shown->m_FontSlot, expected.m_FontSlot) << c.row;
    // The row keeps its own number, name and class, and the shared table is left alone.
    EXPECT_EQ(shown->m_Number, own.m_Number);
    EXPECT_EQ(shown->m_Class, own.m_Class);
    EXPECT_EQ(CEqn::eq_get_symbol(c.row)->m_Glyph, own.m_Glyph);
  }
}

TEST_F(ModelTest, EquationSymbolRowOutsideTheTableIsNone) {
  CEqn eqn;
  // -1 and kSymbolCount are the nearest numbers outside the table on either side; both give an
  // empty optional.
  EXPECT_FALSE(EquationSymbolRow(eqn, -1));
  EXPECT_FALSE(EquationSymbolRow(eqn, kSymbolCount));
}

}  // namespace
}  // namespace vorne::test
