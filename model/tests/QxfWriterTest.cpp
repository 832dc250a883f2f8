/*
 * Checks the equation text byte by byte, from whole equations down to single commands. Whole
 * equations go through SaveAll and are held against golden files, while smaller tests call one
 * save method of a writer and compare with strings written out in place. The result depends on
 * three things besides the tree: the global compact flag, the current environment and the
 * equation's own tables. The tests set these before they write and rely on the fixture to start
 * each test afresh. Trees handed to SetContent are left to the equation; those written directly
 * are disposed of by the test.
 */
#include "model/qxf/QxfWriter.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfText.h"
#include "platform/core/FrameworkException.h"
#include "model/tests/QxfSampleTrees.h"
#include "model/tests/QxfTestSupport.h"
#include "model/UnicodeCharacter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace vorne::test {
namespace {

class QxfWriterTest : public QxfTest {};

// Each call has its own writer, so two calls share only the equation, the environment and the
// compact flag.
std::string SaveAll(CEqn& eqn) {
  HString out;
  qxf::QxfWriter writer(eqn);
  writer.eq_save_all(out);
  return Text(out);
}

TEST_F(QxfWriterTest, WholeEquationGolden) {
  CEqn eqn;
  // The sample tree must be built for the same equation that receives it, because building it also
  // adds colour 4 to that equation's colour table.
  eqn.SetContent(SampleAllKinds(eqn), 0);
  ExpectGolden("all-kinds.qxf", SaveAll(eqn));
}

TEST_F(QxfWriterTest, WholeEquationCompactGolden) {
  CEqn eqn;
  eqn.SetContent(SampleAllKinds(eqn), 0);
  // Same tree as the full golden test; only this flag differs, so the two golden files show what
  // compact text leaves out.
  gUseQXFannoCompact = 1;
  ExpectGolden("all-kinds-compact.qxf", SaveAll(eqn));
}

// The fixed environment has a window, a title and a clock, yet none of them appears: compact text
// drops the title, window, date and explanation lines.
TEST_F(QxfWriterTest, CompactInformationBlockIsCreatorAndVersion) {
  CEqn eqn;
  gUseQXFannoCompact = 1;
  HString out;
  qxf::QxfWriter(eqn).eq_save_information(out);
  EXPECT_EQ(Text(out),
            "\\INFORMATION\r{\r\\CREATOR(Quorvitex Vorne for InDesign Mac v9.6J)\r"
            "\\VERSION(7, 2, 3)\r}\r\r");
}

TEST_F(QxfWriterTest, InformationBlockWithoutWindowAndTitleEscapes) {
  CEqn eqn;
  // Without a front window the title falls back to a default and the \WINLOC line goes away
  // altogether.
  qxf::CurrentEnvironment().hasFrontWindow = false;
  HString out;
  qxf::QxfWriter(eqn).eq_save_information(out);
  EXPECT_EQ(Text(out),
            "\\INFORMATION\r{\r\\CREATOR(Quorvitex Vorne for InDesign Mac v9.6J)\r"
            "\\TITLE(Quorvitex Document)\r\\VERSION(7, 2, 3)\r\\DATE(12, 13, 2026, 08:30:05)\r"
            "\\EXPLAIN()\r}\r\r");
  qxf::CurrentEnvironment().hasFrontWindow = true;
  // The control byte 0x01 is dropped, and each parenthesis, backslash, comma and brace gets a
  // backslash before it. The open parenthesis also ends the hex escape in this literal, as it is
  // no hex digit.
  qxf::CurrentEnvironment().frontWindowTitle = "a\x01(b)\\,{c}";
  HString titled;
  qxf::QxfWriter(eqn).eq_save_information(titled);
  EXPECT_NE(Text(titled).find("\\TITLE(a\\(b\\)\\\\\\,\\{c\\})\r"), std::string::npos);
  EXPECT_NE(Text(titled).find("\\WINLOC(40,60,440,860)\r"), std::string::npos);
}

// Keywords without a short form, such as \GAP, \ROOT and \SSNAME, must stay as they are, while the
// long forms of the others must vanish. The colour lines are absent for another reason:
// kColorSaveNone.
TEST_F(QxfWriterTest, ShortKeywordsOnlyWhereTheyExist) {
  CEqn eqn;
  qxf::CurrentEnvironment().shortKeywords = true;
  HString out;
  qxf::QxfWriter(eqn).eq_save_setting(out, qxf::kColorSaveNone);
  std::string text = Text(out);
  for (const char* present :
       {"\\st(0,", "\\sz(0,", "\\sp(0,", "\\qxf(0,", "\\al(", "\\ar(", "\\GAP(0,", "\\ROOT(", "\\SSNAME(Std)"})
    EXPECT_NE(text.find(present), std::string::npos) << present;
  for (const char* absent : {"\\STYLE(", "\\SIZE(", "\\SPACING(", "\\QXFONTS(", "\\ARROWLEFT(", "\\CLR(", "\\BKCLR("})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST_F(QxfWriterTest, CompactSettingKeepsFontsColoursAndNoUpright) {
  CEqn eqn;
  gUseQXFannoCompact = 1;
  qxf::QxfWriter writer(eqn);
  // The equation is empty, so the font is numbered by hand; being the first, it gets 0.
  writer.FontTree().NumberFor("Times");
  HString out;
  writer.eq_save_setting(out, qxf::kColorSaveAll);
  std::string text = Text(out);
  // Searching backwards from position 0 can only match at the start, so this tests a prefix.
  EXPECT_EQ(text.rfind("\\SETTING\r{\r\\FONT(0,Times)\r\\CLR(0,", 0), 0u) << text;
  EXPECT_NE(text.find(",3,0,0,0,0,0,1.0,1)\r\\BKCLR(0)\r\\NOUCVAR(0)\r}\r\r"), std::string::npos) << text;
  // Eight returns are one each for the heading, the opening brace, the font, one colour, the
  // background and \NOUCVAR, then two after the closing brace. An extra line of any kind breaks
  // the count.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 8);
}

// A reader fills what a compact text leaves out from its default tables, so
// sizes set apart from those stay in it: an equation imported at 12 points
// would otherwise come back at the default size.
TEST_F(QxfWriterTest, CompactSettingKeepsSizesSetApartFromTheDefaults) {
  CEqn eqn;
  gUseQXFannoCompact = 1;
  HString defaults;
  qxf::QxfWriter(eqn).eq_save_setting(defaults, qxf::kColorSaveNone);
  EXPECT_EQ(Text(defaults).find("\\SIZE("), std::string::npos) << Text(defaults);
  // One row is changed, yet all kSizeCount rows are expected below: sizes are written as a whole
  // table or not at all. The changed row reads 0,2,12, which is row 0, points, 12.
  eqn.m_EqDefineSizeTbl[EQSIZE_FULL] = HUnit(kUnitPoint, 12);
  for (const bool shortKeywords : {false, true}) {
    qxf::CurrentEnvironment().shortKeywords = shortKeywords;
    HString apart;
    qxf::QxfWriter(eqn).eq_save_setting(apart, qxf::kColorSaveNone);
    const std::string text = Text(apart);
    const char* keyword = shortKeywords ? "\\sz(" : "\\SIZE(";
    EXPECT_NE(text.find(std::string(keyword) + "0,2,12)\r"), std::string::npos) << text;
    std::size_t rows = 0;
    // Each search starts one past the last hit, so the loop counts how often the keyword occurs.
    for (std::size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1)) ++rows;
    EXPECT_EQ(rows, static_cast<std::size_t>(kSizeCount)) << text;
    EXPECT_EQ(text.find("\\STYLE("), std::string::npos) << text;
  }
}

// So do style rows set apart from the defaults, each under its stored
// number: an equation imported in faces of its own would otherwise come back
// drawn in the reader's, narrower or wider. Read back, they land in their
// own live rows.
TEST_F(QxfWriterTest, CompactSettingKeepsStyleRowsSetApartFromTheDefaults) {
  // Style rows have a live index and a stored number that may differ. Row 10 is written as 30
  // while row 2 keeps its number, so the test covers both a moved and an unmoved row.
  constexpr int kMovedLiveRow = 10;  // stored as row 30
  constexpr int kKeptLiveRow = 2;    // stored as row 2
  CEqn eqn;
  gUseQXFannoCompact = 1;
  HString defaults;
  qxf::QxfWriter(eqn).eq_save_setting(defaults, qxf::kColorSaveNone);
  EXPECT_EQ(Text(defaults).find("\\STYLE("), std::string::npos) << Text(defaults);
  qxf::SetPascal(eqn.m_EqDefineStyleTbl[kMovedLiveRow].m_FontName, kFontNameSlotBytes, "Courier New");
  // A percentage is written with unit 1, which gives the ,1,90, looked for below.
  eqn.m_EqDefineStyleTbl[kKeptLiveRow].m_SizeChange = HUnit(kUnitPercent, 90);
  for (const bool shortKeywords : {false, true}) {
    qxf::CurrentEnvironment().shortKeywords = shortKeywords;
    HString apart;
    qxf::QxfWriter(eqn).eq_save_setting(apart, qxf::kColorSaveNone);
    const std::string text = Text(apart);
    const std::string keyword = shortKeywords ? "\\st(" : "\\STYLE(";
    EXPECT_NE(text.find(keyword + "2,"), std::string::npos) << text;
    EXPECT_NE(text.find(",1,90,"), std::string::npos) << text;
    EXPECT_NE(text.find(keyword + "30,Courier New, 0,"), std::string::npos) << text;
    std::size_t rows = 0;
    for (std::size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1)) ++rows;
    // Only the two changed rows are written, unlike the sizes, where one change brings the whole
    // table.
    EXPECT_EQ(rows, 2u) << text;
  }
  CEqn read;
  // The loop above ends with short keywords on, so the text read back here uses \st. Loading only
  // stages the styles; eq_load_style_copy moves them into the equation. The loaded tree is never
  // given to an equation, so the test disposes of it.
  qxf::QxfLoaded loaded = qxf::eq_load(read, SaveAll(eqn).c_str(), EQSIZE_FULL);
  eq_load_style_copy(read, loaded.staged);
  if (loaded.root) eq_dispose_all(loaded.root);
  // Goes through every live row, so a changed row that landed in the wrong place, or a default row
  // that was disturbed, is caught as well.
  for (int row = 0; row < kStyleCount; ++row) {
    const STYLE_TABLE& want = eqn.m_EqDefineStyleTbl[row];
    const STYLE_TABLE& got = read.m_EqDefineStyleTbl[row];
    EXPECT_EQ(qxf::PascalText(got.m_FontName), qxf::PascalText(want.m_FontName)) << row;
    EXPECT_EQ(got.m_Face, want.m_Face) << row;
    EXPECT_EQ(got.m_SizeChange.m_Unit, want.m_SizeChange.m_Unit) << row;
    EXPECT_EQ(got.m_SizeChange.m_Value, want.m_SizeChange.m_Value) << row;
  }
}

