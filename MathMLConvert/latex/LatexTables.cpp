// The LaTeX reader's constant tables. Row order matters wherever one name
// begins another: the first row that stands at the position wins.
#include <cstring>

#include "foundation/AsciiClasses.h"
#include "MathMLConvert/latex/LatexTokens.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlAttribute.h"
#include "model/layout/LayoutTables.h"

// Holds the fixed rows by which LaTeX commands are recognised, with small look-ups over some of
// them. The tokenizer indexes the size, liner and enclose tables once as the program starts;
// GetCommand then tries symbols, sizes, liners and enclosures in that order, and the row found
// tells it what to read next and which kind the token gets. That index is built in another source
// file, so the rows must stay constant-initialised: one needing a run-time constructor might not
// exist yet. In the first table "$$" has to precede "$", which also stands wherever "$$" does.
const std::array<st_latexmathcommand, 8> _stLatexMathCommand = {{
    {"$$", "$$", 0},
    {"\\[", "\\]", 1},
    {"\\begin{displaymath}", "\\end{displaymath}", 1},
    {"\\begin{equation}", "\\end{equation}", 1},
    {"$", "$", 2},
    {"\\(", "\\)", 2},
    {"\\begin(math)", "\\end(math)", 2},
    {"<math>", "</math>", 3},
}};

// Each row gives the name, the count of bracketed options, the count of arguments and the token
// kind. GetCommand reads a dimension right after the name, before those options, and stores it as
// options[0] and options[1]. So "\raise 3pt{x}" gives "3", "pt" and the argument "{x}", while the
// bracketed options of "\raisebox" begin at options[2]. A missing number makes the whole read
// fail.
const std::array<st_latexsizecommand, 8> _stLatexSizeCommand = {{
    {"\\kern", 0, 0, kLatexKern},
    {"\\hskip", 0, 0, kLatexKern},
    {"\\mkern", 0, 0, kLatexKern},
    {"\\hhox to", 0, 1, kLatexHBoxTo},
    {"\\raisebox", 2, 1, kLatexRaiseBox},
    {"\\raise", 0, 1, kLatexRaise},
    {"\\lower", 0, 1, kLatexLower},
    {"\\fboxsep", 0, 0, kLatexFBoxSep},
}};

