// Template dispatch, fractions, scripts and roots, fences, accents, spaces
// and multi-line boxes. The setting block has no style rows, so leaves carry
// no attribute and the dumps show the structure alone.
#include <gtest/gtest.h>

#include "MathMLConvert/tests/QxfReaderCaseSupport.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlSpace.h"

namespace {

// One text that must be refused. A failed read still leaves a tree behind, so a row fixes the
// reported function and also the nodes attached before the error.
struct TemplateReadFailure {
  const char* content;
  const char* function;
  const char* dump;  // what stays in the tree
};

// Reads each row of the half-open range with one reader class. The class is a parameter because
// the recorded function name carries the class name, so a table of failures fits a single reader.
template <class Reader>
void ExpectFailures(const TemplateReadFailure* begin, const TemplateReadFailure* end) {
  for (const TemplateReadFailure* c = begin; c != end; ++c) {
    const QxfReadOutcome outcome = ReadWith<Reader>(Plain(c->content));
    // EXPECT rather than ASSERT lets the remaining checks and rows run after a mismatch, and each
    // message prints the content because the row has no other name.
    EXPECT_FALSE(outcome.ok) << c->content;
    EXPECT_EQ(outcome.code, 3) << c->content;
    EXPECT_EQ(outcome.function, c->function) << c->content;
    EXPECT_EQ(ContentDump(outcome), c->dump) << c->content;
  }
}

}  // namespace