// And so do the symbol and accent flags that are not what a reader starts
// from: an imported equation's sum symbol would otherwise be drawn as the
// reader's.
TEST_F(QxfWriterTest, CompactSettingKeepsFlagsSetApartFromTheDefaults) {
  CEqn eqn;
  gUseQXFannoCompact = 1;
  // One more than the default is sure to differ from it, whatever the default is.
  eqn.m_SumSymbolIdx = static_cast<int16_t>(CEqn::m_DefaultSumSymbolIdx + 1);
  eqn.m_ShowBase = 1;
  HString out;
  qxf::QxfWriter(eqn).eq_save_setting(out, qxf::kColorSaveNone);
  const std::string text = Text(out);
  // The three keywords are matched as one string, which also proves that no other flag is written
  // between them.
  EXPECT_NE(text.find("\\SUM(" + std::to_string(CEqn::m_DefaultSumSymbolIdx + 1) + ")\r\\SHOWBASE(1)\r\\NOUCVAR("),
            std::string::npos)
      << text;
  for (const char* absent : {"\\INT(", "\\VECACC("}) EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST_F(QxfWriterTest, ColourModeSelectionWritesBackgroundLineEvenWithoutColours) {
  CEqn eqn;
  // Answers no for every colour, so no \CLR line is written; the background line must still be
  // there because a colour mode was asked for.
  qxf::CurrentEnvironment().colorUsedInSelection = [](unsigned) { return false; };
  gUseQXFannoCompact = 1;
  HString out;
  qxf::QxfWriter(eqn).eq_save_setting(out, qxf::kColorSaveSelection);
  EXPECT_EQ(Text(out), "\\SETTING\r{\r\\BKCLR(0)\r\\NOUCVAR(0)\r}\r\r");
}

// Numbers follow first use while the list is sorted by name: B is met first and gets 0, A gets 1,
// the second B reuses 0 and C gets 2, so the list reads A 1, B 0, C 2. In the content, the number
// is the sixth attribute field.
TEST_F(QxfWriterTest, FontsNumberedByFirstUseAndListedByName) {
  CEqn eqn;
  CEq* root = Box();
  for (const char* font : {"B", "A", "B", "C"}) {
    CEq* ch = Add(root, Char('x'));
    ch->m_CharInfo.m_FontName = font;
    ch->m_Flags |= EQF_FONT;
    Add(root, Char(kRowPlus, EQCHAR_SYMBOL));  // breaks the run
  }
  eqn.SetContent(root, 0);
  gUseQXFannoCompact = 1;
  std::string text = SaveAll(eqn);
  EXPECT_NE(text.find("\\FONT(1,A)\r\\FONT(0,B)\r\\FONT(2,C)\r"), std::string::npos) << text;
  EXPECT_NE(text.find("\\C[,,,,,0,,,,](x)\\S(378)\\C[,,,,,1,,,,](x)\\S(378)\\C[,,,,,0,,,,](x)\\S(378)"
                      "\\C[,,,,,2,,,,](x)"),
            std::string::npos)
      << text;
}

// Covers a missing node and a matrix column placed directly in a plain box. The writer does not
// take over the tree, so the box is still disposed of after the throw.
TEST_F(QxfWriterTest, TreesBreakingTheModelThrow) {
  CEqn eqn;
  qxf::QxfWriter writer(eqn);
  HString out;
  EXPECT_THROW(writer.eq_save_attribute(out, nullptr, qxf::kMaskBox), vorne::FrameworkException);
  CEq* column = eq_create_node(static_cast<EQALIGN_H>(0), static_cast<EQALIGN_V>(0));
  column->m_Type = EQ_ROWBOX;
  CEq* box = Box({column});
  EXPECT_THROW(writer.eq_save_object(out, box, nullptr), vorne::FrameworkException);
  eq_dispose_all(box);
}

// The tree comes from a function, so it is built when its case runs and not while the table is set
// up. The expected text is the whole output, not a part of it.
struct NodeCase {
  const char* what;
  std::function<CEq*()> make;
  const char* expected;
};

// Neighbouring characters share one \C while their attributes and encoding allow it. Code 0x12D
// stands apart as two raw bytes, 0x01 and 0x2D, the second being the hyphen in the expected text;
// Mac OS Roman 0x8E is written as its Unicode number, 233.
TEST_F(QxfWriterTest, NodeCommands) {
  // clang-format off
    const NodeCase cases[] = {
        {"plain character", [] { return Box({Char('x')}); }, "\\B{\\C(x)}"},
        {"nudged character", [] {
             // The nudge fills the first two of a character's ten attribute fields; unset fields
             // stay empty but keep their commas.
             CEq* c = Char('x');
             c->m_Nudge = HPoint{3, -2};
             return Box({c});
         }, "\\B{\\C[3,-2,,,,,,,,](x)}"},
        {"box with background", [] {
             // A box has an eleventh field, which holds the background colour.
             CEq* b = Box();
             b->m_BackColor = 5;
             b->m_Flags |= qxf::kFlagBackColor;
             return b;
         }, "\\B[,,,,,,,,,,5]{}"},
        {"stretchy with background", [] {
             CEq* v = Shape(EQVAR_lparen);
             v->m_BackColor = 5;
             v->m_Flags |= qxf::kFlagBackColor;
             return Box({v});
         }, "\\B{\\V[,,,,,,,,,,5](3)}"},
        {"box value 10", [] {
             // The two flags together give 10 in the tenth field; the last comma stands for the
             // empty background field.
             CEq* b = Box();
             b->m_Flags |= qxf::kFlagMinDescent | qxf::kFlagUnderline8;
             return b;
         }, "\\B[,,,,,,,,,10,]{}"},
        {"reserved characters and a wide code", [] { return Box({Char('a'), Char(','), Char('b'), Char(0x12D)}); },
         "\\B{\\C(a\\,b)\\C(\x01-)}"},
        {"Mac OS Roman run", [] { return Box({Char(0x8E), Char('a')}); }, "\\B{\\u(233)\\C(a)}"},
        {"reserved after Mac OS Roman", [] { return Box({Char('a'), Char(0x8E), Char('(')}); },
         "\\B{\\C(a)\\u(233)\\C(\\()}"},
        {"Unicode characters of any plane", [] {
             return Box({Char('a'), eq_create_node_unicode(0x203E), eq_create_node_unicode(0x1D400),
                         eq_create_node_unicode(0x1F600), Char('b')});
         }, "\\B{\\C(a)\\u(8254,119808,128512)\\C(b)}"},
        {"bold italic face and plain face", [] {
             // Stored face 3 is written as 6, and a plain face with its flag set as 1, so an
             // explicit plain face differs from an empty field. The zero half of the second nudge
             // is left blank.
             CEq* a = Char('a');
             a->m_CharInfo.m_Face = 3;
             a->m_Flags |= EQF_FACE;
             CEq* b = Char('b');
             b->m_Flags |= EQF_FACE;
             b->m_Nudge = HPoint{1, 0};
             return Box({a, b});
         }, "\\B{\\C[,,,,,,,6,,](a)\\C[1,,,,,,,1,,](b)}"},
        {"integral of size 4", [] {
             // Stored size 4 is written as 9 in the third field; the 1 in the closing list is the
             // sign count.
             CEq* i = eq_create_node(EQINTEGRAL_INT, 1);
             i->m_Size = 4;
             i->m_Flags |= EQF_SIZE;
             return Box({i});
         }, "\\B{\\I[,,9,,,,,,,](0,1)}"},
        {"two accents, the last outermost", [] {
             // The through accent, added last, encloses the upper one. The y has no accent of its
             // own but continues the run inside both.
             CEq* x = Char('x');
             eq_make_upper_accent(x, 5);
             eq_make_through_accent(x, 7);
             return Box({x, Char('y')});
         }, "\\B{\\A(4,7){\\A(2,5){\\C(xy)}}}"},
        {"stretchy parameters", [] {
             // Only the integral and the box carry a second parameter; the other shapes write just
             // their number, including 60, which is passed as a bare number.
             CEq* frame = Shape(EQVAR_box);
             frame->m_Data.m_Variable.m_BoxStyle = 5;
             return Box({Shape(EQVAR_sqrt), Shape(EQVAR_integral, 2), Shape(EQVAR_lparen), frame,
                         Shape(EQVAR_waveline), Shape(EQVAR_vline), Shape(EQVAR_hline), Shape(60)});
         }, "\\B{\\V(0)\\V(1,2)\\V(3)\\V(38,5)\\V(93)\\V(22)\\V(23)\\V(60)}"},
        {"user-defined space carries its amount", [] {
             // The cast to char picks the overload that makes spaces. The amount follows kind 27
             // only; -3 is written alone.
             return Box({eq_create_node(static_cast<char>(27), 120u), eq_create_node(static_cast<char>(-3), 0u)});
         }, "\\B{\\SP(27,120)\\SP(-3)}"},
    };
  // clang-format on
  for (const auto& c : cases) {
    CEqn eqn;
    CEq* box = c.make();
    HString out;
    qxf::QxfWriter(eqn).eq_save_object(out, box, nullptr);
    EXPECT_EQ(Text(out), c.expected) << c.what;
    eq_dispose_all(box);
  }
}

// The two numbers go into the template's m_Align and m_TempFlag, replacing whatever SampleTemplate
// left there.
struct TemplateListCase {
  int kind;
  int align;
  int adjust;
  const char* expected;
};

// Which parameters are written depends on the kind. Kinds 0, 11 and 35 show the alignment even at
// 0, and kind 6 drops it at 0. Kind 45 keeps a zero alignment only to hold the place before an
// adjustment, as in (45,0,3). Kind 16 writes the adjustment with alignment 5 but not with 2, and
// kind 21 writes neither.
TEST_F(QxfWriterTest, TemplateParameterLists) {
  // clang-format off
    const TemplateListCase cases[] = {
        {0, 3, 0, "(0,3)"},     {0, 3, 2, "(0,3,2)"},   {45, 0, 3, "(45,0,3)"}, {45, 0, 0, "(45)"},
        {45, 2, 0, "(45,2)"},   {6, 0, 0, "(6)"},       {6, 1, 0, "(6,1)"},     {11, 0, 0, "(11,0)"},
        {16, 5, -20, "(16,5,-20)"}, {16, 2, -20, "(16,2)"}, {16, 0, 7, "(16)"}, {21, 4, 4, "(21)"},
        {35, 0, 0, "(35,0)"},
    };
  // clang-format on
  for (const auto& c : cases) {
    CEqn eqn;
    CEq* t = SampleTemplate(c.kind);
    t->m_Data.m_Template.m_Param.m_Align = c.align;
    t->m_Data.m_Template.m_TempFlag = static_cast<int16_t>(c.adjust);
    HString out;
    qxf::QxfWriter(eqn).eq_save_template(out, t);
    EXPECT_EQ(Text(out), c.expected) << c.kind;
    eq_dispose_all(t);
  }
}

TEST_F(QxfWriterTest, MatrixListAndLines) {
  CEqn eqn;
  CEq* matrix = eq_make_matrix(3, 2, static_cast<EQALIGN_H>(2), static_cast<EQALIGN_V>(1));
  qxf::QxfWriter writer(eqn);
  HString plain;
  writer.eq_save_matrix(plain, matrix);
  // After kind 47 come 2 rows and 3 columns, then the vertical and the horizontal alignment, so
  // both pairs stand in the reverse order of eq_make_matrix's arguments. With no option set, the
  // list ends there.
  EXPECT_EQ(Text(plain), "(47,2,3,1,2)");
  // Both options on add a last parameter of 3 to the list.
  matrix->GetMatrixInfo()->m_Options[0] = 1;
  matrix->GetMatrixInfo()->m_Options[1] = 1;
  CEq* rule = Shape(EQVAR_hline);
  rule->m_Color = 4;
  // Becomes \HL(23,1,0,3,4): the shape's kind, the position, the span from 0 to 3 and the colour.
  // The matrix has two rows, so position 1 is the last one written.
  matrix->GetMatrixInfo()->m_HLines[1] = EQ_MATRIX_LINE{0, 3, rule};
  // A rule at a position from the row count on is not written.
  matrix->GetMatrixInfo()->m_HLines[2] = EQ_MATRIX_LINE{0, 3, Shape(EQVAR_hline)};
  HString both;
  writer.eq_save_type_template(both, matrix);
  // Each \R is a column and not a row, hence three of them with two empty cells each.
  EXPECT_EQ(Text(both),
            "\\T(47,2,3,1,2,3){\\HL(23,1,0,3,4)\\R(1,2){\\B{}\\B{}}\\R(1,2){\\B{}\\B{}}"
            "\\R(1,2){\\B{}\\B{}}}");
  eq_dispose_all(matrix);
}

TEST_F(QxfWriterTest, SelectionExportShapes) {
  CEqn eqn;
  gUseQXFannoCompact = 1;
  CEq* line1 = MakeRow("ab");
  CEq* line2 = MakeRow("cd");
  CEq* line3 = MakeRow("ef");
  CEq* multibox = eq_create_node(static_cast<EQALIGN_H>(1), static_cast<EQALIGN_V>(0));
  Add(multibox, line1);
  Add(multibox, line2);
  Add(multibox, line3);
  eqn.SetContent(multibox, 0);
  // Cuts off the information and setting blocks, which are not of interest here, and turns a
  // refused export into "(none)" so that both outcomes can be compared as text.
  auto content = [&](const qxf::QxfSelection& sel) {
    HString out;
    if (!qxf::QxfWriter(eqn).ed_block_to_export(sel, out)) return std::string("(none)");
    std::string text = Text(out);
    return text.substr(text.find("\\CONTENT"));
  };

  qxf::QxfSelection inner;
  inner.m_BlockOn = true;
  inner.m_BlockBox1 = inner.m_BlockBox2 = line1;
  // The first node is the one before the selection and the second is the last one in it, so 'a' to
  // 'b' exports only b.
  inner.m_BlockNode1 = line1->m_Child;  // after 'a'
  inner.m_BlockNode2 = line1->m_Child->m_Next;
  inner.m_BlockNode1Index = 0;
  inner.m_BlockNode2Index = 1;
  EXPECT_EQ(content(inner), "\\CONTENT\r{\r\\B{\\C(b)}\r}\r");

  // Over several lines the export is a multibox with the original alignment: the rest of the first
  // line after a, the whole middle line, and the last line up to and including e.
  qxf::QxfSelection across;
  across.m_BlockOn = true;
  across.m_BlockBox1 = line1;
  across.m_BlockBox2 = line3;
  across.m_BlockBox1Index = 0;
  across.m_BlockBox2Index = 2;
  across.m_BlockNode1 = line1->m_Child;
  across.m_BlockNode2 = line3->m_Child;
  EXPECT_EQ(content(across), "\\CONTENT\r{\r\\M(1,0){\\B{\\C(b)}\\B{\\C(cd)}\\B{\\C(e)}}\r}\r");

  qxf::QxfSelection fromEnd = across;
  fromEnd.m_BlockBox2 = line2;
  fromEnd.m_BlockBox2Index = 1;
  // Starting after the last letter leaves nothing of the first line, yet its empty box is kept so
  // that the line break survives.
  fromEnd.m_BlockNode1 = line1->m_Child->m_Next;
  fromEnd.m_BlockNode2 = line2->m_Child;
  EXPECT_EQ(content(fromEnd), "\\CONTENT\r{\r\\M(1,0){\\B{}\\B{\\C(c)}}\r}\r");

  // A run stops at the selection's end, and only the selection's fonts are numbered.
  CEqn other;
  CEq* row = MakeRow("abcd");
  for (CEq* c = row->m_Child; c; c = c->m_Next) {
    // The letter d has the same font as b and c but lies past the selection, so only the
    // selection's end can stop the run. Had the font of a been counted, Inside would not be number
    // 0.
    c->m_CharInfo.m_FontName = c->m_Code == 'a' ? "Outside" : "Inside";
    c->m_Flags |= EQF_FONT;
  }
  other.SetContent(row, 0);
  qxf::QxfSelection middle;
  middle.m_BlockOn = true;
  middle.m_BlockBox1 = middle.m_BlockBox2 = row;
  middle.m_BlockNode1 = row->m_Child;
  middle.m_BlockNode2 = row->m_Child->m_Next->m_Next;
  middle.m_BlockNode1Index = 0;
  middle.m_BlockNode2Index = 2;
  HString picked;
  ASSERT_TRUE(qxf::QxfWriter(other).ed_block_to_export(middle, picked));
  std::string pickedText = Text(picked);
  EXPECT_NE(pickedText.find("\\FONT(0,Inside)\r"), std::string::npos);
  EXPECT_EQ(pickedText.find("Outside"), std::string::npos);
  EXPECT_NE(pickedText.find("\\B{\\C[,,,,,0,,,,](bc)}"), std::string::npos) << pickedText;

  qxf::QxfSelection off = inner;
  off.m_BlockOn = false;
  EXPECT_EQ(content(off), "(none)");
  // The same block that exported b is refused once the current node is a template's member. The
  // template is not part of the equation, so it is disposed of separately.
  qxf::QxfSelection slot = inner;
  CEq* t = SampleTemplate(EQTEMP_sqrt);
  slot.m_CurNode = t->m_Child;
  EXPECT_EQ(content(slot), "(none)");
  eq_dispose_all(t);
}

}  // namespace
}  // namespace vorne::test