// The columns are those of the size table, but no dimension is read: "\sqrt[3]{x}" gives the
// option "3" and the argument "{x}", and an absent or empty option adds no entry. A name that is
// also a symbol is taken as the command first and falls back to the symbol when its arguments
// cannot be read. Rows of kind kLatexOver make GetArrayOfCommands split the whole text around
// them, so "a \over b" becomes one token with two arguments. Change the array size along with the
// rows, since a surplus slot would be indexed as a row too.
const std::array<st_latexlinercommand, 149> _stLatexLinerCommand = {{
    {"\\frac", 0, 2, kLatexFraction},
    {"\\fbox", 0, 1, kLatexFBox},
    {"\\boxed", 0, 1, kLatexFBox},
    {"\\sqrt", 1, 1, kLatexSqrt},
    {"\\cbrt", 0, 1, kLatexCubeRoot},
    {"\\qdrt", 0, 1, kLatexFourthRoot},
    {"\\overline", 0, 1, kLatexUnderOver},
    {"\\underline", 0, 1, kLatexUnderOver},
    {"\\overbrace", 0, 1, kLatexUnderOver},
    {"\\underbrace", 0, 1, kLatexUnderOver},
    {"\\overbracket", 0, 1, kLatexUnderOver},
    {"\\underbracket", 0, 1, kLatexUnderOver},
    {"\\overparen", 0, 1, kLatexUnderOver},
    {"\\underparen", 0, 1, kLatexUnderOver},
    {"\\widetilde", 0, 1, kLatexUnderOver},
    {"\\widehat", 0, 1, kLatexUnderOver},
    {"\\overrightarrow", 0, 1, kLatexUnderOverArrow},
    {"\\overleftarrow", 0, 1, kLatexUnderOverArrow},
    {"\\bar", 0, 1, kLatexAccent},
    {"\\vec", 0, 1, kLatexAccent},
    {"\\tilde", 0, 1, kLatexAccent},
    {"\\dot", 0, 1, kLatexAccent},
    {"\\ddot", 0, 1, kLatexAccent},
    {"\\dddot", 0, 1, kLatexAccent},
    {"\\check", 0, 1, kLatexAccent},
    {"\\hat", 0, 1, kLatexAccent},
    {"\\breve", 0, 1, kLatexAccent},
    {"\\acute", 0, 1, kLatexAccent},
    {"\\grave", 0, 1, kLatexAccent},
    {"\\limits^", 0, 1, kLatexSuperscript},
    {"\\nolimits^", 0, 1, kLatexSuperscript},
    {"\\limits_", 0, 1, kLatexSubscript},
    {"\\nolimits_", 0, 1, kLatexSubscript},
    {"^", 0, 1, kLatexSuperscript},
    {"_", 0, 1, kLatexSubscript},
    {"\\atop", 0, 0, kLatexOver},
    {"\\oalign", 0, 1, kLatexOAlign},
    {"\\stackrel", 0, 2, kLatexStackrel},
    {"\\arccos", 0, 0, kLatexFunctionName},
    {"\\arcsin", 0, 0, kLatexFunctionName},
    {"\\arctan", 0, 0, kLatexFunctionName},
    {"\\arg", 0, 0, kLatexFunctionName},
    {"\\cosh", 0, 0, kLatexFunctionName},
    {"\\cos", 0, 0, kLatexFunctionName},
    {"\\coth", 0, 0, kLatexFunctionName},
    {"\\cot", 0, 0, kLatexFunctionName},
    {"\\csc", 0, 0, kLatexFunctionName},
    {"\\deg", 0, 0, kLatexFunctionName},
    {"\\det", 0, 0, kLatexFunctionName},
    {"\\dim", 0, 0, kLatexFunctionName},
    {"\\exp", 0, 0, kLatexFunctionName},
    {"\\gcd", 0, 0, kLatexFunctionName},
    {"\\hom", 0, 0, kLatexFunctionName},
    {"\\inf", 0, 0, kLatexFunctionName},
    {"\\ker", 0, 0, kLatexFunctionName},
    {"\\lg", 0, 0, kLatexFunctionName},
    {"\\liminf", 0, 0, kLatexFunctionName},
    {"\\limsup", 0, 0, kLatexFunctionName},
    {"\\lim", 0, 0, kLatexFunctionName},
    {"\\ln", 0, 0, kLatexFunctionName},
    {"\\log", 0, 0, kLatexFunctionName},
    {"\\max", 0, 0, kLatexFunctionName},
    {"\\min", 0, 0, kLatexFunctionName},
    {"\\Pr", 0, 0, kLatexFunctionName},
    {"\\sec", 0, 0, kLatexFunctionName},
    {"\\sinh", 0, 0, kLatexFunctionName},
    {"\\sin", 0, 0, kLatexFunctionName},
    {"\\sup", 0, 0, kLatexFunctionName},
    {"\\tanh", 0, 0, kLatexFunctionName},
    {"\\tan", 0, 0, kLatexFunctionName},
    // The starred form first: the plain name also stands before its "*".
    {"\\operatorname*", 0, 1, kLatexOperatorName},
    {"\\operatorname", 0, 1, kLatexOperatorName},
    {"\\bmod", 0, 0, kLatexModulo},
    {"\\pmod", 0, 1, kLatexModulo},
    {"\\!", 0, 0, kLatexNegativeSpace},
    {"\\ ", 0, 0, kLatexSpace},
    {"\\,", 0, 0, kLatexSpace},
    {"\\:", 0, 0, kLatexSpace},
    {"\\>", 0, 0, kLatexSpace},
    {"\\;", 0, 0, kLatexSpace},
    {"~", 0, 0, kLatexSpace},
    {"\\thinspace", 0, 0, kLatexSpace},
    {"\\medspace", 0, 0, kLatexSpace},
    {"\\thickspace", 0, 0, kLatexSpace},
    {"\\quad", 0, 0, kLatexSpace},
    {"\\qquad", 0, 0, kLatexSpace},
    {"\\negthinspace", 0, 0, kLatexSpace},
    {"\\negmedspace", 0, 0, kLatexSpace},
    {"\\negthickspace", 0, 0, kLatexSpace},
    {"\\hspace*", 0, 1, kLatexHSpace},
    {"\\hspace", 0, 1, kLatexHSpace},
    {"\\boldsymbol", 0, 1, kLatexFontFace},
    {"\\bold", 0, 1, kLatexFontFace},
    {"\\mbox", 0, 1, kLatexMBox},
    {"\\mathbf", 0, 1, kLatexFontFace},
    {"\\mathit", 0, 1, kLatexFontFace},
    {"\\mathrm", 0, 1, kLatexFontFace},
    {"\\mathtt", 0, 1, kLatexFontFace},
    {"\\mathsf", 0, 1, kLatexFontFace},
    {"\\mathcal", 0, 1, kLatexFontFace},
    {"\\mathbb", 0, 1, kLatexFontFace},
    {"\\mathfrak", 0, 1, kLatexFontFace},
    {"\\textbf", 0, 1, kLatexFontFace},
    {"\\textit", 0, 1, kLatexFontFace},
    {"\\textrm", 0, 1, kLatexFontFace},
    {"\\emph", 0, 1, kLatexFontFace},
    {"\\textup", 0, 1, kLatexFontFace},
    {"\\textmd", 0, 1, kLatexFontFace},
    {"\\textnormal", 0, 1, kLatexFontFace},
    {"\\textsf", 0, 1, kLatexFontFace},
    {"\\texttt", 0, 1, kLatexFontFace},
    {"\\textsl", 0, 1, kLatexFontFace},
    {"\\textsc", 0, 1, kLatexFontFace},
    {"\\color", 1, 2, kLatexColor},
    {"\\phantom", 0, 1, kLatexPhantom},
    {"\\hphantom", 0, 1, kLatexPhantom},
    {"\\vphantom", 0, 1, kLatexPhantom},
    {"\\mathopen", 0, 0, kLatexMathClass},
    {"\\mathop", 0, 0, kLatexMathClass},
    {"\\mathord", 0, 0, kLatexMathClass},
    {"\\mathbin", 0, 0, kLatexMathClass},
    {"\\mathrel", 0, 0, kLatexMathClass},
    {"\\mathclose", 0, 0, kLatexMathClass},
    {"\\mathpunct", 0, 0, kLatexMathClass},
    {"\\crcr", 0, 0, kLatexCrCr},
    {"\\ooalign", 0, 1, kLatexOoalign},
    {"\\hbox", 0, 1, kLatexHBox},
    {"\\rlap", 0, 1, kLatexRlap},
    {"\\makebox", 2, 1, kLatexMakeBox},
    {"\\smash", 0, 1, kLatexSmash},
    {"\\rule", 0, 2, kLatexRule},
    {"\\label", 0, 1, kLatexLabel},
    {"\\displaystyle", 0, 1, kLatexDisplayStyle},
    {"\\overleftrightarrow", 0, 1, kLatexUnderOverArrow},
    {"\\overrightharpoon", 0, 1, kLatexUnderOverArrow},
    {"\\overleftharpoon", 0, 1, kLatexUnderOverArrow},
    {"\\underrightarrow", 0, 1, kLatexUnderOverArrow},
    {"\\underleftarrow", 0, 1, kLatexUnderOverArrow},
    {"\\underleftrightarrow", 0, 1, kLatexUnderOverArrow},
    {"\\text", 0, 1, kLatexTextMode},
    {"\\cfrac", 0, 2, kLatexFraction},
    {"\\dfrac", 0, 2, kLatexFraction},
    {"\\tfrac", 0, 2, kLatexFraction},
    {"\\xlongleftarrow", 1, 1, kLatexLongArrow},
    {"\\xlongrightarrow", 1, 1, kLatexLongArrow},
    {"\\xlongleftrightarrow", 1, 1, kLatexLongArrow},
    {"\\overset", 0, 2, kLatexUnderOverSet},
    {"\\underset", 0, 2, kLatexUnderOverSet},
    {"\\over", 0, 0, kLatexOver},
}};