// All rows share one body, boxes a and b and then \V(25), so only the kind and the creator decide
// which box goes on top. Kinds 6, 7, 14 and 55 put the second box in the numerator, while 8, 9 and
// 10 put the first there. Kind 52 depends on the creator: "X Mac 5.1" gives b over a, but "X Mac
// 5.09" and the Windows creator give a over b. Kinds 13, 54 and 60 take a alone and leave b
// unused.
TEST(QxfReaderTemplate, FractionSlotOrders) {
  struct Case {
    int kind;
    const char* creator;
    const char* numerator;
    const char* denominator;  // "-": the kind has no denominator box
  };
  // clang-format off
  const Case cases[] = {
      {6, kMacCreator, "b", "a"},        {7, kMacCreator, "b", "a"},         {14, kMacCreator, "b", "a"},
      {55, kMacCreator, "b", "a"},       {8, kMacCreator, "a", "b"},         {9, kWinCreator, "a", "b"},
      {10, kMacCreator, "a", "b"},       {52, kMacCreator, "b", "a"},        {52, "X Mac 5.1", "b", "a"},
      {52, "X Mac 5.09", "a", "b"},      {52, kWinCreator, "a", "b"},        {13, kMacCreator, "a", "-"},
      {54, kMacCreator, "a", "-"},       {60, kMacCreator, "a", "-"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::string text = Plain("\\T(" + std::to_string(c.kind) + "){\\B{\\C(a)}\\B{\\C(b)}\\V(25)}", c.creator);
    // The reader is held here instead of going through ReadWith, because the checks need the node
    // itself and its two slots, not a dump.
    CMlQxfAsciiMath reader(st_export_param_asciimath{});
    ASSERT_TRUE(reader.ReadQxf(text)) << c.kind;
    // The cast yields null for a node of another class, so the assertion below stops a wrongly
    // dispatched kind before the pointer is used.
    auto* fraction = dynamic_cast<CMlFraction*>(reader.GetTopEquation()->GetChild(0));
    ASSERT_NE(fraction, nullptr) << c.kind;
    EXPECT_EQ(TextOf(fraction->GetNumeBox()), c.numerator) << c.kind << " " << c.creator;
    EXPECT_EQ(TextOf(fraction->GetDenoBox()), c.denominator) << c.kind << " " << c.creator;
    // This reader files kind 60 under 54, so code that looks at the node can't tell the two apart.
    // The MathML reader keeps 60, as the end of the next test shows.
    EXPECT_EQ(fraction->m_iTemplateNumber, c.kind == 60 ? 54 : c.kind);
  }
}

// The bar shape reaches the node only in the MathML reader, and of these rows only for kind 6 with
// a number in \V: \V(25,1) gives 25, the first parameter. An empty \V(), a missing \V, and kinds 7
// and 60 give 0. The speech reader leaves -1 in every row, so -1 and 0 mean different things to
// code that reads the field.
TEST(QxfReaderTemplate, FractionBarShapesByReader) {
  struct Case {
    const char* content;
    int mathml;
    // Checked with the speech reader alone. The LaTeX reader's -1 for kind 6 appears in the dumps
    // of the script test.
    int others;
  };
  for (const Case& c : {Case{"\\T(6){\\B{}\\B{}\\V(25,1)}", 25, -1}, Case{"\\T(6){\\B{}\\B{}\\V()}", 0, -1},
                        Case{"\\T(6){\\B{}\\B{}}", 0, -1}, Case{"\\T(7){\\B{}\\B{}\\V(25)}", 0, -1},
                        Case{"\\T(60){\\B{}\\V(55)}", 0, -1}}) {
    // The third string is named d because c is already the loop's case.
    std::string a, b, d;
    CMlQxf mathml(st_export_param{}, a, b, d);
    CMlQxfMathSpeech speech(st_export_param_mathspeech{});
    ASSERT_TRUE(mathml.ReadQxf(Plain(c.content)) && speech.ReadQxf(Plain(c.content))) << c.content;
    // static_cast checks nothing, so any row added here must produce a fraction as the root's
    // first child.
    EXPECT_EQ(static_cast<CMlFraction*>(mathml.GetTopEquation()->GetChild(0))->m_iShape, c.mathml) << c.content;
    EXPECT_EQ(static_cast<CMlFraction*>(speech.GetTopEquation()->GetChild(0))->m_iShape, c.others) << c.content;
  }
  EXPECT_NE(ReadWith<CMlQxf>(Plain("\\T(60){\\B{}\\V(55)}")).dump.find("Fraction t=60"), std::string::npos);
}

// The first box of a MultiScript is the base. Two boxes follow for each script, left ones first,
// and the kind decides which are filled: 16 and 19 the first, 17 and 20 the second, 18 both. So x
// with 16 and 17 gives base x, then i and empty, then empty and 2. A right script takes the item
// before it as base, a left script the item after it; 18 directly followed by 17 has neither, and
// z stays a sibling. Kinds 24 and 26 become a Script node with three fixed slots, and 26 leaves
// the middle one empty.
TEST(QxfReaderTemplate, ScriptRuns) {
  // clang-format off
  const Expected cases[] = {
      {"\\C(x)\\T(16){\\B{\\C(i)}}\\T(17){\\B{\\C(2)}}",
       "  MultiScript left=[] right=[16,17]\n    Box\n      Character \"x\"\n    Box\n      Box\n"
       "        Character \"i\"\n    Box\n    Box\n    Box\n      Box\n        Character \"2\"\n"},
      {"\\T(19){\\B{\\C(k)}}\\C(y)\\T(17){\\B{\\C(2)}}\\C(z)",
       "  MultiScript left=[19] right=[17]\n    Box\n      Character \"y\"\n    Box\n      Box\n"
       "        Character \"k\"\n    Box\n    Box\n    Box\n      Box\n        Character \"2\"\n  Character \"z\"\n"},
      {"\\T(18){\\B{\\C(a)}\\B{\\C(b)}}\\T(17){\\B{\\C(c)}}\\C(z)",
       "  MultiScript left=[18] right=[17]\n    Box\n    Box\n      Box\n        Character \"a\"\n    Box\n"
       "      Box\n        Character \"b\"\n    Box\n    Box\n      Box\n        Character \"c\"\n  Character \"z\"\n"},
      // Pre-scripts at the end of a box keep an empty base.
      {"\\B{\\C(x)\\T(20){\\B{\\C(n)}}}",
       "  Box\n    Character \"x\"\n    MultiScript left=[20] right=[]\n      Box\n      Box\n      Box\n"
       "        Box\n          Character \"n\"\n"},
      {"\\T(19){\\B{}}\\T(20){\\B{}}\\T(6){\\B{}\\B{}\\V(25)}\\T(16){\\B{}}",
       "  MultiScript left=[19,20] right=[16]\n    Box\n      Fraction t=6 shape=-1\n        Box\n          Box\n"
       "        Box\n          Box\n    Box\n      Box\n    Box\n    Box\n    Box\n      Box\n    Box\n      Box\n"
       "    Box\n"},
      // Right scripts with nothing before them keep an empty base, both of
      // them, and after a tab too.
      {"\\T(16){\\B{\\C(a)}}\\T(17){\\B{\\C(b)}}",
       "  MultiScript left=[] right=[16,17]\n    Box\n    Box\n      Box\n        Character \"a\"\n    Box\n"
       "    Box\n    Box\n      Box\n        Character \"b\"\n"},
      {"\\C(x)#\\T(16){\\B{\\C(i)}}",
       "  Character \"x\"\n  MultiScript left=[] right=[16]\n    Box\n    Box\n      Box\n        Character \"i\"\n"
       "    Box\n"},
      {"\\T(24){\\B{\\S(450)}\\B{\\C(n)}\\B{\\C(m)}}\\T(26){\\B{}\\B{\\C(u)}}",
       "  Script t=24\n    Box\n      Box\n        Symbol 450\n    Box\n      Box\n        Character \"n\"\n"
       "    Box\n      Box\n        Character \"m\"\n  Script t=26\n    Box\n      Box\n    Box\n    Box\n      Box\n"
       "        Character \"u\"\n"},
  };
  // clang-format on
  ExpectDumps(std::begin(cases), std::end(cases));

  // A superscript that opens a box keeps an empty base and its characters;
  // nothing is ignored.
  const QxfReadOutcome lone = ReadWith<CMlQxfLtx>(Plain("\\B{\\T(17){\\B{\\C(2)}}\\C(x)}"));
  EXPECT_TRUE(lone.ok);
  // The x after the template is not drawn into the base, since a right script looks only
  // backwards. The 2 sits in the second box of its pair and x follows the node as a sibling.
  EXPECT_EQ(ContentDump(lone),
            "  Box\n    MultiScript left=[] right=[17]\n      Box\n      Box\n      Box\n        Box\n"
            "          Character \"2\"\n    Character \"x\"\n");
  EXPECT_EQ(lone.warnings, "");
}

// A root has two slots, radicand and index, and the index slot exists even when it is empty. Kind
// 11 ignores a second box, so y is dropped. The MathML reader keeps 62, while the reader behind
// the table below stores it as 12. Numbers without a template, such as 51, 64 and -1, add no node
// and do not stop the read, so the z after them still arrives.
TEST(QxfReaderTemplate, RootsAndDispatch) {
  // The search covers a fragment of the whole dump starting at the node name, so the indent before
  // "Root" and the text after the fragment are left unchecked.
  EXPECT_NE(
      ReadWith<CMlQxf>(Plain("\\T(62,0){\\B{\\C(x)}\\B{\\C(3)}\\V(62)}"))
          .dump.find(
              "Root t=62\n    Box\n      Box\n        Character \"x\"\n    Box\n      Box\n        Character \"3\""),
      std::string::npos);
  // The fragment ends with a bare Box: kind 61 has no index in its body, yet the slot is still
  // there.
  EXPECT_NE(ReadWith<CMlQxf>(Plain("\\T(61,0){\\B{\\C(x)}\\V(62)}"))
                .dump.find("Root t=61\n    Box\n      Box\n"
                           "        Character \"x\"\n    Box\n"),
            std::string::npos);
  // clang-format off
  const Expected cases[] = {
      {"\\T(62,0){\\B{\\C(x)}\\B{\\C(3)}\\V(62)}",
       "  Root t=12\n    Box\n      Box\n        Character \"x\"\n    Box\n      Box\n        Character \"3\"\n"},
      {"\\T(11,0){\\B{\\C(x)}\\B{\\C(y)}}", "  Root t=11\n    Box\n      Box\n        Character \"x\"\n    Box\n"},
      {"\\T(58){\\B{\\C(a)}}", "  Slot t=58\n    Box\n      Box\n        Character \"a\"\n"},
      // A number that is no number reads as 0: a fence.
      {"\\T(x){\\B{}\\V(3)\\V(4)}", "  Fence t=0 left=3 right=4\n    Box\n      Box\n"},
      {"\\T(51){\\B{}}\\T(64){\\B{}}\\T(-1){\\B{}}\\C(z)", "  Character \"z\"\n"},
  };
  // clang-format on
  ExpectDumps(std::begin(cases), std::end(cases));
  // Each ignored template adds its own line. The message doesn't contain the kind, so 51 and 63
  // give identical text and only the number of lines shows that both were met.
  const QxfReadOutcome refused = ReadWith<CMlQxfAsciiMath>(Plain("\\T(51){\\B{}}\\T(63){\\B{}\\V(30)}"));
  EXPECT_EQ(refused.warnings,
            "The QXF command is not supported. Ignored. : CMlQxfAsciiMath::ReadTemplate - Unknown Template\n"
            "The QXF command is not supported. Ignored. : CMlQxfAsciiMath::ReadTemplate - Unknown Template\n");
  // The MathML reader treats 63 apart from unknown kinds and gives it a message of its own.
  EXPECT_EQ(ReadWith<CMlQxf>(Plain("\\T(63){\\B{}\\V(30)}")).warnings,
            "The center arrow is not converted : CMlQxf::ReadTemplate\n");

  // The template's own nudge offsets replace the symbol's in every reader.
  const char* nudged = "\\T[3,-2,,5](0,3){\\B{}\\V[,,,,,,,2](3)\\V[1,1,,,,,,2](4)}";
  // The last \V supplies offsets 1,1 and face 2, then the template's 3,-2 replaces the offsets.
  // The template's fourth item, 5, doesn't appear in the result, because only its offsets are
  // taken over.
  EXPECT_EQ(FirstLine(ReadWith<CMlQxfLtx>(Plain(nudged))), "  Fence t=0 left=3 right=4 {nudge=3,-2 face=2}");
  EXPECT_EQ(FirstLine(ReadWith<CMlQxf>(Plain(nudged))), "  Fence t=0 left=3 right=4 {nudge=3,-2 face=2}");
  // Template offsets of 0,0 replace nothing, so the 1,1 of the second \V survives.
  EXPECT_EQ(FirstLine(ReadWith<CMlQxfLtx>(Plain("\\T[0,0](0,3){\\B{}\\V(3)\\V[1,1](4)}"))),
            "  Fence t=0 left=3 right=4 {nudge=1,1 face=0}");
  // A body ending in a box gives only the template's nudge offsets.
  EXPECT_EQ(FirstLine(ReadWith<CMlQxfLtx>(Plain("\\T[2](52){\\B{}\\B{}}"))), "  Fraction t=52 shape=-1 {nudge=2,0}");
  // The list [2] holds one offset and the missing second one counts as 0. The shape is 0 here and
  // -1 in the LaTeX reader, as in the bar shape test.
  EXPECT_EQ(FirstLine(ReadWith<CMlQxf>(Plain("\\T[2](52){\\B{}\\B{}}"))), "  Fraction t=52 shape=0 {nudge=2,0}");
}

// A side the fence lacks is -1: kind 1 has only a left shape, kind 2 only a right one. For \V(3,9)
// only the 3 counts, and \L(x) is accepted as the second symbol with x read as 0, though a Mid
// refuses \L. Placement 4 gives a Through node instead of an Accent. In \M each item of the body
// is a line, so the # between two boxes makes an empty one and the count is 3.
TEST(QxfReaderTemplate, FencesAccentsSpacesAndLines) {
  // clang-format off
  const Expected cases[] = {
      {"\\T(1,0){\\B{\\C(a)}\\V(3)}", "  Fence t=1 left=3 right=-1\n    Box\n      Box\n        Character \"a\"\n"},
      {"\\T(2,0){\\B{}\\V(4)}", "  Fence t=2 left=-1 right=4\n    Box\n      Box\n"},
      {"\\T(0,0){\\B{}\\V(3,9)\\L(x)}", "  Fence t=0 left=3 right=0\n    Box\n      Box\n"},
      {"\\T(5,0){\\B{\\C(x)}\\B{\\C(y)}\\V(22)}",
       "  Mid shape=22\n    Box\n      Box\n        Character \"x\"\n    Box\n      Box\n        Character \"y\"\n"},
      // The accent marks the first character; the rest of its braces follows it.
      {"\\A(2,8){\\C(x)\\C(y)}",
       "  Accent t=-1 placement=2 code=8\n    Box\n      Character \"x\"\n  Character \"y\"\n"},
      {"\\A(4,0){\\C(x)}\\A(4,18){\\C(y)}\\A(-1,8){\\C(z)}",
       "  Through strike=21 accent=0\n    Box\n      Character \"x\"\n  Through strike=37 accent=18\n    Box\n"
       "      Character \"y\"\n  Accent t=-1 placement=-1 code=8\n    Box\n      Character \"z\"\n"},
      {"\\A[,,,,,,,2](2,8){\\A(3,1){\\C(x)}}",
       "  Accent t=-1 placement=2 code=8 {face=2}\n    Box\n      Accent t=-1 placement=3 code=1\n        Box\n"
       "          Character \"x\"\n"},
      // A strut before an accent waits for the next leaf outside it.
      {"\\MS\\A(2,8){\\C(x)}\\C(y)",
       "  Accent t=-1 placement=2 code=8\n    Box\n      Character \"x\"\n  Character \"y\" strut=1\n"},
      {"\\SP(2)\\SP(27)\\SP(30)\\SP(3,5)", "  Space 2\n  Space 27\n  Space 30\n  Space 3\n"},
      {"\\M(1,0){\\B{\\C(a)}#\\B{\\C(b)}}",
       "  MultiLine h=1 v=0 lines=3\n    Box\n      Box\n        Character \"a\"\n    Box\n    Box\n      Box\n"
       "        Character \"b\"\n"},
      {"\\M(1,0){}", "  MultiLine h=1 v=0 lines=0\n"},
  };
  // clang-format on
  ExpectDumps(std::begin(cases), std::end(cases));

  CMlQxfMathSpeech reader(st_export_param_mathspeech{});
  ASSERT_TRUE(
      reader.ReadQxf(Plain("\\SP(2)\\SP(27)\\SP(30)&\\M(0,1){\\B{\\C(a)}\\B{\\T(6){\\B{&\\C(1)}\\B{}\\V(25)}}}"
                           "\\M(0,1){\\B{\\C(b)}}")));
  // Children 0 to 2 are the spaces, 3 is the alignment mark, and 4 and 5 are the two multi-line
  // boxes. Anything inserted into the text above shifts these indexes.
  const CMlTopEquation* root = reader.GetTopEquation();
  EXPECT_EQ(static_cast<CMlSpace*>(root->GetChild(0))->m_strWidth, "0.17em");
  // A width isn't always a length with a unit: space 27 gives one blank and space 30 an empty
  // string, so code using the field must cope with both.
  EXPECT_EQ(static_cast<CMlSpace*>(root->GetChild(1))->m_strWidth, " ");
  EXPECT_EQ(static_cast<CMlSpace*>(root->GetChild(2))->m_strWidth, "");
  EXPECT_FALSE(root->m_bHasAlignMark);  // a mark in the root's own content flags nothing
  // The mark sits in the first box of a kind 6 fraction, the denominator, inside the second line,
  // so the flag has to come from the whole subtree and not just from the line's direct content.
  EXPECT_TRUE(static_cast<CMlMultiLine*>(root->GetChild(4))->m_bHasAlignMark);  // deep in a line
  // The flag belongs to one box: the mark found in the previous multi-line box doesn't carry over.
  EXPECT_FALSE(static_cast<CMlMultiLine*>(root->GetChild(5))->m_bHasAlignMark);
}

// The dump column shows when a node joins the tree. Fractions, roots, fences and mids with a bad
// body leave nothing, so their parts are checked first. A Script node is already attached with its
// three empty slots when the count is found short. For \C(x) with an incomplete 15 even x is
// missing from the dump. \T without parameters fails in ReadContent, before the template dispatch
// is reached.
TEST(QxfReaderTemplate, MalformedConstructs) {
  // clang-format off
  const TemplateReadFailure cases[] = {
      {"\\T(6){\\B{}}", "CMlQxfLtx::ReadFraction", ""},
      {"\\T(13){\\B{}}", "CMlQxfLtx::ReadFraction", ""},
      {"\\T(12,0){\\B{}}", "CMlQxfLtx::ReadRoot", ""},
      {"\\T(0,0){\\B{}\\V(3)}", "CMlQxfLtx::ReadFence", ""},
      {"\\T(1,0){\\B{}\\V()}", "CMlQxfLtx::ReadFence", ""},
      {"\\T(5,0){\\B{}\\B{}\\L(3,1)}", "CMlQxfLtx::ReadMid", ""},
      {"\\T(5,0){\\B{}\\B{}}", "CMlQxfLtx::ReadMid", ""},
      {"\\T(59){}", "CMlQxfLtx::ReadSlot", ""},
      {"\\T{\\B{}}", "CMlQxfLtx::ReadContent", ""},
      {"\\T(47,1,1,0){\\R(0,0){\\B{}}}", "CMlQxfLtx::ReadTemplate", ""},
      // Slots the body does not hold are never read.
      {"\\T(21){}", "CMlQxfLtx::ReadScript", "  Script t=21\n    Box\n    Box\n    Box\n"},
      {"\\T(24){\\B{}\\B{}}", "CMlQxfLtx::ReadScript", "  Script t=24\n    Box\n    Box\n    Box\n"},
      {"\\C(x)\\T(15){\\B{}}", "CMlQxfLtx::ReadMultiScript", ""},
      {"\\T(18){\\B{}}\\C(x)", "CMlQxfLtx::ReadMultiScript", ""},
      {"\\A(2,8){}", "CMlQxfLtx::ReadAccent", ""},
      // A slot that fails leaves what was read; the later slots stay empty.
      {"\\T(6){\\B{\\C()}\\B{\\C(n)}\\V(25)}", "CMlQxfLtx::ReadCharacter",
       "  Fraction t=6 shape=-1\n    Box\n    Box\n      Box\n"},
      {"\\M(1,0){\\B{\\C(a)}\\B{\\C()}\\B{\\C(c)}}", "CMlQxfLtx::ReadCharacter",
       "  MultiLine h=1 v=0 lines=3\n    Box\n      Box\n        Character \"a\"\n    Box\n      Box\n    Box\n"},
  };
  // clang-format on
  ExpectFailures<CMlQxfLtx>(std::begin(cases), std::end(cases));

  // The same matrix text is refused by all three readers, but each adds a different tag to the
  // function name, so the names can't be compared across readers by swapping the class alone.
  const TemplateReadFailure mathml[] = {
      {"\\T(47,1,1,0){\\R(0,0){\\B{}}}", "CMlQxf::ReadTemplate - Matrix size", ""},
  };
  ExpectFailures<CMlQxf>(std::begin(mathml), std::end(mathml));
  const TemplateReadFailure speech[] = {
      {"\\T(47,1,1,0){\\R(0,0){\\B{}}}", "CMlQxfMathSpeech::ReadTemplate MATRIX", ""},
  };
  ExpectFailures<CMlQxfMathSpeech>(std::begin(speech), std::end(speech));

  // Reached directly, an empty parameter list names the dispatch itself.
  std::string a, b, c;
  CMlQxf mathmlReader(st_export_param{}, a, b, c);
  CMlTopEquation root;
  // The call skips ReadContent, which would refuse the empty parameter list first, so the dispatch
  // has to make its own check. It needs a parent node, and a root made on the spot serves both
  // readers.
  EXPECT_FALSE(mathmlReader.ReadTemplate("", "", "\\B{}", &root));
  // The error record is a singleton shared by all readers, so the name must be read before the
  // speech reader's call below overwrites it.
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetFunctionName(), "CMlQxf::ReadTemplate - Parameter size");
  CMlQxfMathSpeech speechReader(st_export_param_mathspeech{});
  EXPECT_FALSE(speechReader.ReadTemplate("", "", "\\B{}", &root));
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetFunctionName(), "CMlQxfMathSpeech::ReadTemplate1");
}

