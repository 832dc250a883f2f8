// Plain TeX export: constructs and the exact text they give.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "export/tex/ExportTex.h"
#include "export/tex/TexCommandTable.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace vorne::tex {
namespace {

// Builds small equation trees by hand, runs them through the plain TeX writer and compares the
// exact string that comes back. The static helpers make nodes and chain them as siblings, and
// Export wraps such a list in a root box, converts it and disposes of the whole tree, so a tree
// serves for one export. Model defaults and tables are process state, which is why they are reset
// before every test and before the CEqn is made. The later tests check the command table's order
// and lookups, and take the equation files of the examples folder through ExportTexFromQxf.
class TexExportTest : public ::testing::Test {
 protected:
  // The three static calls change state that outlives a test, so without them a result could
  // depend on which test ran before. The CEqn comes last so that it is made under the reset
  // defaults.
  void SetUp() override {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    CEqn::eq_set_factory_defaults();
    eqn = std::make_unique<CEqn>();
  }

  // Letters in one style; class 0 characters.
  static CEq* Letters(const char* text, int32_t style = EQSTYLE_VARIABLE) {
    // Stays null for an empty text, which Box accepts as "no content"; a caller that chains the
    // result with Then has to pass at least one letter.
    CEq* first = nullptr;
    for (const char* c = text; *c; ++c) {
      // Meant for ASCII text: where char is signed, a byte above 0x7F would widen to a code of the
      // form 0xFFxx.
      CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>(*c));
      ch->m_Style = style;
      // The first character becomes the head and later ones are appended to it, so "ab" returns
      // the node of a with b behind it.
      first = first ? (eq_set_append(first, ch), first) : ch;
    }
    return first;
  }
  // Takes over the content list; disposing of the box disposes of the list with it.
  static CEq* Box(CEq* content, EQBOX kind = EQBOX_NORMAL) {
    CEq* box = eq_create_node(kind);
    if (content) eq_set_leaf(box, content);
    return box;
  }
  // The children become one sibling list below the template, and their position alone tells the
  // writer which part each one is, so the order in the braces matters. The variant picks between
  // forms of one kind: 1 turns \sqrt into \csqrt. With no children the template gets no leaf,
  // which lets the matrix tests attach their columns afterwards.
  static CEq* Template(EQTEMP kind, std::initializer_list<CEq*> children, int32_t variant = 0) {
    CEq* t = eq_create_node(kind, false);
    t->GetTemplateInfo()->m_Param.m_Align = variant;
    CEq* first = nullptr;
    for (CEq* child : children) first = first ? (eq_set_append(first, child), first) : child;
    if (first) eq_set_leaf(t, first);
    return t;
  }
  // For a delimiter the shape alone decides the text; for a stretchy integral the code is the
  // number of signs, so 2 on the contour shape gives \xoiint.
  static CEq* Shape(EQVARIABLE shape, short code = 0) { return eq_create_node(shape, code); }
  // The character code of a symbol node is a row number, as SymbolRow or the kRow constants give
  // it, not a character.
  static CEq* Symbol(int row) { return eq_create_node(EQCHAR_SYMBOL, static_cast<unsigned short>(row)); }
  // Returns the head of the first list, so calls can be nested to build longer rows.
  static CEq* Then(CEq* list, CEq* more) {
    eq_set_append(list, more);
    return list;
  }

  std::string Export(CEq* rootContent, bool minimum = false, CEq* root = nullptr) {
    CEq* r = root ? root : Box(rootContent);
    std::optional<std::string> text = ExportTex(eqn.get(), r, minimum);
    eq_dispose_all(r);
    return text ? *text : "<none>";
  }

  std::unique_ptr<CEqn> eqn;
};

// A negative row stands for an unknown name, so a test that stores the row in a node checks it
// first.
long SymbolRow(const char* name) { return yy_is_symbol(name); }

// An empty box is a valid equation and gives just the two delimiter pairs, while a missing root or
// a missing CEqn gives no text at all. The last call bypasses Export, so the box has to be
// disposed of by hand.
TEST_F(TexExportTest, EmptyAndMissingRoots) {
  EXPECT_EQ(Export(nullptr), "$$$$");
  EXPECT_FALSE(ExportTex(eqn.get(), nullptr, false));
  CEq* box = Box(nullptr);
  EXPECT_FALSE(ExportTex(nullptr, box, false));
  eq_dispose_all(box);
}