// GetInsideEnclose takes the text between opening and closing and counts nested openings of the
// same row, so an inner "\left" uses up its own "\right". Fence rows also read a delimiter after
// each of the two names, and "\buildrel" reads one more element after "\over". An environment
// without a row here, such as "\begin{split}", becomes a general kLatexEnvironment token, so
// adding a row changes the kind its readers see.
const std::array<st_latexenclosecommand, 21> _stLatexEncloseCommand = {{
    {"\\left", "\\right", kLatexFencePair},
    {"\\bigl", "\\bigr", kLatexFencePair},
    {"\\Bigl", "\\Bigr", kLatexFencePair},
    {"\\biggl", "\\biggr", kLatexFencePair},
    {"\\Biggl", "\\Biggr", kLatexFencePair},
    {"\\begin{array}", "\\end{array}", kLatexArray},
    {"\\begin{verbatim*}", "\\end{verbatim*}", kLatexVerbatim},
    {"\\begin{verbatim}", "\\end{verbatim}", kLatexVerbatim},
    {"\\verb*|", "|", kLatexVerbatim},
    {"\\verb|", "|", kLatexVerbatim},
    {"\\buildrel", "\\over", kLatexBuildrel},
    {"\\begin{gathered}", "\\end{gathered}", kLatexGathered},
    {"\\begin{aligned}", "\\end{aligned}", kLatexGathered},
    {"\\begin{align}", "\\end{align}", kLatexAlignEnv},
    {"\\begin{cases}", "\\end{cases}", kLatexMatrixEnv},
    {"\\begin{pmatrix}", "\\end{pmatrix}", kLatexMatrixEnv},
    {"\\begin{bmatrix}", "\\end{bmatrix}", kLatexMatrixEnv},
    {"\\begin{Bmatrix}", "\\end{Bmatrix}", kLatexMatrixEnv},
    {"\\begin{vmatrix}", "\\end{vmatrix}", kLatexMatrixEnv},
    {"\\begin{Vmatrix}", "\\end{Vmatrix}", kLatexMatrixEnv},
    {"\\begin{matrix}", "\\end{matrix}", kLatexMatrixEnv},
}};

