// Plain TeX scanner: token streams of representative texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/tex/TexCommandTable.h"
#include "export/tex/TexScanner.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"

namespace vorne::tex {
namespace {

// Checks how plain TeX is cut into tokens by turning each token stream into one string and
// comparing it with the expected one. The fixture puts the process-wide equation defaults back
// before each test. Tokens plays the part of the grammar: it pulls tokens one at a time and opens
// and closes the scanner's environments between them. The recursion test runs its own loop,
// because it must look at the last token and at the scanner's error.
class TexScannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    CEqn::eq_set_factory_defaults();
    eqn = std::make_unique<CEqn>();  // the equation a parse reads for
  }
  std::unique_ptr<CEqn> eqn;
};

// The tokens of a text as "code" or "code:value" or "code:'text'", with
// groups opened and closed as the grammar does.
std::string Tokens(const std::string& text, std::string* error = nullptr) {
  TexScanner scanner(text);
  std::string out;
  // The cap turns a scanner that never ends into a failed comparison instead of a hanging test.
  for (int i = 0; i < 1000; ++i) {
    const TexTokenValue t = scanner.C1_yylex();
    if (!out.empty()) out += ' ';
    out += std::to_string(t.code);
    // The first form that fits is printed. A value of 0 is left out, so a bare code also stands
    // for value 0, while an unknown command shows its text even when empty: "\@" gives 280:''.
    if (t.code == TK_CHAR)
      out += std::string(":") + static_cast<char>(t.value);
    else if (!t.text.empty() || t.code == TK_UNKNOWN_COMMAND)
      out += ":'" + t.text + "'";
    else if (t.value != 0)
      out += ":" + std::to_string(t.value);
    // The scanner leaves scopes to its caller, so these calls must come before the next token is
    // read. A \def made inside braces ends with PopEnvironment, and "{\def\m{q}}\m x" then gives
    // 280:'m'; a \gdef outlives the group.
    if (t.code == TK_START || t.code == TK_LBRACE) scanner.PushEnvironment();
    if (t.code == TK_RBRACE) scanner.PopEnvironment();
    if (t.code == TK_STOP || t.code == TK_END) break;
  }
  if (error) *error = scanner.Error();
  return out;
}

// Looked up instead of written out, so the expected text follows the table when its entries move.
std::string Symbol(const char* name) { return "481:" + std::to_string(yy_is_symbol(name)); }
// Mirrors Tokens, which prints no value for 0: a function at index 0 is expected as a bare 279.
std::string Function(const char* name) {
  long index = 0, length = 0;
  CEqn::eq_is_function_str(name, index, length);
  return "279" + (index ? ":" + std::to_string(index) : std::string());
}