// Each case holds a function instead of a finished tree: the nodes are made only when the loop
// reaches the case, and Export consumes them at once.
TEST_F(TexExportTest, TemplatesGiveTheirText) {
  struct Case {
    const char* name;
    std::function<CEq*()> build;
    const char* text;
  } cases[] = {
      {"fraction",
       [] {
         // A fraction stores its denominator first: y, then x, is written as x over y.
         return Template(EQTEMP_vertical_fraction, {Box(Letters("y")), Box(Letters("x"))});
       },
       "$${{x}\\over{y}}$$"},
      {"script fraction",
       [] {
         return Template(EQTEMP_script_vertical_fraction, {Box(Letters("y")), Box(Letters("x"))});
       },
       "$${{x}\\tover{y}}$$"},
      {"slash",
       [] {
         // The slash form stores its parts in reading order, unlike the stacked fractions above.
         return Template(EQTEMP_slash_fraction, {Box(Letters("a")), Box(Letters("b"))});
       },
       "$${{a}\\slash{b}}$$"},
      {"sqrt", [] { return Template(EQTEMP_sqrt, {Box(Letters("x"))}); }, "$$\\sqrt{x}$$"},
      {"closed sqrt", [] { return Template(EQTEMP_sqrt, {Box(Letters("x"))}, 1); }, "$$\\csqrt{x}$$"},
      {"root",
       [] {
         // The radicand comes first in the tree and the index second, the reverse of the written
         // order.
         return Template(EQTEMP_root_of, {Box(Letters("x")), Box(Letters("n"))});
       },
       "$$\\root{n}\\of{x}$$"},
      {"sub sup",
       [] {
         // Scripts do not contain their base: the template follows x as a sibling, with the
         // subscript before the superscript.
         return Then(Letters("x"), Template(EQTEMP_subscript_superscript, {Box(Letters("i")), Box(Letters("2"))}));
       },
       "$$x_{i}^{2}$$"},
      {"left scripts", [] { return Template(EQTEMP_lsubscript, {Box(Letters("k"))}); }, "$${}_{k}$$"},
      {"fence",
       [] {
         // Fences hold the content first, then the left and the right delimiter. The one-sided
         // kinds below hold a single delimiter, and the writer puts "." on the open side to keep
         // \left and \right paired.
         return Template(EQTEMP_left_right, {Box(Letters("a")), Shape(EQVAR_lparen), Shape(EQVAR_rparen)});
       },
       "$$\\left({a}\\right)$$"},
      {"left only",
       [] {
         return Template(EQTEMP_left, {Box(Letters("a")), Shape(EQVAR_lbrace)});
       },
       "$$\\left\\{{a}\\right.$$"},
      {"right only",
       [] {
         return Template(EQTEMP_right, {Box(Letters("a")), Shape(EQVAR_vline)});
       },
       "$$\\left.{a}\\right|$$"},
      {"corner only on the left",
       [] {
         return Template(EQTEMP_left_right, {Box(Letters("a")), Shape(EQVAR_ulcorner), Shape(EQVAR_urcorner)});
       },
       "$$\\left\\lceil{a}\\right$$"},
      {"mid",
       [] {
         // Variant 2 of this kind selects \cparallel; the shape child stands last, after both
         // operands.
         return Template(EQTEMP_mid, {Box(Letters("a")), Box(Letters("b")), Shape(EQVAR_vertical_double_line)}, 2);
       },
       "$${{a}\\cparallel{b}}$$"},
      {"buildrel",
       [] {
         // The base a is stored first and the part above it second, but \buildrel names the upper
         // part first.
         return Template(EQTEMP_buildrel, {Box(Letters("a")), Box(Letters("b"))});
       },
       "$$\\buildrel{b}\\over{a}$$"},
      {"long arrow",
       [] {
         // The lower text precedes the upper one, and the arrow shape that picks the command comes
         // last.
         return Template(EQTEMP_longarrow_under_over, {Box(Letters("a")), Box(Letters("b")), Shape(EQVAR_rightarrow)});
       },
       "$$\\longrightarrow\\limits_{a}^{b}$$"},
      {"over brace",
       [] {
         return Template(EQTEMP_over, {Box(Letters("a")), Shape(EQVAR_overtilde)});
       },
       "$$\\overtilde{a}$$"},
      {"under line",
       [] {
         return Template(EQTEMP_under, {Box(Letters("a")), Shape(EQVAR_hline)});
       },
       "$$\\underline{a}$$"},
      {"unsupported", [] { return Template(EQTEMP_temp_box, {Box(Letters("a"))}); }, "$$\\unsupported_template{a}$$"},
      {"plain triple integral",
       [] {
         // Order is integrand, lower limit, sign. A count of 3 is spelled as three \int pulled
         // together by two runs of negative space, and the limit attaches to the last of them.
         CEq* t =
             Template(EQTEMP_int_sub_box, {Box(Letters("f")), Box(Letters("D")), eq_create_node(EQINTEGRAL_INT, 3)});
         return t;
       },
       "$$\\int\\!\\!\\!\\int\\!\\!\\!\\int_{D}{f}$$"},
      {"stretchy double contour",
       [] {
         // The stretchy sign has a command of its own for each count, so here no row of \int is
         // written.
         return Template(EQTEMP_int_box, {Box(Letters("f")), Shape(EQVAR_ointegral, 2)});
       },
       "$$\\xoiint{f}$$"},
      {"lone integral sign", [] { return eq_create_node(EQINTEGRAL_OINT, 2); }, "$$\\int\\!\\!\\!\\int$$"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Export(c.build()), c.text) << c.name;
  }
}

