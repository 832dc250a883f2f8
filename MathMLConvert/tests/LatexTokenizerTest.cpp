#include <gtest/gtest.h>

#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tables/CMlEntities.h"

namespace {

// A token list as one line: kind:name[options](arguments) ...
std::string Describe(const std::vector<st_latexconvertcommand>& tokens) {
  std::string out;
  for (const st_latexconvertcommand& t : tokens) {
    if (!out.empty()) out += " ";
    out += std::to_string(t.kind) + ":" + t.name;
    if (!t.options.empty()) {
      out += "[";
      for (std::size_t i = 0; i < t.options.size(); ++i) out += (i ? "|" : "") + t.options[i];
      out += "]";
    }
    if (!t.arguments.empty()) {
      out += "(";
      for (std::size_t i = 0; i < t.arguments.size(); ++i) out += (i ? "|" : "") + t.arguments[i];
      out += ")";
    }
  }
  return out;
}

std::string Cut(const std::string& text) {
  CMlConversionScope scope;
  return Describe(CMlLatex::GetArrayOfCommands(text));
}

}  // namespace

TEST(LatexTokenizer, EdgeCaseTable) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  // clang-format off
  const Case cases[] = {
      {"\\frac{a}{b}", "2:\\frac({a}|{b})"},
      {"\\frac a b", "2:\\frac(a|b)"},
      // A digit argument needs no blank: "\frac12" is the fraction 1/2.
      {"\\frac12", "2:\\frac(1|2)"},
      // A command name stands whole: "\barx" is a command of its own.
      {"\\barx", "23:\\barx"},
      {"\\sqrt[3]{x}", "4:\\sqrt[3]({x})"},
      {"\\sqrt[]{x}", "4:\\sqrt({x})"},
      {"\\left( x \\right)", "19:\\left[(|)]( x )"},
      {"\\left\\{x\\right\\}", "19:\\left[\\{|\\}](x)"},
      // "\right" inside "\rightarrow" does not close the pair.
      {"\\left( a \\rightarrow b \\right)", "19:\\left[(|)]( a \\rightarrow b )"},
      {"\\left[ \\leftarrow \\right]", "19:\\left[[|]]( \\leftarrow )"},
      {"\\kern3pt", "33:\\kern[3|pt]"},
      {"\\kern{-1.5em}x", "33:\\kern[-1.5|em] 24:x"},
      {"\\kern 2pt", "33:\\kern[2|pt]"},
      {"\\alpha2", "23:\\alpha 24:2"},
      {"\\alphax", "23:\\alphax"},
      {"\\{", "24:{"},
      {"\\%", "24:%"},
      {"%x\ny", "34:%x 24:y"},
      {"a \\over b", "54:\\over(a | b)"},
      {"a \\cr b \\cr", "55:(a|b)"},
      {"a \\cr b", "24:a 23:\\cr 24:b"},
      {"", "55:"},
      {"x & y", "24:x"},
      {"x } y", "24:x"},
      {"\\foo+1", "23:\\foo 24:+ 24:1"},
      {"\\\\", "23:\\ 23:\\"},
      {"$a$b", "27:a 24:b"},
      {"$a", "55:"},
      {"\\hat{x}", "9:\\hat({x})"},
      {"\\hat", "23:\\hat"},
      {"\\begin{array}[t]{lc} a & b \\end{array}", "20:\\begin{array}[t](lc| a & b )"},
      {"\\buildrel a \\over b", "22:\\buildrel[b]( a )"},
      {"\\buildrel a \\overline{b} \\over c", "22:\\buildrel[c]( a \\overline{b} )"},
      {"x_1^2", "24:x 10:_(1) 11:^(2)"},
      {"\\sum\\limits_{i}", "23:\\sum 10:\\limits_({i})"},
      {"\\verb|\\frac|", "21:\\verb|(\\frac)"},
      {"\\color[rgb]{1,0,0}{x}", "29:\\color[rgb]({1,0,0}|{x})"},
      {"\\sin\\theta", "14:\\sin 23:\\theta"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Cut(c.text), c.tokens) << c.text;
}