TEST_F(TexScannerTest, TokenStreams) {
  // Comes before the array, whose Symbol and Function entries are looked up while it is being
  // built.
  initial_command_table();
  // Some values are worked out by the scanner. Primes are grouped by up to three, 415:5 to 415:7
  // for one to three, so four primes give 415:7 415:5. A two-byte character is its high byte times
  // 256 plus the low one: 0x82 0xA0 gives 33440. A size loses its fraction, 10.7 becoming 10.
  struct Case {
    std::string text;
    std::string tokens;
  } cases[] = {
      {"no math here", "-1"},
      {"before $$x + y = z$$ after", "321 317 483:'x+y=z' 318 322"},
      {"$$x^23$$", "321 317 479:x 304 479:2 479:3 318 322"},
      {"$${^a}$$", "321 317 319 302 479:a 320 318 322"},
      {"$${\\rm ^a}$$", "321 317 319 348:1 302 479:a 320 318 322"},
      {"$$\\left(x\\right.$$", "321 317 257 418 479:x 258 403 318 322"},
      {"$$(x)$$", "321 317 483:'(x)' 318 322"},
      {"$$\\lbrace$$", "321 317 " + Symbol("\\lbrace") + " 318 322"},
      {"$$\\sum\\,\\quad x$$", "321 317 363 479:x 318 322"},
      {"$$x\\,y$$", "321 317 479:x 391 479:y 318 322"},
      {"$$\\int\\quad\\int\\quad\\int x$$", "321 317 364:3 479:x 318 322"},
      {"$$x''$$", "321 317 479:x 415:6 318 322"},
      {"$$x''''$$", "321 317 479:x 415:7 415:5 318 322"},
      {"$$a\\\\b$$", "321 317 479:a 265 479:b 318 322"},
      {"$$a\\\\$$", "321 317 479:a 318 322"},
      {"$${a\\\\}$$", "321 317 319 479:a 320 318 322"},
      {"$$\\def\\m{#0+#1}\\m(a,b)$$", "321 317 483:'a+b' 318 322"},
      {"$$\\def\\m{#0+#1}\\m x$$", "321 317 483:'+x' 318 322"},
      {"$${\\def\\m{q}}\\m x$$", "321 317 319 320 280:'m' 479:x 318 322"},
      {"$${\\gdef\\m{q}}\\m x$$", "321 317 319 320 483:'qx' 318 322"},
      {"$$\\font\\x=\"Times\"\\x \\font\\x=\"Helvetica\"\\x y$$", "321 317 346:'Times' 346:'Helvetica' 479:y 318 322"},
      {"$$\\size 12pt x$$", "321 317 347:12 479:x 318 322"},
      {"$$\\size=10.7 x$$", "321 317 347:10 479:x 318 322"},
      {"$$\\size -3 x$$", "321 317 347:-3 479:x 318 322"},
      {"$$\\size x$$", "321 317 -1"},
      {"$$a\\above 3pt b$$", "321 317 479:a 294 293:3 479:b 318 322"},
      {"$$\\$x$$", "321 317 479:$ 479:x 318 322"},
      {"$$x % note\n y$$", "321 317 483:'xy' 318 322"},
      {"$$\\sin x$$", "321 317 " + Function("sin") + " 479:x 318 322"},
      {"$$\\foo x$$", "321 317 280:'foo' 479:x 318 322"},
      {"$$\\@x$$", "321 317 280:'' 483:'@x' 318 322"},
      {"$${x\\over y}$$", "321 317 319 479:x 285 479:y 320 318 322"},
      {"$${x\\atop y}$$", "321 317 319 479:x 295 479:y 320 318 322"},
      {"$$\\matrix{a&b\\cr c&d}$$", "321 317 319 479:a 38 479:b 265 479:c 38 479:d 320 318 322"},
      {"$$\\pmatrix{a}$$", "321 317 268 319 479:a 320 318 322"},
      {"$$\\cases{a}$$", "321 317 276 319 479:a 320 318 322"},
      {"$$\\eqalign{a&=b}$$", "321 317 319 479:a 38 483:'=b' 320 318 322"},
      {"$$\\mathstyle\\scriptstyle x$$", "321 317 278 438 479:x 318 322"},
      {"$$\\limits x$$", "321 317 307 479:x 318 322"},
      {"$$\\hat x$$", "321 317 398 479:x 318 322"},
      {"$$\\alpha", "321 317 -1"},
      {"$$x\\", "321 317 479:x -1"},
      {"$$\x82\xA0 \x82\xA2$$", "321 317 482:'\x82\xA0\x82\xA2' 318 322"},
      {"$$\\hat\x82\xA0$$", "321 317 398 480:33440 318 322"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

// Only a bracket that is closed makes a \root: "\sqrt[3{x}" and "\sqrt{x}" must come back
// unchanged.
TEST_F(TexScannerTest, BracketRootsAreRewritten) {
  struct Case {
    std::string text;
    std::string rewritten;
  } cases[] = {
      {"\\sqrt[3]{x}", "\\root{3}\\of{x}"},
      {"\\sqrt[3]{x}+\\sqrt[n]{y}", "\\root{3}\\of{x}+\\root{n}\\of{y}"},
      {"\\sqrt[3{x}", "\\sqrt[3{x}"},
      {"\\sqrt{x}", "\\sqrt{x}"},
  };
  // Each case is copied because RewriteBracketRoots changes the text it is given in place.
  for (Case c : cases) {
    RewriteBracketRoots(c.text);
    EXPECT_EQ(c.text, c.rewritten);
  }
}

// Covers a macro that calls itself, one that adds a letter each time, two that call each other,
// and one that doubles. The scanner has to end each with TK_STOP and an error text.
TEST_F(TexScannerTest, RecursiveMacrosStop) {
  // clang-format off
  const char* texts[] = {
      "$$\\def\\m{\\m}\\m$$",
      "$$\\def\\m{x\\m}\\m$$",
      "$$\\gdef\\a{\\b}\\gdef\\b{\\a}\\a$$",
      "$$\\def\\m{\\m\\m}\\m$$",
  };
  // clang-format on
  for (const char* text : texts) {
    std::string error;
    TexScanner scanner(text);
    TexTokenValue t;
    int count = 0;
    // Only TK_STOP counts as the end here. If the cap is reached first, the last code is something
    // else and the check below fails.
    do {
      t = scanner.C1_yylex();
      if (t.code == TK_START || t.code == TK_LBRACE) scanner.PushEnvironment();
    } while (t.code != TK_STOP && ++count < 100000);
    EXPECT_EQ(t.code, TK_STOP) << text;
    EXPECT_FALSE(scanner.Error().empty()) << text;
  }
}

// Broken definitions end the stream at once with -1. Stray braces do not: "}}{" closes more
// environments than were opened, and the scanner must still reach 318 322.
TEST_F(TexScannerTest, UnbalancedAndBrokenDefinitionsStop) {
  EXPECT_EQ(Tokens("$$\\def\\m{x$$"), "321 317 -1");
  EXPECT_EQ(Tokens("$$\\def{x}$$"), "321 317 -1");
  EXPECT_EQ(Tokens("$$\\font\\x \"T\"$$"), "321 317 -1");
  EXPECT_EQ(Tokens("$$\\font\\x=\"T$$"), "321 317 -1");
  EXPECT_EQ(Tokens("$$}}{$$"), "321 317 320 320 319 318 322");
}

}  // namespace
}  // namespace vorne::tex