// Every kind of this family as the editor writes it (its own parameter
// rules: alignment words, script alignments, operator slots) reads cleanly.
TEST(QxfReaderTemplate, EditorWrittenKindsReadCleanly) {
  // One outer box holds every template, so a single failure fails the whole text. Extra parameters
  // appear as in \T(16,5,-20), and the first slot of kind 27 is an \M instead of a \B. Right
  // scripts follow a leaf and left scripts precede one, which gives each a real base. Kind 63 is
  // left out because it produces a warning.
  const std::string content =
      "\\B{\\T(0,3){\\B{\\C(a)}\\V(3)\\V(4)}\\T(1,0,2){\\B{\\C(b)}\\V(7)}\\T(2,0){\\B{\\C(c)}\\V(8)}"
      "\\T(5,0){\\B{\\C(x)}\\B{\\C(y)}\\V(22)}"
      "\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(25)}\\T(7,1){\\B{\\C(2)}\\B{\\C(1)}\\V(25)}\\T(8){\\B{\\C(1)}\\B{\\C(2)}\\V(21)"
      "}"
      "\\T(9){\\B{\\C(1)}\\B{\\C(2)}\\V(21)}\\T(10){\\B{\\C(1)}\\B{\\C(2)}\\V(21)}"
      "\\T(11,0){\\B{\\C(x)}\\V(0)}\\T(12,0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}\\T(13){\\B{\\C(q)}\\V(32)}"
      "\\T(14){\\B{\\C(q)}\\B{\\C(r)}\\V(32)}\\T(52){\\B{\\C(=)}\\B{\\C(def)}}\\T(54){\\B{\\C(q)}\\V(35)}"
      "\\T(55){\\B{\\C(q)}\\B{\\C(r)}\\V(35)}\\T(60){\\B{\\C(q)}\\V(55)}\\T(61,0){\\B{\\C(x)}\\V(62)}"
      "\\T(62,0){\\B{\\C(x)}\\B{\\C(3)}\\V(62)}"
      "\\C(x)\\T(15){\\B{\\C(i)}\\B{\\C(2)}}\\S(61)\\T(16,5,-20){\\B{\\C(i)}}\\C(y)\\T(17,2){\\B{\\C(2)}}"
      "\\T(18){\\B{\\C(a)}\\B{\\C(b)}}\\C(z)\\T(19){\\B{\\C(k)}}\\C(u)\\T(20){\\B{\\C(k)}}\\C(v)"
      "\\T(21){\\B{\\C(lim)}\\B{\\C(n)}\\B{\\C(m)}}\\T(22){\\B{\\C(x)}\\B{\\C(n)}}\\T(23){\\B{\\C(x)}\\B{\\C(m)}}"
      "\\T(24){\\B{\\S(450)}\\B{\\C(n)}\\B{\\C(m)}}\\T(25){\\B{\\S(450)}\\B{\\C(n)}}\\T(26){\\B{\\S(450)}\\B{\\C(m)}}"
      "\\T(27){\\M(1,1){\\B{\\S(450)}}\\B{\\C(n)}\\B{\\C(m)}}\\T(28){\\B{\\S(450)}\\B{\\C(n)}}"
      "\\T(29){\\B{\\S(450)}\\B{\\C(m)}}\\T(58){\\B{\\C(s)}}\\T(59){\\B{\\S(450)}}"
      "\\A(2,8){\\C(v)}\\A(4,0){\\A(2,1){\\C(w)}}\\SP(2)\\MSH(3)\\C(t)"
      "\\M(1,1){\\B{\\C(a)&\\C(=b)}\\B{&\\C(=c)}}}";
  // The readings run one after another in list order, and each outcome holds its own result, so
  // the loop doesn't depend on the shared error record. The Windows creator in the third one
  // covers the other slot order of kind 52.
  for (const QxfReadOutcome& outcome :
       {ReadWith<CMlQxf>(QxfText(content)), ReadWith<CMlQxfLtx>(QxfText(content)),
        ReadWith<CMlQxfAsciiMath>(QxfText(content, kWinCreator)), ReadWith<CMlQxfMathSpeech>(QxfText(content))}) {
    EXPECT_TRUE(outcome.ok) << outcome.function;
    // Success alone proves too little, since an unknown template is skipped with a warning and the
    // read still returns true.
    EXPECT_EQ(outcome.warnings, "");
  }
}