TEST_F(TexExportTest, OperatorNameComesFirst) {
  // Made as a variable node and then retyped by hand to a large operator, whose subtype is the row
  // of its symbol. The sign is the last child, after the operand and both limits, yet its name has
  // to open the text.
  CEq* sign = eq_create_node(EQVARIABLE(0), 0);
  sign->m_Type = EQ_LARGEOP;
  sign->m_SubType = static_cast<int32_t>(SymbolRow("\\sum"));
  ASSERT_GE(sign->m_SubType, 0);
  EXPECT_EQ(Export(Template(EQTEMP_op_under_over_box, {Box(Letters("a")), Box(Letters("i")), Box(Letters("n")), sign})),
            "$$\\sum\\limits_{i}^{n}{a}$$");
}

TEST_F(TexExportTest, MinimumSwitchWritesBracketRoots) {
  // With the minimum switch the index goes into square brackets after \sqrt; without it the same
  // tree gives \root{n}\of{x}, as in the table above.
  EXPECT_EQ(Export(Template(EQTEMP_root_of, {Box(Letters("x")), Box(Letters("n"))}), true), "$$\\sqrt[n]{x}$$");
  CEq* index = Box(Letters("n"));
  index->m_Flags |= EQF_SIZE;
  index->m_Size = EQSIZE_SUB;
  // The letters get the same size as their box, so the text shows a single \scriptstyle, placed
  // between \sqrt and the bracket.
  for (CEq* c = index->m_Child; c; c = c->m_Next) {
    c->m_Flags |= EQF_SIZE;
    c->m_Size = EQSIZE_SUB;
  }
  EXPECT_EQ(Export(Template(EQTEMP_root_of, {Box(Letters("x")), index}), true), "$$\\sqrt\\scriptstyle[n]{x}$$");
}

TEST_F(TexExportTest, MatrixRowsEndWithCr) {
  // A matrix is stored by columns: the first box holds a above c, the second b above d. The writer
  // has to gather across them to give the rows a&b and c&d.
  CEq* columns = Then(Box(Then(Box(Letters("a")), Box(Letters("c")))), Box(Then(Box(Letters("b")), Box(Letters("d")))));
  CEq* matrix = Template(EQTEMP_matrix, {});
  eq_set_leaf(matrix, columns);
  // These two alignments add no prefix to \matrix, whereas horizontal 0 in the next test adds
  // \eqleft.
  matrix->GetMatrixInfo()->m_AlignH = EQALIGN_H(1);
  matrix->GetMatrixInfo()->m_AlignV = EQALIGN_V(0);
  EXPECT_EQ(Export(matrix), "$$\\matrix{\r{a&b}\\cr\r{c&d}\\cr\r}$$");
}