TEST(LatexTokenizer, SizeCommandsMatchWholeNamesOnly) {
  CMlConversionScope scope;
  // "\lowercase" is no "\lower" followed by a dimension.
  const std::string lowercase = "\\lowercase{x}";
  EXPECT_EQ(Describe(CMlLatex::GetArrayOfCommands(lowercase)), "23:\\lowercase 1:x");
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetErrorCode(), kMlErrorNone);
  // A shift without a dimension is refused with the reason recorded.
  const std::string shift = "\\lower x";
  EXPECT_EQ(Describe(CMlLatex::GetArrayOfCommands(shift)), "55:");
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetFunctionName(), "CMlLatex::GetSizeParameter");
}

TEST(LatexTokenizer, ScanHelpers) {
  std::size_t position = 0;
  EXPECT_EQ(CMlLatex::GetInside(2, "{ a{b}\\} }c", position), "a{b}\\}");
  EXPECT_EQ(position, 10u);
  position = 0;
  EXPECT_EQ(CMlLatex::GetInside(2, "{unclosed", position), "unclosed");
  EXPECT_EQ(position, 9u);
  position = 0;
  EXPECT_EQ(CMlLatex::GetInside(2, "x", position), "");
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(CMlLatex::RemoveBlank(" \t a b \n"), "a b");
  EXPECT_EQ(CMlLatex::RemoveBlank("  "), "");

  std::string number, unit;
  position = 0;
  EXPECT_TRUE(CMlLatex::GetSizeParameter("-.5exy", position, number, unit));
  EXPECT_EQ(number, "-.5");
  EXPECT_EQ(unit, "ex");
  EXPECT_EQ(position, 5u);
  position = 0;
  EXPECT_TRUE(CMlLatex::GetSizeParameter("{1cm", position, number, unit));
  EXPECT_EQ(unit, "cm");
  EXPECT_EQ(position, 4u);
  position = 0;
  EXPECT_FALSE(CMlLatex::GetSizeParameter("pt", position, number, unit));

  std::string delimiter;
  position = 0;
  EXPECT_TRUE(CMlLatex::GetFenceCharacter(" \\langle x", position, delimiter));
  EXPECT_EQ(delimiter, "\\langle");
  position = 0;
  EXPECT_TRUE(CMlLatex::GetFenceCharacter("\\|", position, delimiter));
  EXPECT_EQ(delimiter, "\\|");
  position = 5;
  EXPECT_FALSE(CMlLatex::GetFenceCharacter("abc", position, delimiter));

  std::string inside;
  position = 0;
  EXPECT_FALSE(CMlLatex::GetInsideEnclose("\\left( x", "\\left", "\\right", inside, position));
}

// Passing over an element ends where reading it ends, and fails where
// reading it fails.
TEST(LatexTokenizer, SkippedElementEndsWhereTheReadOneEnds) {
  CMlConversionScope scope;
  for (const char* text : {"{a{b}\\}}c", "  {x} y", "{unclosed", "\\frac{a}{b}c", "\\sqrt\\frac12 x", "x", "", "   ",
                           "}", "&x", "\\alpha", "{}"}) {
    for (std::size_t start = 0; start <= std::string(text).size(); ++start) {
      std::size_t read = start, skipped = start;
      st_latexconvertcommand token;
      const bool readOk = CMlLatex::GetNextElement(text, read, token);
      const bool skipOk = CMlLatex::SkipNextElement(text, skipped);
      EXPECT_EQ(skipOk, readOk) << text << " at " << start;
      if (readOk) {
        EXPECT_EQ(skipped, read) << text << " at " << start;
      }
    }
  }
}

