// LaTeX export of the shared operations, character runs, rows, symbols,
// Unicode characters, spaces, slots, phantoms, alignment marks and comments.
#include <gtest/gtest.h>

#include "MathMLConvert/tables/SymbolIds.h"
#include "MathMLConvert/tests/LatexExportTestSupport.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlBox.h"
#include "MathMLConvert/tree/CMlComment.h"
#include "MathMLConvert/tree/CMlPhantom.h"
#include "MathMLConvert/tree/CMlSlot.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlUnicode.h"

using namespace latex_export_test;
using namespace vorne::latex;

namespace {

// Builds small equation trees by hand, writes them with WriteNode under chosen options and
// compares the LaTeX, the warnings and the error with literals. The helpers Text, Symbol and Row
// make the nodes, and the tables of cases hold builders instead of finished nodes, so a tree comes
// into being only when its test runs. The tables share the one test body of LatexLeaf. The last
// test needs no tree and calls the static helpers of CMlBase directly.
constexpr int kAlpha = 57;
constexpr int kCap = 4;        // \Cap, an AMS symbol
constexpr int kBumpeq = 3;     // \Bumpeq, AMS or MnSymbol
constexpr int kLeadsTo = 247;  // \leadsto, which the wiki renderer lacks
constexpr int kEquals = 187;   // replaceable: the table has no command
// A Unicode code point for CMlUnicode, unlike the constants above, which are ids for Symbol.
// Mixing the two would look up an unrelated symbol.
constexpr int kEuro = 0x20AC;

// Without a format the run has no attribute of its own. An empty lambda is not the same as none:
// it still sets an attribute, one that holds just the defaults below, as the function name cases
// do.
CMlCharacter* Text(const std::string& text, std::function<void(CMlAttribute&)> format = nullptr) {
  auto* node = new CMlCharacter(text, false, 0);
  if (format) {
    CMlAttribute attribute = PresentAttribute();
    // Size 12 and face 0 are the neutral values here: they bring no size or face command into the
    // output at the top level. A case that changes one field therefore tests that field alone.
    attribute.m_dSize = 12;
    attribute.m_iFace = 0;
    // Runs after the defaults so that a case can override them, and before SetAttribute so that
    // the node receives the finished values.
    format(attribute);
    node->SetAttribute(attribute);
  }
  return node;
}

// Works as Text does, but for an id of the symbol table. The id is not checked here, which lets
// the UnknownSymbol case pass 9999 and expect a warning with no LaTeX.
CMlSymbol* Symbol(int id, std::function<void(CMlAttribute&)> format = nullptr) {
  auto* node = new CMlSymbol(id, 0);
  if (format) {
    CMlAttribute attribute = PresentAttribute();
    attribute.m_dSize = 12;
    attribute.m_iFace = 0;
    format(attribute);
    node->SetAttribute(attribute);
  }
  return node;
}

// Children are written in the order given. A row is needed wherever neighbours matter: "x" and "y"
// side by side give "xy", but with the equals symbol between them each part is braced,
// "{x}{=}{y}".
CMlBox* Row(std::initializer_list<CMlBase*> children) {
  auto* box = new CMlBox;
  for (CMlBase* child : children) box->AddChild(child);
  return box;
}

// One fixture serves four tables. The prefix given to each instantiation (Attribute, Character,
// LatexLacks, Leaves) keeps their test names apart.
class LatexLeaf : public ::testing::TestWithParam<NodeCase> {};

// All three results are compared for each case, so a row that lists only its LaTeX also fails on
// an unexpected warning or error. EXPECT rather than ASSERT shows all the differences of one case
// together.
TEST_P(LatexLeaf, WritesItsText) {
  const NodeCase& c = GetParam();
  const Written out = WriteNode(c.build(), c.param);
  EXPECT_EQ(out.latex, c.latex);
  EXPECT_EQ(out.warnings, c.warnings);
  EXPECT_EQ(out.error, c.error);
}

// clang-format off
const NodeCase kAttributeCases[] = {
    {"NoAttributeOfItsOwn", [] { return Text("x"); }, Options(kModeMediaWiki), "x"},
    {"ColourWithColourPackage",
     [] { return Text("x", [](CMlAttribute& a) { a.m_uiColor = 0xFF8000; }); }, Options(kModeLatex, kPackageColor),
     "{\\color[rgb]{1,0.501961,0}{x}}"},
    {"ColourDroppedSilently", [] { return Text("x", [](CMlAttribute& a) { a.m_uiColor = 0xFF8000; }); },
     Options(kModeLatex), "x"},
    {"BoldItalicFullMode", [] { return Text("x", [](CMlAttribute& a) { a.m_iFace = 6; }); }, Options(kModeLatex),
     "\\mbox{\\boldmath $x$}"},
    {"BoldItalicMathOnly", [] { return Text("x", [](CMlAttribute& a) { a.m_iFace = 6; }); },
     Options(kModeMediaWiki), "\\mathit{x}"},
    {"ItalicLetterNeedsNoCommand", [] { return Text("x", [](CMlAttribute& a) { a.m_iFace = kMlFaceItalic; }); },
     Options(kModeLatex), "x"},
    {"ItalicCommand", [] { return Symbol(kAlpha, [](CMlAttribute& a) { a.m_iFace = kMlFaceItalic; }); },
     Options(kModeLatex), "\\mathit{\\alpha}"},
    {"UprightLetter", [] { return Text("d", [](CMlAttribute& a) { a.m_iFace = 0; }); }, Options(kModeLatex),
     "d"},  // the root is upright already: nothing changed
    {"UprightLetterUnderItalic",
     [] {
       // Face 0 is the same setting as in UprightLetter, which writes a plain "d". Here the parent
       // is italic, so upright is a change from the surroundings and the letter gets \mathrm.
       auto* row = Row({Text("d", [](CMlAttribute& a) { a.m_iFace = 0; })});
       CMlAttribute italic = PresentAttribute();
       italic.m_dSize = 12;
       // Set on the row and not on the letter, so that the letter's own face differs from the one
       // it would inherit.
       italic.m_iFace = kMlFaceItalic;
       row->SetAttribute(italic);
       return row;
     },
     // The row's own italic wraps the command its letter got.
     Options(kModeLatex), "\\mathit{\\mathrm{d}}"},
    {"UprightDigitUnderItalic",
     [] {
       // The same arrangement as the letter case, but a digit is already upright in math. The
       // expected text is the bare "2", with neither \mathrm from the digit nor \mathit from the
       // row.
       auto* row = Row({Text("2", [](CMlAttribute& a) { a.m_iFace = 0; })});
       CMlAttribute italic = PresentAttribute();
       italic.m_dSize = 12;
       italic.m_iFace = kMlFaceItalic;
       row->SetAttribute(italic);
       return row;
     },
     Options(kModeLatex), "2"},
    {"DoubleStruckWithAms", [] { return Text("R", [](CMlAttribute& a) { a.m_iStyle = 33; }); },
     Options(kModeLatex, kPackageAms), "\\mathbb{R}"},
    {"DoubleStruckFallbackWithComment", [] { return Text("R", [](CMlAttribute& a) { a.m_iStyle = 33; }); },
     Options(kModeLatex, 0, 1),
     "\\mathrm{R}%For better output:The style is not supported  Please use AMS-Latex,txfonts,pxfonts.\n",
     "For better output : The style is not supported  Please use AMS-Latex,txfonts,pxfonts.\n"},
    {"DoubleStruckFallbackWithoutComment", [] { return Text("R", [](CMlAttribute& a) { a.m_iStyle = 33; }); },
     Options(kModeLatex), "\\mathrm{R}",
     "For better output : The style is not supported  Please use AMS-Latex,txfonts,pxfonts.\n"},
    {"DoubleStruckMathOnly", [] { return Text("R", [](CMlAttribute& a) { a.m_iStyle = 33; }); },
     Options(kModeMediaWiki), "\\mathbb{R}"},
    {"FrakturFallback", [] { return Text("g", [](CMlAttribute& a) { a.m_iStyle = 35; }); },
     Options(kModeAmsLatex, kPackageTxFonts), "\\mathfrak{g}"},
    {"ScriptSansMono",
     [] {
       // Styles 34, 36 and 37 give \mathcal, \mathsf and \mathtt. Each command closes its own
       // argument, so the three stand side by side without further braces.
       return Row({Text("A", [](CMlAttribute& a) { a.m_iStyle = 34; }),
                   Text("B", [](CMlAttribute& a) { a.m_iStyle = 36; }),
                   Text("C", [](CMlAttribute& a) { a.m_iStyle = 37; })});
     },
     Options(kModeLatex), "\\mathcal{A}\\mathsf{B}\\mathtt{C}"},
    {"LoweredFullMode", [] { return Text("x", [](CMlAttribute& a) { a.m_iNudgeY = 110; }); },
     Options(kModeLatex), "\\lower0.5ex\\hbox{$x$}"},
    {"RaisedFullMode", [] { return Text("x", [](CMlAttribute& a) { a.m_iNudgeY = -110; }); },
     Options(kModeLatex), "\\raise0.5ex\\hbox{$x$}"},
    {"OffsetsDroppedMathOnly",
     [] {
       // In the full modes these values would move the letter: 110 / 220 gives \lower0.5ex and 220
       // / 220 gives \kern1.0em. The math-only mode is expected to drop both without a warning.
       return Text("x", [](CMlAttribute& a) {
         a.m_iNudgeY = 110;
         a.m_iNudgeX = 220;
       });
     },
     Options(kModeMathOnly), "x"},
    {"KernedLeft", [] { return Text("x", [](CMlAttribute& a) { a.m_iNudgeX = -110; }); },
     Options(kModeAmsLatex), "\\kern-0.5emx"},
    {"EveryLayerInOrder",
     [] {
       // Fixes the nesting from the inside out: colour, bold, size, vertical shift, then the kern
       // in front. \mbox and \hbox leave math mode, so their contents are put between "$" again.
       // Changing the order of the layers changes this string.
       return Text("x", [](CMlAttribute& a) {
         // The top byte is red and each byte is divided by 255, so 0xFF0000 becomes "1,0,0". In
         // ColourWithColourPackage 0xFF8000 has a green of 128 / 255, written as 0.501961.
         a.m_uiColor = 0xFF0000;
         a.m_iFace = kMlFaceBold;
         // Smaller than the 12 of the defaults, which is what brings in \small.
         a.m_dSize = 10;
         // Positive values move down and become \lower; the RaisedFullMode case has -110 and gets
         // \raise0.5ex, with the sign expressed by the command.
         a.m_iNudgeY = 110;
         a.m_iNudgeX = 220;
       });
     },
     Options(kModeLatex, kPackageColor), "\\kern1.0em\\lower0.5ex\\hbox{$\\mbox{\\small $\\mathbf{{\\color[rgb]{1,0,0}{x}}}$}$}"},
    {"SizeMathOnlyAsStyle", [] { return Text("x", [](CMlAttribute& a) { a.m_dSize = 6; }); },
     Options(kModeMediaWiki), "{\\scriptscriptstyle x}"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Attribute, LatexLeaf, ::testing::ValuesIn(kAttributeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// clang-format off
const NodeCase kCharacterCases[] = {
    {"Underscore", [] { return Text("a_b"); }, Options(kModeLatex), "a\\_b"},
    {"Percent", [] { return Text("50%"); }, Options(kModeLatex), "50\\%"},
    {"Braces", [] { return Text("{x}"); }, Options(kModeLatex), "\\{x\\}"},
    {"DollarHashAmpersand", [] { return Text("$#&"); }, Options(kModeLatex), "\\$\\#\\&"},
    // Backslash, caret and tilde would make commands, scripts and ties.
    {"BackslashCaretTilde", [] { return Text("a\\input{b}^c~"); }, Options(kModeLatex),
     "a\\backslash{}input\\{b\\}\\hat{}c\\sim{}"},
    {"ControlCharacter", [] { return Text("a\x01"); }, Options(kModeLatex), "a?",
     "The Unicode is not supported. Converted to '?' : U+0001\n"},
    {"BlankOfText", [] { return Text("a b"); }, Options(kModeLatex), "a\\mbox{ }b"},
    {"BlankOfTextMathOnly", [] { return Text("a b"); }, Options(kModeMediaWiki), "a\\ b"},
    {"FunctionName",
     [] {
       // A recognised function name is written as its command alone, so the red is expected to
       // vanish even though the colour package is allowed. The backslash of \alpha ends the name
       // \sin, so no space or brace is needed between them.
       return Row({Text("sin", [](CMlAttribute& a) { a.m_uiColor = 0xFF0000; }), Symbol(kAlpha)});
     },
     Options(kModeLatex, kPackageColor), "\\sin\\alpha"},
    {"FunctionNameInItalicIsText",
     [] { return Row({Text("sin", [](CMlAttribute& a) { a.m_iFace = kMlFaceItalic; })}); }, Options(kModeLatex),
     "sin"},
    {"FunctionNameInTextStyleIsText",
     [] { return Row({Text("sin", [](CMlAttribute& a) { a.m_iStyle = EQSTYLE_TEXT; })}); }, Options(kModeLatex),
     "\\mbox{sin}"},
    {"BracedBesideSymbol", [] { return Row({Text("x"), Symbol(kEquals), Text("y")}); }, Options(kModeLatex),
     "{x}{=}{y}"},
    {"BareAmongCharacters", [] { return Row({Text("x"), Text("y")}); }, Options(kModeLatex), "xy"},
    {"BoldNumber", [] { return Text("2.5", [](CMlAttribute& a) { a.m_iFace = kMlFaceBold; }); },
     Options(kModeLatex), "\\mathbf{2.5}"},
    {"BoldRow",
     [] {
       // The letters have no attribute of their own, so only the row contributes a command and one
       // \mathbf encloses both. Bold set on each letter would be a different case.
       auto* row = Row({Text("a"), Text("b")});
       CMlAttribute bold = PresentAttribute();
       bold.m_dSize = 12;
       bold.m_iFace = kMlFaceBold;
       row->SetAttribute(bold);
       return row;
     },
     Options(kModeLatex), "\\mathbf{ab}"},
    {"CommandThenLetter", [] { return Row({Symbol(kAlpha), new CMlUnicode(kEuro, 0), Text("x")}); },
     Options(kModeAmsLatex, kPackageAms | kPackageTextComp), "\\alpha\\text{\\texteuro}{x}"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Character, LatexLeaf, ::testing::ValuesIn(kCharacterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Commands of the symbol table and function names of the editor that LaTeX
// does not define are written as what LaTeX sets for them.
constexpr int kCapitalAlpha = 0;
// Capital rho has the shape of the Latin P, so the expected output is that letter set upright with
// \mathrm.
constexpr int kCapitalRho = 36;
// Expected as "{o}", the Latin letter in braces. It reads back as a letter and not as this symbol.
constexpr int kOmicron = 348;
// Falls back to \psi, a command that LaTeX does define.
constexpr int kVarPsi = 675;
// \textperthousand is a text command of textcomp, so it has to stand inside \mbox when used in
// math.
constexpr int kPerThousand = 573;

// clang-format off
const NodeCase kLatexLacksCases[] = {
    {"CapitalAlpha", [] { return Symbol(kCapitalAlpha); }, Options(kModeLatex), "\\mathrm{A}"},
    {"CapitalRhoLooksLikeP", [] { return Symbol(kCapitalRho); }, Options(kModeAmsLatex, kPackageAms), "\\mathrm{P}"},
    {"Omicron", [] { return Symbol(kOmicron); }, Options(kModeLatex), "{o}"},
    {"VarPsi", [] { return Symbol(kVarPsi); }, Options(kModeMathOnly), "\\psi"},
    {"PerThousand", [] { return Symbol(kPerThousand); }, Options(kModeLatex, kPackageTextComp),
     "\\mbox{\\textperthousand}"},
    {"FunctionNameLatexHas", [] { return Text("arcsin", [](CMlAttribute&) {}); }, Options(kModeLatex), "\\arcsin"},
    {"FunctionNameWithAmsmath", [] { return Text("cov", [](CMlAttribute&) {}); }, Options(kModeLatex, kPackageAms),
     "\\operatorname{cov}"},
    {"FunctionNameWithoutAmsmath", [] { return Text("cov", [](CMlAttribute&) {}); }, Options(kModeLatex),
     "\\mathrm{cov}"},
    {"CosecantWithoutAmsmath", [] { return Text("cosec", [](CMlAttribute&) {}); }, Options(kModeMathOnly),
     "\\mathrm{cosec}"},
    // \Im is the fraktur I, not the letters.
    {"ImaginaryPartIsNotFrakturI", [] { return Text("Im", [](CMlAttribute&) {}); },
     Options(kModeAmsLatex, kPackageAms), "\\operatorname{Im}"},
    // amsmath's \mod takes an argument and sets wide spaces around it.
    {"ModIsAnOperatorName", [] { return Text("mod", [](CMlAttribute&) {}); }, Options(kModeLatex, kPackageAms),
     "\\operatorname{mod}"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(LatexLacks, LatexLeaf, ::testing::ValuesIn(kLatexLacksCases),
                         [](const auto& info) { return std::string(info.param.name); });

// clang-format off
const NodeCase kLeafCases[] = {
    {"AlignWithoutComments", [] { return new CMlAlign; }, Options(kModeLatex), ""},
    {"AlignWithComments", [] { return new CMlAlign; }, Options(kModeLatex, 0, 1),
     "%The Equation was not converted:align\n"},
    {"Comment", [] { return new CMlComment("note"); }, Options(kModeLatex), "%note\n"},
    {"CommentKeepsEveryLineCommented", [] { return new CMlComment("a\nb\r\nc"); }, Options(kModeLatex),
     "%a\n%b\n%c\n"},
    {"Symbol", [] { return Symbol(kAlpha); }, Options(kModeLatex), "\\alpha"},
    {"ReplaceableSymbol", [] { return Symbol(kEquals); }, Options(kModeLatex), "{=}"},
    {"SymbolOfAllowedPackage", [] { return Symbol(kBumpeq); }, Options(kModeLatex, kPackageMnSymbol), "\\Bumpeq"},
    {"SymbolWithoutItsPackage", [] { return Symbol(kCap); }, Options(kModeLatex, 0, 1),
     "%The Symbol was not converted:\u22D2 U+22D2  Please use AMS-Latex.\n",
     "The Symbol was not converted : \u22D2 U+22D2  Please use AMS-Latex.\n"},
    {"SymbolWithoutPackageMathOnly", [] { return Symbol(kCap); }, Options(kModeMathOnly),
     "", "The Symbol was not converted : \u22D2 U+22D2\n"},
    {"WikiLacksSymbol", [] { return Symbol(kLeadsTo); }, Options(kModeMediaWiki), "",
     "The Symbol was not converted : \u21DD U+21DD\n"},
    {"OtherModesHaveIt", [] { return Symbol(kLeadsTo); }, Options(kModeMathOnly, kPackageAms), "\\leadsto"},
    {"UnknownSymbol", [] { return Symbol(9999); }, Options(kModeLatex), "",
     "The Symbol was not converted : an unknown symbol\n"},
    // LaTeX has no command for the degree sign but sets it as a raised circle.
    {"DegreeSign", [] { return Symbol(kSymbolDegree); }, Options(kModeLatex), "{{}^{\\circ}}"},
    {"DegreeSignInTheWiki", [] { return Symbol(kSymbolDegree); }, Options(kModeMediaWiki), "{{}^{\\circ}}"},
    {"UnicodeInAmsLatex", [] { return new CMlUnicode(kEuro, 0); }, Options(kModeAmsLatex, kPackageTextComp),
     "\\text{\\texteuro}"},
    {"UnicodeOutsideAmsLatex", [] { return new CMlUnicode(kEuro, 0); }, Options(kModeLatex, kPackageTextComp),
     "", "The Unicode was not converted : \u20AC U+20AC  Please use AMS-Latex,textcomp.\n"},
    // A character the map does not know is written as itself.
    {"UnicodeUnmappedAsItself", [] { return new CMlUnicode(0x4E00, 0); }, Options(kModeAmsLatex),
     "{\xE4\xB8\x80}", ""},
    {"SpaceFullMode", [] { return new CMlSpace(2); }, Options(kModeLatex), "\\hspace{0.17em}"},
    {"SpaceMathOnly", [] { return new CMlSpace(2); }, Options(kModeMathOnly), "\\,"},
    {"SpaceOutsideTable", [] { return new CMlSpace(99); }, Options(kModeLatex), ""},
    {"FullSlot", [] { return With<CMlSlot>(new CMlSlot(58), [](CMlSlot& s) { AddText(s.m_pContentBox, "x"); }); },
     Options(kModeLatex), "x"},
    {"SymbolSlotIsLarger",
     [] { return With<CMlSlot>(new CMlSlot(59), [](CMlSlot& s) { AddText(s.m_pContentBox, "x"); }); },
     Options(kModeLatex), "\\mbox{\\LARGE $x$}"},
    {"EmptyPhantom", [] { return new CMlPhantom; }, Options(kModeLatex), "\\phantom{}"},
    {"Phantom", [] { return AddText(new CMlPhantom, "ab"); }, Options(kModeLatex), "\\phantom{ab}"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Leaves, LatexLeaf, ::testing::ValuesIn(kLeafCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks helpers that build pieces of the output seen in the tables above. The advice begins with
// two spaces because it is appended straight to a message, as in "U+22D2  Please use AMS-Latex."
TEST(LatexCommonOperations, PackageAdviceAndGrouping) {
  EXPECT_EQ(CMlBase::GetAvailablePackageComment(0), "");
  EXPECT_EQ(CMlBase::GetAvailablePackageComment(0x8), "  Please use mathabx.");
  // The mask is 0x1 + 0x10 + 0x20, and the names come in rising order of the bits: AMS-Latex,
  // txfonts, pxfonts. They are joined by commas without spaces and closed by one full stop.
  EXPECT_EQ(CMlBase::GetAvailablePackageComment(0x31), "  Please use AMS-Latex,txfonts,pxfonts.");
  EXPECT_EQ(CMlBase::GetAvailablePackageComment(0x2), "  Please use .");  // the colour bit names nothing
  // Empty content still gives a pair of braces, so a command that needs an argument does not take
  // the next token instead.
  EXPECT_EQ(CMlBase::PutLatexParenthesis("", kBraces), "{}");
  EXPECT_EQ(CMlBase::PutLatexParenthesis("a", kBrackets), "[a]");
  // A kind that is neither braces nor brackets gives an empty string, and the content "a" is lost
  // with it. Callers have to pass one of the named kinds.
  EXPECT_EQ(CMlBase::PutLatexParenthesis("a", 3), "");
  // The line break inside the text becomes a space, because it would otherwise end the comment and
  // leave "b" as LaTeX. The line end passed in, here "\r\n", is added once after the text.
  // CMlComment solves the same problem differently, by starting each line with its own percent
  // sign.
  EXPECT_EQ(CMlBase::AppendLatexWarningComment("T", "a\nb", "\r\n"), "%T:a b\r\n");
}

}  // namespace