// A table laid out flush left whose flush-right cells end at a mark: the
// marks say how those cells are set and start no cell of their own.
TEST_F(TexExportTest, MatrixCellsClosedByFlushRightMarksKeepTheirColumns) {
  const auto closed = [](const char* letters) {
    CEq* mark = eq_create_node();
    mark->m_Type = EQ_ALIGN;
    mark->m_SubType = 1;  // sets what stands before it flush right
    return Box(Then(Letters(letters), mark));
  };
  // Only the first column's cells carry a mark. If a mark counted as a separator, the first row
  // would gain a second "&" instead of reading a&x.
  CEq* columns = Then(Box(Then(closed("a"), closed("bbb"))), Box(Then(Box(Letters("x")), Box(Letters("y")))));
  CEq* matrix = Template(EQTEMP_matrix, {});
  eq_set_leaf(matrix, columns);
  matrix->GetMatrixInfo()->m_AlignH = EQALIGN_H(0);
  matrix->GetMatrixInfo()->m_AlignV = EQALIGN_V(0);
  EXPECT_EQ(Export(matrix), "$$\\matrix\\eqleft{\r{a&x}\\cr\r{bbb&y}\\cr\r}$$");
}

TEST_F(TexExportTest, MultiboxOfCentredLines) {
  // The root here is a list of lines instead of a box, so it goes in as the third argument. Each
  // child box is one line, written as a braced group closed by \cr, and horizontal 1 gives the
  // \eqcenter around them.
  CEq* root = eq_create_node(EQALIGN_H(1), EQALIGN_V(0));
  eq_set_leaf(root, Then(Box(Letters("a")), Box(Letters("b"))));
  EXPECT_EQ(Export(nullptr, false, root), "$$\r\\eqcenter{{a}\\cr\r{b}\\cr\r\r}$$");
}

// A command made of letters is followed by a space, since "\alpha" directly before "x" would read
// as one longer name. Escaped characters such as \_ and plain operator signs end by themselves and
// need none.
TEST_F(TexExportTest, CharactersAreEscapedAndSeparated) {
  struct Case {
    std::function<CEq*()> build;
    const char* text;
  } cases[] = {
      {[] { return Letters("a_b"); }, "$$a\\_b$$"},
      {[] { return Letters("{$&}"); }, "$$\\{\\$\\&\\}$$"},
      {[] { return Letters("\\"); }, "$$\\backslash $$"},
      {[] { return Then(Symbol(SymbolRow("\\alpha")), Letters("x")); }, "$$\\alpha x$$"},
      {[] {
         // The rows of plus, equal and minus are written as the bare characters, not as commands.
         return Then(Then(Letters("a"), Symbol(kRowPlus)),
                     Then(Letters("b"), Then(Symbol(kRowEqual), Symbol(kRowMinus))));
       },
       "$$a+b=-$$"},
      // Two-byte text is written as UTF-8, and a character that is a symbol
      // as the symbol's command.
      {[] { return eq_create_node(EQCHAR_DOUBLE, 0x82A0); }, "$$\xE3\x81\x82$$"},
      {[] { return Then(eq_create_node(EQCHAR_DOUBLE, 0x81CB), Letters("b")); }, "$$\\Rightarrow b$$"},
  };
  for (const Case& c : cases) EXPECT_EQ(Export(c.build()), c.text);
}

// Accents nest in the order they are set: accent 12 goes on first and is the inner \hat, accent 2
// is set second and becomes the outer \bar. The same holds when a right accent is followed by an
// upper one, which gives \hat{y'}.
TEST_F(TexExportTest, AccentChains) {
  CEq* x = Letters("x");
  eq_set_upper_accent(x, eq_create_node(EQACCENT_UPPER, ACCENT(12)));
  eq_set_upper_accent(x, eq_create_node(EQACCENT_UPPER, ACCENT(2)));
  EXPECT_EQ(Export(x), "$$\\bar{\\hat x}$$");

  CEq* y = Letters("y");
  eq_set_right_accent(y, eq_create_node(EQACCENT_RIGHT, ACCENT(5)));
  eq_set_upper_accent(y, eq_create_node(EQACCENT_UPPER, ACCENT(12)));
  EXPECT_EQ(Export(y), "$$\\hat{y'}$$");

  CEq* z = Letters("z");
  eq_set_upper_accent(z, eq_create_node(EQACCENT_UPPER, ACCENT(3)));
  // The accented letter gets braces of its own here, so that the superscript belongs to the whole
  // of it.
  EXPECT_EQ(Export(Then(z, Template(EQTEMP_superscript, {Box(Letters("2"))}))), "$${\\vec z}^{2}$$");
}