// A content is cut into lines only where a line break is spelt; a longer
// name that starts like one only makes the cut be looked for.
TEST(LatexTokenizer, LineBreakCommandsAreSeenAnywhere) {
  const struct {
    const char* text;
    bool breaks;
  } cases[] = {
      {"a \\\\ b", true},     {"{a \\\\ b}", true},       {"a\\newline b", true}, {"a\\newlines", true},
      {"a \\, b \\;", false}, {"\\new line", false},      {"\\", false},          {"", false},
      {"x\\", false},         {"\\frac{a}{b}\\\\", true},
  };
  for (const auto& c : cases) EXPECT_EQ(CMlLatex::HasLineBreakCommand(c.text), c.breaks) << c.text;
}

// Whether a content holds several lines is told without cutting it, and
// agrees with the cut: breaks inside groups, environments and fences do not
// count, nor does a break with only blanks after it.
TEST(LatexTokenizer, SeveralLinesAgreesWithTheLinesCut) {
  const struct {
    const char* text;
    bool several;
  } cases[] = {
      {"a \\\\ b", true},
      {"a \\\\", false},
      {"a \\\\ \t ", false},
      {"a \\\\[2pt] b", true},
      {"a \\\\[2pt]", false},
      {"a \\\\ \\\\", true},
      {"a\\newline b", true},
      {"{a \\\\ b}", false},
      {"\\begin{matrix} a \\\\ b \\end{matrix}", false},
      {"\\left( a \\\\ b \\right)", false},
      {"\\{ a \\\\ b", true},
      {"a \\, b", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CMlLatex::HasSeveralContentLines(c.text), c.several) << c.text;
    EXPECT_EQ(CMlLatex::GetContentLines(c.text).size() > 1, c.several) << c.text;
  }
}

// A content read as one character without a token list is one whose cut
// is that single character token; a command, a group, a prime the cut folds
// into a superscript, a byte of no character and longer texts go the
// general way.
TEST(LatexTokenizer, LoneCharacterIsTheOneCharacterTokenOfItsCut) {
  const struct {
    const char* text;
    bool lone;
  } cases[] = {
      {"x", true},   {" 2 ", true},  {"+", true},  {"=", true},    {"\t7", true},  {"", false},    {"  ", false},
      {"xy", false}, {"x y", false}, {"'", false}, {"{x}", false}, {"\\x", false}, {"\\,", false}, {"$", false},
      {"&", false},  {"^", false},   {"_", false}, {"%", false},   {"é", false},   {"\\{", false},
  };
  for (const auto& [text, expected] : cases) {
    char lone = 0;
    EXPECT_EQ(CMlLatex::IsLoneCharacter(text, lone), expected) << text;
    if (!expected) continue;
    CMlConversionScope scope;
    const std::string content = text;
    const std::vector<st_latexconvertcommand> tokens = CMlLatex::GetArrayOfCommands(content);
    ASSERT_EQ(tokens.size(), 1u) << text;
    EXPECT_EQ(tokens[0].kind, kLatexCharacter) << text;
    EXPECT_EQ(tokens[0].name, std::string(1, lone)) << text;
  }
}

// The symbol a symbol token carries from its cut is the one its name looks up,
// for names of the table, commands no symbol is named, and delimiters.
TEST(LatexTokenizer, SymbolTokensCarryTheSymbolTheirNameLooksUp) {
  const char* const texts[] = {
      "\\alpha+\\beta", "\\newcommand{\\End}{x}",  "\\foo x",   "\\leq\\leqslant",
      "\\, \\; \\!",    "\\big( x \\big)",         "\\Bigm| y", "\\é",
      "\\not=",         "\\rightarrowtail\\right",
  };
  for (const char* text : texts) {
    CMlConversionScope scope;
    const std::string content = text;
    for (const st_latexconvertcommand& token : CMlLatex::GetArrayOfCommands(content)) {
      if (token.kind == kLatexSymbol) {
        EXPECT_EQ(token.SymbolId(), CMlEntities::GetSymbolIdByLatex(token.name)) << text << ": " << token.name;
      }
    }
  }
}