// Red is in the high byte and blue in the low one, the reverse of a Windows COLORREF: read as a
// COLORREF, maroon's 0x800000 would come out as navy.
const std::array<st_latexcolor, 16> _astLatexColor = {{
    {0x00FFFF, "aqua"},
    {0x000000, "black"},
    {0x0000FF, "blue"},
    {0xFF00FF, "fuchsia"},
    {0x808080, "gray"},
    {0x008000, "green"},
    {0x00FF00, "lime"},
    {0x800000, "maroon"},
    {0x000080, "navy"},
    {0x808000, "olive"},
    {0x800080, "purple"},
    {0xFF0000, "red"},
    {0xC0C0C0, "silver"},
    {0x008080, "teal"},
    {0xFFFFFF, "white"},
    {0xFFFF00, "yellow"},
}};

// Read in both directions, so names and classes should pair one to one; for a repeated class the
// first row's command would be returned. A command added here also needs a kLatexMathClass row in
// the liner table to be cut as such a token.
const std::array<st_latexmathclass, 7> kLatexMathClasses = {{
    {"\\mathord", vorne::layout::kSpacingOrdinary},
    {"\\mathop", vorne::layout::kSpacingOperatorLeft},
    {"\\mathbin", vorne::layout::kSpacingBinary},
    {"\\mathrel", vorne::layout::kSpacingRelation},
    {"\\mathopen", vorne::layout::kSpacingOpening},
    {"\\mathclose", vorne::layout::kSpacingClosing},
    {"\\mathpunct", vorne::layout::kSpacingPunctuation},
}};