// A run of function-style letters is split into known function names, so "sincos" becomes
// \sin\cos. A run that is not one goes into \rm{...}, even when a command of that name exists, as
// for alpha and int; otherwise the letters would turn into a symbol.
TEST_F(TexExportTest, FunctionStyleLetters) {
  struct Case {
    const char* word;
    const char* after;
    const char* text;
  } cases[] = {
      {"sin", "x", "$$\\sin x$$"},  {"sincos", "", "$$\\sin\\cos$$"}, {"alpha", "", "$$\\rm{alpha}$$"},
      {"int", "", "$$\\rm{int}$$"}, {"Im", "", "$$\\rm{Im}$$"},       {"erf", "", "$$\\erf$$"},
  };
  for (const Case& c : cases) {
    CEq* list = Letters(c.word, EQSTYLE_FUNCTION);
    // An empty text would give a null list, so nothing is appended for it.
    if (*c.after) Then(list, Letters(c.after));
    EXPECT_EQ(Export(list), c.text) << c.word;
  }
}

TEST_F(TexExportTest, AttributeGroups) {
  // Neighbours of different size cannot share a group, so each gets its own prefix and braces.
  CEq* a = Letters("a");
  a->m_Flags |= EQF_SIZE;
  a->m_Size = EQSIZE_SUB;
  CEq* b = Letters("b");
  b->m_Flags |= EQF_SIZE;
  b->m_Size = EQSIZE_SUBSUB;
  EXPECT_EQ(Export(Then(a, b)), "$$\\scriptstyle{a}\\scriptscriptstyle{b}$$");

  CEq* big = Letters("c");
  big->m_Flags |= EQF_FONTSIZE;
  big->m_CharInfo.m_PointSize = 12.0f;
  EXPECT_EQ(Export(big), "$${\\size12.0pt c}$$");
  // A new node is needed because Export has disposed of the first one. With the minimum switch the
  // point size is left out, but the braces around the letter stay.
  CEq* again = Letters("c");
  again->m_Flags |= EQF_FONTSIZE;
  again->m_CharInfo.m_PointSize = 12.0f;
  EXPECT_EQ(Export(again, true), "$${c}$$");

  CEq* root = Box(Letters("xy"));
  root->m_Flags |= EQF_SIZE;
  root->m_Size = EQSIZE_SUB;
  // Box and letters agree on the size, so it is written once before a single group instead of once
  // per letter.
  for (CEq* c = root->m_Child; c; c = c->m_Next) {
    c->m_Flags |= EQF_SIZE;
    c->m_Size = EQSIZE_SUB;
  }
  EXPECT_EQ(Export(nullptr, false, root), "$$\\scriptstyle{xy}$$");

  // A child without the box's attribute is still written.
  CEq* loose = Box(Then(Letters("p"), Letters("q")));
  loose->m_Flags |= EQF_SIZE;
  loose->m_Size = EQSIZE_SUB;
  // Only p shares the size of the box, while q has none. The checks ask just that both letters
  // appear and leave the grouping open.
  loose->m_Child->m_Flags |= EQF_SIZE;
  loose->m_Child->m_Size = EQSIZE_SUB;
  const std::string text = Export(nullptr, false, loose);
  EXPECT_NE(text.find('p'), std::string::npos) << text;
  EXPECT_NE(text.find('q'), std::string::npos) << text;
}

