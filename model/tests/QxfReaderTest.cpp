/*
 * Exercises the QXF reader with trees built in code, stored sample texts and small hand-written or
 * damaged inputs. The fixture wraps a body into a complete document and loads it; a round trip
 * writes a tree, reads the text back, writes again and compares both texts and trees. A loaded
 * root belongs to the test, which hands it to an equation for writing or disposes of it itself.
 * The remaining tests look at single nodes to pin down styles, character codes, template
 * parameters and conversions that depend on the document's version.
 */
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "model/tests/QxfSampleTrees.h"
#include "model/tests/QxfTestSupport.h"
#include "model/UnicodeCharacter.h"

#include <gtest/gtest.h>

namespace vorne::test {
namespace {

class QxfReaderTest : public QxfTest {
 protected:
  // Writes the equation whose root is `root` (taken over) as compact text.
  static std::string Write(CEq* root) {
    CEqn eqn;
    eqn.SetContent(root, 0);
    HString out;
    qxf::QxfWriter(eqn).eq_save_all(out);
    return Text(out);
  }

  static std::string Content(const std::string& body) {
    return "\\INFORMATION{\\VERSION(7,2,3)}\\SETTING{\\NOUCVAR(0)}\\CONTENT{" + body + "}";
  }

  // Loads a text into a fresh equation and keeps the settings it staged;
  // the tree is owned by the caller.
  CEq* Load(const std::string& text, qxf::QxfReport* report = nullptr) {
    qxf::QxfLoaded loaded = qxf::eq_load(m_Eqn, text.c_str(), EQSIZE_FULL, report);
    m_Staged = loaded.staged;
    return loaded.root;
  }

  // The first node of the root's first line.
  static CEq* FirstItem(CEq* root) {
    // A multibox root holds its lines as children, so the line is one level down; a box root is
    // the line itself. Null comes back for a missing root as well as for an empty line.
    CEq* box = root && root->m_Type == EQ_MULTIBOX ? root->m_Child : root;
    return box ? box->m_Child : nullptr;
  }

  // Write, read, write again: the same text, and trees equal in everything the text carries.
  void ExpectRoundTrip(CEq* tree, const std::string& what) {
    std::string first = Write(tree);
    CEq* read = Load(first);
    // Inside a helper this ends the helper only, so a caller that loops over kinds goes on with
    // the next one.
    ASSERT_NE(read, nullptr) << what << "\n" << first;
    // Writing takes the tree over, so `read` must not be used after the next line. A second tree
    // from the same text is loaded for the comparison with `third`.
    CEq* reread = Load(first);
    std::string second = Write(read);
    EXPECT_EQ(first, second) << what;
    CEq* third = Load(second);
    EXPECT_TRUE(TreeComparer().Same(reread, third)) << what;
    eq_dispose_all(reread);
    eq_dispose_all(third);
  }