// Compares the whole name, backslash included, so "\mathopen" is not taken for "\mathop" and row
// order has no effect.
int LatexMathClassOf(const std::string& name) {
  for (const st_latexmathclass& row : kLatexMathClasses)
    if (name == row.name) return row.spacingClass;
  return kMlSpacingClassUnset;
}

const char* LatexMathClassCommand(int spacingClass) {
  for (const st_latexmathclass& row : kLatexMathClasses)
    if (spacingClass == row.spacingClass) return row.name;
  // Callers must test for null before making a std::string of the result.
  return nullptr;
}

// As LaTeX sets them: the alignments pair a flush-right column with a
// flush-left one, so that what follows each "&" (a relation) lines up;
// eqnarray centres its middle column, the relation; the gatherings centre
// their lines.
const std::array<st_latexlinescolumns, 17> kLatexLinesColumns = {{
    {"\\begin{align}", "rl"},
    {"\\begin{align*}", "rl"},
    {"\\begin{aligned}", "rl"},
    {"\\begin{alignat}", "rl"},
    {"\\begin{alignat*}", "rl"},
    {"\\begin{alignedat}", "rl"},
    {"\\begin{split}", "rl"},
    {"\\begin{flalign}", "rl"},
    {"\\begin{flalign*}", "rl"},
    {"\\begin{eqnarray}", "rcl"},
    {"\\begin{eqnarray*}", "rcl"},
    {"\\begin{gather}", "c"},
    {"\\begin{gather*}", "c"},
    {"\\begin{gathered}", "c"},
    {"\\begin{multline}", "c"},
    {"\\begin{multline*}", "c"},
    {"\\begin{equation*}", "c"},
}};

// The key is the opening as written, braces and star included, which is the form an environment
// token keeps as its name. The returned view refers to static data and stays valid after the call.
std::string_view LatexLinesColumns(std::string_view opening) {
  for (const st_latexlinescolumns& row : kLatexLinesColumns)
    if (row.opening == opening) return row.columns;
  // No row has empty columns, so an empty result can only mean that the opening is not listed.
  return {};
}

// GetSizeParameter compares exactly two characters with each entry, so a unit of another length
// would never match. The list serves unbraced sizes, where the unit must follow the number
// directly; a braced size takes whatever stands before the closing brace.
const std::array<const char*, 8> kLatexDimensionUnits = {"em", "ex", "pt", "in", "mm", "cm", "pc", "mu"};


// Tells whether the name stands at the position as a whole command: "\bigr" stands in "\bigr)" but
// not in "\bigrx". The searches for closing names rely on this.
bool LatexNameAt(const std::string& text, std::size_t position, const char* name) {
  const std::size_t length = std::strlen(name);
  // The bound is tested first because compare throws for a position past the end. A position equal
  // to the size is allowed, and a remainder shorter than the name simply compares unequal.
  if (position > text.size() || text.compare(position, length, name) != 0) return false;
  const std::size_t after = position + length;
  // Only a name ending in a letter can run on into a longer one, so "\end{array}" or "^" stands
  // whatever follows, and a digit ends a name, as in "\frac12". The length test keeps an empty
  // name from indexing before its start; such a name stands at every position up to the end.
  return !(length > 0 && vorne::IsAsciiLetter(name[length - 1]) && after < text.size() &&
           vorne::IsAsciiLetter(text[after]));
}

// Uses the id the tokenizer stored when it found the symbol's row, and searches by name only for
// tokens without one. The result is not kept, so each call on such a token searches again.
int st_latexconvertcommand::SymbolId() const {
  // A stored id wins over the name, so code that renames a token must reset its id too.
  return symbolId != kLatexSymbolIdUnread ? symbolId : CMlEntities::GetSymbolIdByLatex(name);
}