TEST_F(TexExportTest, SpacesAndMarks) {
  struct Case {
    int kind;
    const char* text;
  } cases[] = {{0, "\\0"},    {1, "\\1"}, {2, "\\,"},  {3, "\\>"}, {4, "\\;"},
               {6, "\\quad"}, {5, "\\ "}, {30, "\\ "}, {-2, "\\ "}};
  for (const Case& c : cases) {
    CEq* space = eq_create_node(static_cast<char>(c.kind), 0u);
    space->m_SubType = c.kind & 0xFF;
    EXPECT_EQ(Export(space), std::string("$$") + c.text + "$$") << c.kind;
  }
}

TEST_F(TexExportTest, CommandTableIsSortedAndIndexed) {
  initial_command_table();
  EXPECT_EQ(get_command_table_count(), 1568);
  const TexCommand* rows = CommandTbl();
  // Strictly ascending order also rules out duplicates, so the next loop can expect each name to
  // be found at exactly its own row.
  for (int i = 1; i < kCommandCount; ++i) EXPECT_LT(std::string(rows[i - 1].text), std::string(rows[i].text));
  for (int i = 0; i < kCommandCount; ++i) EXPECT_EQ(yy_is_tex_command(rows[i].text), i) << rows[i].text;
  // Function names live in a table of their own, so the command lookup misses \sin.
  EXPECT_EQ(yy_is_tex_command("\\sin"), -1);
  EXPECT_EQ(yy_is_tex_command("\\"), -1);
  EXPECT_EQ(std::string(FunctionTbl()[40].name), "sin");
  // The row behind the last function is an end mark with token 0.
  EXPECT_EQ(FunctionTbl()[kFunctionCount].token, 0);
  EXPECT_EQ(SymbolRow("\\equal"), kRowEqual);
}

TEST_F(TexExportTest, EveryExampleEquationExports) {
  const std::filesystem::path folder = std::filesystem::path(VORNE_SOURCE_DIR) / "examples";
  // Counts the files so that a folder without equations fails the test instead of passing with
  // nothing checked.
  int exported = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".qxf") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string tex, error;
    ASSERT_TRUE(ExportTexFromQxf(text.str(), false, tex, error)) << entry.path() << ": " << error;
    EXPECT_EQ(tex.rfind("$$", 0), 0u) << entry.path();
    // Four characters would be just "$$$$", the text of an empty equation.
    EXPECT_GT(tex.size(), 4u) << entry.path();
    // Follows the brace depth through the text. Skipping the character after a backslash leaves \{
    // and \} out: in \left\{{a}\right. the depth only goes from 0 to 1 and back. For a named
    // command it skips one letter, which makes no difference.
    int depth = 0;
    for (size_t i = 0; i < tex.size(); ++i) {
      if (tex[i] == '\\') {
        ++i;  // an escaped brace is not a group
        continue;
      }
      depth += tex[i] == '{' ? 1 : tex[i] == '}' ? -1 : 0;
      // Checked at each step, because "}{" would still end at depth 0.
      ASSERT_GE(depth, 0) << entry.path() << "\n" << tex;
    }
    EXPECT_EQ(depth, 0) << entry.path() << "\n" << tex;
    ++exported;
  }
  EXPECT_GT(exported, 0);
}

// The roots read from these files are lists of lines, so even a single line comes out inside
// \eqcenter with its \cr, unlike the boxes built by hand above.
TEST_F(TexExportTest, ExampleTexts) {
  struct Case {
    const char* file;
    const char* text;
  } cases[] = {
      {"01-linear.qxf", "$$\r\\eqcenter{{y=mx+c}\\cr\r\r}$$"},
      {"05-matrix.qxf",
       "$$\r\\eqcenter{{A=\\left({\\matrix\\eqright\\eqtop{\r{a&b}\\cr\r{c&d}\\cr\r}}\\right)}\\cr\r\r}$$"},
      {"10-root-with-index.qxf", "$$\r\\eqcenter{{\\root{3}\\of{x^{3}+1}=y}\\cr\r\r}$$"},
  };
  for (const Case& c : cases) {
    std::ifstream in(std::filesystem::path(VORNE_SOURCE_DIR) / "examples" / c.file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string tex, error;
    ASSERT_TRUE(ExportTexFromQxf(text.str(), false, tex, error)) << error;
    EXPECT_EQ(tex, c.text) << c.file;
  }
}

}  // namespace
}  // namespace vorne::tex