  CEqn m_Eqn;
  qxf::QxfStaging m_Staged;  // what the last Load staged
};

TEST_F(QxfReaderTest, GoldenTextsReadBackToTheSameText) {
  for (const char* name : {"all-kinds.qxf", "all-kinds-compact.qxf"}) {
    std::string text = ReadFileBytes(GoldenPath(name));
    ASSERT_FALSE(text.empty());
    qxf::QxfReport report;
    CEq* root = Load(text, &report);
    ASSERT_NE(root, nullptr) << name;
    EXPECT_TRUE(report.Empty()) << name;
    CEqn eqn;
    qxf::eq_load_style_copy(eqn, m_Staged);
    eqn.SetContent(root, 0);
    HString out;
    qxf::QxfWriter(eqn).eq_save_all(out);
    std::string again = Text(out);
    // The colour the sample added comes back under its own number.
    EXPECT_EQ(again.substr(again.find("\\CONTENT")), text.substr(text.find("\\CONTENT"))) << name;
  }
}

TEST_F(QxfReaderTest, EveryNodeKindRoundTrips) {
  CEqn source;
  ExpectRoundTrip(SampleAllKinds(source), "all kinds");
}

TEST_F(QxfReaderTest, EveryTemplateKindRoundTrips) {
  for (int kind = 0; kind < kTemplateKindCount; ++kind) {
    CEq* t = kind == EQTEMP_matrix ? eq_make_matrix(2, 3, static_cast<EQALIGN_H>(1), static_cast<EQALIGN_V>(2))
                                   : SampleTemplate(kind);
    t->m_Data.m_Template.m_Param.m_Align = kind == EQTEMP_matrix ? t->m_Data.m_Template.m_Param.m_Align : 1;
    if (kind <= 5 || kind == 45 || kind == 46) t->m_Data.m_Template.m_TempFlag = 2;
    if (kind >= 15 && kind <= 20) {
      // Kind 16 keeps the adjustment with alignment 5 but not with 2: the parameter test further
      // down reads "16,5,-20" as -20 and "16,2,-20" as 0.
      t->m_Data.m_Template.m_Param.m_Align = 5;
      t->m_Data.m_Template.m_TempFlag = -20;
    }
    ExpectRoundTrip(Box({t}), "template " + std::to_string(kind));
  }
}

TEST_F(QxfReaderTest, EveryStretchyKindRoundTrips) {
  for (int kind = 0; kind < kVariableKindCount; ++kind) {
    CEq* v = Shape(kind, kind == EQVAR_integral || kind == EQVAR_ointegral || kind == 43 || kind == 44 ? 3 : 0);
    if (kind == EQVAR_box) v->m_Data.m_Variable.m_BoxStyle = 7;
    ExpectRoundTrip(Box({v, Char('x')}), "stretchy " + std::to_string(kind));
  }
}

TEST_F(QxfReaderTest, MatrixRulesAndPhantomsAndSpacesRoundTrip) {
  CEq* matrix = eq_make_matrix(3, 2, static_cast<EQALIGN_H>(2), static_cast<EQALIGN_V>(1));
  CEq* rule = Shape(EQVAR_horizontal_double_line);
  rule->m_Parent = matrix;
  matrix->GetMatrixInfo()->m_HLines[1] = EQ_MATRIX_LINE{0, 3, rule};
  matrix->GetMatrixInfo()->m_Options[1] = 1;
  ExpectRoundTrip(Box({matrix, Phantom(EQ_VPHANTOM, Box({Char('q')})), Phantom(EQ_HPHANTOM, Box()),
                       eq_create_node(static_cast<char>(27), 120u)}),
                  "matrix, phantoms, user space");
}

struct BadInput {
  const char* what;
  std::string body;
  int items;  // nodes expected in the first line, -1 for no content at all
};

// Many bodies put a good \C(x) behind the bad item, so a count of 1 means that the bad item left
// no node and reading went on after it. A matrix with one faulty part is dropped whole. In the
// identifier case the single node comes from \S(900), which turns into '?', while \L(900,1) and
// \VS(-1) leave nothing.
TEST_F(QxfReaderTest, MalformedInputsYieldNoNodeAndGoOn) {
  // clang-format off
    const BadInput cases[] = {
        { "unknown template kind", "\\B{\\T(99){\\B{}}\\C(x)}", 1 },
        { "negative template kind", "\\B{\\T(-1){\\B{}}\\C(x)}", 1 },
        { "stretchy without its count", "\\B{\\V(1)\\C(x)}", 1 },
        { "stretchy kind out of range", "\\B{\\V(120)\\V(-4)\\C(x)}", 1 },
        { "matrix with too few parameters", "\\B{\\T(47,2,3,1){\\R(0,0){\\B{}}}\\C(x)}", 1 },
        { "matrix with too few columns", "\\B{\\T(47,2,3,1,2){\\R(0,0){\\B{}}\\R(0,0){\\B{}}}\\C(x)}", 1 },
        { "matrix rule index out of range", "\\B{\\T(47,1,1,0,0){\\HL(23,40,0,1)\\R(0,0){\\B{}}}\\C(x)}", 1 },
        { "matrix of no columns", "\\B{\\T(47,1,0,0,0){}\\C(x)}", 1 },
        { "matrix rule with three fields", "\\B{\\T(47,1,1,0,0){\\VL(22,1,0)\\R(0,0){\\B{}}}\\C(x)}", 1 },
        { "symbol identifier out of range", "\\B{\\L(900,1)\\VS(-1)\\S(900)}", 1 },
        { "fence without alignment", "\\B{\\T(0){\\B{}\\V(3)\\V(4)}\\C(x)}", 1 },
        { "slot of the wrong kind", "\\B{\\T(11,0){\\R(0,0){\\B{}}\\V(0)}\\C(x)}", 1 },
        { "body ends before the last member", "\\B{\\T(11,0){\\B{}}\\C(x)}", 1 },
        { "space kinds", "\\B{\\SP(27)\\SP(40)\\SP(27,120)}", 1 },
        { "integral without its count field", "\\B{\\I(0)\\I(9,1)\\I(0,)}", 1 },
        { "accent without body", "\\B{\\A(2,5)\\C(x)}", 1 },
        { "accent of an unknown kind keeps its body", "\\B{\\A(2,99){\\C(x)}}", 1 },
        { "stray bytes and brackets", "\\B{ ) ( ] junk \\C(x)\\ }", 1 },
        { "unicode with a blank field", "\\B{\\u(65,)\\C(x)}", 1 },
        { "unknown command skipped whole", "\\B{\\C(a)\\XYZ[1](2){\\C(q)}\\C(b)}", 2 },
        { "multibox without braces", "\\B{\\M(1,2)\\B{}}", 1 },
        { "column box outside a matrix", "\\B{\\R(0,0){\\B{}}\\C(x)}", 1 },
        { "a character run as the root", "\\C(x)", -1 },
        { "nothing but blanks", "   ", -1 },
    };
  // clang-format on
  for (const auto& c : cases) {
    qxf::QxfReport report;
    CEq* root = Load(Content(c.body), &report);
    if (c.items < 0) {
      EXPECT_EQ(root, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(root, nullptr) << c.what;
    int count = 0;
    for (CEq* n = FirstItem(root); n; n = n->m_Next) ++count;
    EXPECT_EQ(count, c.items) << c.what;
    EXPECT_TRUE(TreeChecker().Check(root)) << c.what;
    eq_dispose_all(root);
  }
}

// Five thousand nested boxes must lead to a SkippedItem report. What is left may be null or a
// cut-down tree, so the root is disposed of only when there is one.
TEST_F(QxfReaderTest, NestingBombIsRefusedCleanly) {
  std::string body;
  for (int i = 0; i < 5000; ++i) body += "\\B{";
  body += "\\C(x)";
  for (int i = 0; i < 5000; ++i) body += "}";
  qxf::QxfReport report;
  CEq* root = Load(Content(body), &report);
  EXPECT_GE(report.Count(qxf::QxfAlertKind::SkippedItem), 1u);
  if (root) eq_dispose_all(root);

  // Here 3000 templates are opened and never closed. Nothing about the result is checked; it is
  // enough that loading returns and that a resulting tree can be disposed of.
  std::string templates;
  for (int i = 0; i < 3000; ++i) templates += "\\T(58){\\B{";
  CEq* open = Load(Content("\\B{" + templates + "}"));
  if (open) eq_dispose_all(open);
}

TEST_F(QxfReaderTest, TruncatedAtEveryByteNeverCrashes) {
  std::string text = ReadFileBytes(GoldenPath("all-kinds-compact.qxf"));
  ASSERT_FALSE(text.empty());
  // Stops one byte short of the whole text, so only real cuts are tried. A cut may give null, but
  // a tree that is returned has to be consistent.
  for (std::size_t n = 0; n < text.size(); ++n) {
    std::string cut = text.substr(0, n);
    CEq* root = Load(cut);
    if (root) {
      EXPECT_TRUE(TreeChecker().Check(root)) << n;
      eq_dispose_all(root);
    }
  }
}

struct RunStyleCase {
  const char* run;
  int autoStyle;
  int size;
  int noUpright;
  std::vector<int> styles;
};

// With NOUCVAR 1 the first letter decides for the run: "Ab" gets 0, 0 but "aB" gets 2, 2. In a box
// of size 1, "x2" stays at 0, 0 under 0x06 and needs bit 0x08 to become 2, 6. Bit 0x01 lets "sin"
// be recognised, while '-' and '<' get 7 and 10 even with no bits set. A style named in the
// brackets, here 4, wins over the automatic one.
TEST_F(QxfReaderTest, AutomaticStylesOfCharacterRuns) {
  // clang-format off
    const RunStyleCase cases[] = {
        { "\\C(ab)", 0x02, 0, 0, { 2, 2 } },
        { "\\C(ab)", 0x00, 0, 0, { 0, 0 } },
        { "\\C(Ab)", 0x02, 0, 1, { 0, 0 } },
        { "\\C(aB)", 0x02, 0, 1, { 2, 2 } },
        { "\\C(x=1)", 0x06, 0, 0, { 2, 10, 6 } },
        { "\\C(x2)", 0x06, 1, 0, { 0, 0 } },
        { "\\C(x2)", 0x0E, 1, 0, { 2, 6 } },
        { "\\C(sin x)", 0x03, 0, 0, { 1, 1, 1, 0, 2 } },
        { "\\C(a-<)", 0x00, 0, 0, { 0, 7, 10 } },
        { "\\C[,,,4,,,,,,](ab)", 0x02, 0, 0, { 4, 4 } },
        { "\\u(233,8364,1234)", 0x02, 0, 0, { 7, 7, 7 } },
    };
  // clang-format on
  for (const auto& c : cases) {
    // The preference is static and outlives the load, so every case sets its own value first.
    CEqPref::sAutoApplyStyle = static_cast<int16_t>(c.autoStyle);
    std::string text = "\\INFORMATION{\\VERSION(7,2,3)}\\SETTING{\\NOUCVAR(" + std::to_string(c.noUpright) +
                       ")}\\CONTENT{\\B[,," + std::to_string(c.size) + ",,,,,,,,]{" + c.run + "}}";
    CEq* root = Load(text);
    ASSERT_NE(root, nullptr) << c.run;
    std::vector<int> styles;
    for (CEq* n = FirstItem(root); n; n = n->m_Next) styles.push_back(n->m_Style);
    EXPECT_EQ(styles, c.styles) << c.run << " with " << c.autoStyle;
    eq_dispose_all(root);
  }
}

// An unescaped comma in \C only separates characters, while "\," is a comma itself. The byte 0x01
// adds 0x100 to the one after it, so '-' (0x2D) becomes 0x12D. For \S the stored code is a row of
// the symbol table, not the identifier: 187 gives kRowEqual, and 900 falls back to '?'.
TEST_F(QxfReaderTest, RunReadersMakeTheCharactersTheTextNames) {
  CEq* root = Load(Content("\\B{\\u(233,8364,1234)\\W(\x82\xA0\x82\xA2)\\C(a,b\\,c\x01-)\\S(187,900)}"));
  ASSERT_NE(root, nullptr);
  std::vector<std::pair<int, int>> chars;
  for (CEq* n = FirstItem(root); n; n = n->m_Next) chars.emplace_back(n->m_SubType, n->m_Code);
  std::vector<std::pair<int, int>> expected = {
      {0, 0x8E}, {0, 0xDB},  {EQCHAR_UNICODE, 1234}, {1, 0x82A0}, {1, 0x82A2}, {0, 'a'}, {0, 'b'}, {0, ','},
      {0, 'c'},  {0, 0x12D}, {2, kRowEqual},         {0, '?'}};
  EXPECT_EQ(chars, expected);
  eq_dispose_all(root);
}

// A character with a Mac OS Roman byte stays single-byte (so that what was
// stored reads and writes as before); any other keeps its code point, of any
// plane, a UTF-16 pair as one; a number that names no character is "?".
TEST_F(QxfReaderTest, UnicodeRunsKeepEveryCharacter) {
  // Ten numbers make nine nodes, because 55349 and 56320 are the pair 0xD835, 0xDC00 and join into
  // 0x10000 + 0x35 * 0x400 = 0x1D400, the same as 119808 before them. The later 56320 has no first
  // half, 1114112 is 0x110000, one past the last code point, and 0 names nothing, so these three
  // become '?'.
  CEq* root = Load(Content("\\B{\\u(8254,119808,55349,56320,128512,126464,233,56320,1114112,0)}"));
  ASSERT_NE(root, nullptr);
  std::vector<std::pair<int, int>> chars;
  for (CEq* n = FirstItem(root); n; n = n->m_Next) chars.emplace_back(n->m_SubType, n->m_Code);
  const std::vector<std::pair<int, int>> expected = {
      {EQCHAR_UNICODE, 0x203E},  {EQCHAR_UNICODE, 0x1D400}, {EQCHAR_UNICODE, 0x1D400},
      {EQCHAR_UNICODE, 0x1F600}, {EQCHAR_UNICODE, 0x1EE00}, {EQCHAR_SINGLE, 0x8E},
      {EQCHAR_SINGLE, '?'},      {EQCHAR_SINGLE, '?'},      {EQCHAR_SINGLE, '?'}};
  EXPECT_EQ(chars, expected);
  for (CEq* n = FirstItem(root); n; n = n->m_Next) EXPECT_EQ(n->m_Style, EQSTYLE_TEXT);
  eq_dispose_all(root);
}

// Identifier 48 is read as 673 in old documents, and the limit depends on the creator: with "Mac"
// 4.2.0 is still old and 4.2.1 is not, with "Win" 4.1.0 is and 4.1.1 is not.
TEST_F(QxfReaderTest, OldGreekIdentifierInOldDocuments) {
  auto symbolOf = [&](const std::string& version, const std::string& creator) {
    const std::string versionItem = version.empty() ? "" : "\\VERSION(" + version + ")";
    std::string text = "\\INFORMATION{\\CREATOR(" + creator + ")" + versionItem +
                       "}\\SETTING{\\STYLE(3,TS Greek,0)}\\CONTENT{\\B{\\S(48)}}";
    CEq* root = Load(text);
    // The node keeps a table row, so the identifier is looked up through m_Number to make it
    // comparable with the 48 in the text.
    int id = static_cast<int>(CEqn::m_EqSymbolTbl[FirstItem(root)->m_Code].m_Number);
    eq_dispose_all(root);
    return id;
  };
  EXPECT_EQ(symbolOf("4,2,0", "Mac"), 673);
  EXPECT_EQ(symbolOf("4,2,1", "Mac"), 48);
  EXPECT_EQ(symbolOf("4,0,5", "Win"), 673);
  // 4.1.0 in single precision lies just below 4.1 and so still counts as old.
  EXPECT_EQ(symbolOf("4,1,0", "Win"), 673);
  EXPECT_EQ(symbolOf("4,1,1", "Win"), 48);
  // The conversion engine's texts name no version and use today's identifiers.
  EXPECT_EQ(symbolOf("", "Quorvitex QXF converter Mac v9.60"), 48);
}

TEST_F(QxfReaderTest, ContentShapes) {
  CEq* empty = Load(Content("\\B{}"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->m_Type, EQ_MULTIBOX);
  EXPECT_EQ(empty->m_Child->m_Type, EQ_BOX);
  eq_dispose_all(empty);

  CEq* two = Load(Content("\\B{\\C(x)}\\B{\\C(y)}"));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->m_Type, EQ_BOX);
  EXPECT_EQ(two->m_Next, nullptr);
  eq_dispose_all(two);

  // \LS leaves its value in the box and makes no node, so the five kinds stand for '#', 'x', '&',
  // "\&" and '|'. Both forms of the ampersand become an alignment mark.
  CEq* spaced = Load(Content("\\B{\\LS(1,2,3.5)\\LS(3,2,3.5)#\\C(x)&\\&|}"));
  ASSERT_NE(spaced, nullptr);
  EXPECT_EQ(spaced->m_Data.m_Box.m_LineSpace1.m_Unit, 2);
  EXPECT_FLOAT_EQ(spaced->m_Data.m_Box.m_LineSpace1.m_Value, 3.5f);
  std::vector<int> kinds;
  for (CEq* n = spaced->m_Child; n; n = n->m_Next) kinds.push_back(n->m_Type);
  EXPECT_EQ(kinds, (std::vector<int>{EQ_TAB, EQ_CHAR, EQ_ALIGN, EQ_ALIGN, EQ_MATHSTRUCT}));
  eq_dispose_all(spaced);

  // \A makes no node of its own: its body is spliced into the box and the accent is attached to
  // the first character. In "abc" that is 'a', 'b' has none, and the 'd' of the second \A is the
  // fourth sibling.
  CEq* accented = Load(Content("\\B{\\A(2,5){\\C(abc)}\\A(3,5){\\C(d)}}"));
  ASSERT_NE(accented, nullptr);
  CEq* a = accented->m_Child;
  ASSERT_NE(a->GetAccentInfo()->m_AllAccents, nullptr);
  EXPECT_EQ(a->GetAccentInfo()->m_AllAccents->m_SubType, EQACCENT_UPPER);
  EXPECT_EQ(a->m_Next->GetAccentInfo()->m_AllAccents, nullptr);
  EXPECT_EQ(a->m_Next->m_Next->m_Next->GetAccentInfo()->m_AllAccents->m_SubType, EQACCENT_UPPER);
  EXPECT_TRUE(TreeChecker().Check(accented));
  eq_dispose_all(accented);

  CEq* phantom = Load(Content("\\B{\\VP\\B{\\C(x)}}"));
  ASSERT_NE(phantom, nullptr);
  EXPECT_EQ(phantom->m_Child->m_Type, EQ_BOX);
  eq_dispose_all(phantom);
}

// The tenth box option is read by version: for 7.2.3 the value 1 sets the ascent bit alone, for
// 3.1.0 it sets ascent and descent.
TEST_F(QxfReaderTest, BoxMinimumHeightByVersion) {
  CEqPref::sMinBoxHeight = 2;
  auto flagsOf = [&](const char* version) {
    CEq* root = Load(std::string("\\INFORMATION{\\VERSION(") + version +
                     ")}\\SETTING{\\NOUCVAR(0)}\\CONTENT{\\B{\\B[,,,,,,,,,1,]{}}}");
    uint32_t flags = root->m_Child->m_Flags & qxf::kFlagMinHeightBits;
    eq_dispose_all(root);
    return flags;
  };
  EXPECT_EQ(flagsOf("7,2,3"), qxf::kFlagMinAscent);
  EXPECT_EQ(flagsOf("3,1,0"), qxf::kFlagMinAscent | qxf::kFlagMinDescent);
}

// The list holds kind, alignment and adjustment. Kinds 0, 1 and 11 are dropped when the alignment
// is missing, while kind 5 loads without it. Kind 6 loads "6,1,2" but keeps neither value, and
// kind 16 keeps -20 beside alignment 5 but not beside 2. An extra member at the end, as in the
// second "11,0", does not prevent loading.
TEST_F(QxfReaderTest, TemplateParameterRules) {
  struct Case {
    const char* list;
    const char* members;
    bool loads;
    int align;
    int adjust;
  } cases[] = {
      {"0", "\\B{}\\V(3)\\V(4)", false, 0, 0},    {"0,3", "\\B{}\\V(3)\\V(4)", true, 3, 0},
      {"5", "\\B{}\\B{}\\V(22)", true, 0, 0},     {"1", "\\B{}\\V(3)", false, 0, 0},
      {"6,1,2", "\\B{}\\B{}\\V(23)", true, 0, 0}, {"11", "\\B{}\\V(0)", false, 0, 0},
      {"11,0", "\\B{}\\V(0)", true, 0, 0},        {"16,5", "\\B{}", true, 5, 0},
      {"16,5,-20", "\\B{}", true, 5, -20},        {"16,2,-20", "\\B{}", true, 2, 0},
      {"45,0,3", "\\B{}\\V(16)", true, 0, 3},     {"11,0", "\\B{}\\V(0)\\B{}", true, 0, 0},
      {"30,1", "\\B{}\\V(1,2)", true, 1, 0},      {"35,0", "\\B{}\\V(3)", true, 0, 0},
  };
  for (const auto& c : cases) {
    CEq* root = Load(Content(std::string("\\B{\\T(") + c.list + "){" + c.members + "}}"));
    ASSERT_NE(root, nullptr) << c.list;
    CEq* t = FirstItem(root);
    EXPECT_EQ(t != nullptr, c.loads) << c.list;
    if (t && c.loads) {
      EXPECT_EQ(t->m_Data.m_Template.m_Param.m_Align, c.align) << c.list;
      EXPECT_EQ(t->m_Data.m_Template.m_TempFlag, c.adjust) << c.list;
    }
    eq_dispose_all(root);
  }
}

// The reader fills in what a bare \B leaves open: in the first slot of kind 24 a box gets symbol
// size and symbol kind, while a multibox there gets full size. In kind 9 both boxes become lower
// ones.
TEST_F(QxfReaderTest, OperatorSlotSizesAndScriptBoxKinds) {
  CEq* root = Load(Content("\\B{\\T(24){\\M(0,0){\\B{}}\\B{}\\B{}}\\T(24){\\B{}\\B{}\\B{}}\\T(9){\\B{}\\B{}\\V(21)}}"));
  ASSERT_NE(root, nullptr);
  CEq* multiOp = FirstItem(root);
  EXPECT_EQ(multiOp->m_Child->m_Size, EQSIZE_FULL);
  CEq* boxOp = multiOp->m_Next;
  EXPECT_EQ(boxOp->m_Child->m_Size, EQSIZE_SYMBOL);
  EXPECT_EQ(boxOp->m_Child->m_SubType, EQBOX_SYMBOL);
  CEq* diagonal = boxOp->m_Next;
  EXPECT_EQ(diagonal->m_Child->m_SubType, EQBOX_LOWER);
  EXPECT_EQ(diagonal->m_Child->m_Next->m_SubType, EQBOX_LOWER);
  eq_dispose_all(root);
}

// The same \HL(23,1,0,2) lands in the row table for 2.0.9 and 7.2.3 but in the column table for
// 3.5.0 and 3.8.0, so the swap is confined to a middle range of versions.
TEST_F(QxfReaderTest, MatrixLinesOfOlderFormats) {
  auto tableOf = [&](const char* version) {
    CEq* root = Load(std::string("\\INFORMATION{\\VERSION(") + version +
                     ")}\\SETTING{\\NOUCVAR(0)}\\CONTENT{\\B{\\T(47,2,2,0,0){\\HL(23,1,0,2)\\R(0,0){\\B{}\\B{}}"
                     "\\R(0,0){\\B{}\\B{}}}}}");
    CEq* m = root->m_Child;
    const char* which = m->GetMatrixInfo()->m_HLines[1].m_Line   ? "rows"
                        : m->GetMatrixInfo()->m_VLines[1].m_Line ? "columns"
                                                                 : "none";
    eq_dispose_all(root);
    return std::string(which);
  };
  EXPECT_EQ(tableOf("3,5,0"), "columns");
  EXPECT_EQ(tableOf("7,2,3"), "rows");
  EXPECT_EQ(tableOf("2,0,9"), "rows");
  EXPECT_EQ(tableOf("3,8,0"), "columns");
}

}  // namespace
}  // namespace vorne::test
