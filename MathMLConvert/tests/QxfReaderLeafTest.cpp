// Leaves and their attributes, compared between the MathML reader and the
// LaTeX reader (standing for the three other readers) on one setting block.
#include <gtest/gtest.h>

#include "MathMLConvert/tests/QxfReaderTestText.h"

namespace {

struct LeafCase {
  const char* content;
  const char* mathml;  // dump of the root's children
  const char* others;  // nullptr: as mathml
};

}  // namespace

TEST(QxfReaderLeaf, CharacterSymbolAndUnicodeAttributes) {
  // clang-format off
  const LeafCase cases[] = {
      // F1: a copy of the style of the character's kind.
      {"\\C(x)", "  Character \"x\" {face=4 font=\"QXTimes\"}\n", nullptr},
      {"\\C(12)", "  Character \"12\" {face=0 font=\"QXTimes\"}\n", nullptr},
      {"\\C(+)", "  Character \"+\" {face=0 font=\"QXTimes\"}\n", nullptr},
      {"\\C(x2)", "  Character \"x\" {face=4 font=\"QXTimes\"}\n  Character \"2\" {face=0 font=\"QXTimes\"}\n",
       nullptr},
      {"\\C(2x)", "  Character \"2\" {face=0 font=\"QXTimes\"}\n  Character \"x\" {face=4 font=\"QXTimes\"}\n",
       nullptr},
      {"\\C(sin)", "  Character \"sin\" {face=0 font=\"QXTimes\"}\n", nullptr},
      // With an attribute list the function-name rule is not applied (F5).
      {"\\C[,,,,,,,](sin)", "  Character \"sin\" {face=4 font=\"QXTimes\"}\n", nullptr},
      // F2: a fixed alphabet takes no face.
      {"\\C[,,,33](x2)",
       "  Character \"x\" {face=0 font=\"QXTimes\" style=33}\n  Character \"2\" {face=0 font=\"QXTimes\" style=33}\n",
       nullptr},
      // F3, and F4 in the three other readers: a letter in a style without face is upright.
      {"\\C[,,,6](x)", "  Character \"x\" {face=0 font=\"QXTimes\" style=6}\n",
       "  Character \"x\" {face=1 font=\"QXTimes\" style=6}\n"},
      {"\\C[,,,6](2)", "  Character \"2\" {face=0 font=\"QXTimes\" style=6}\n", nullptr},
      {"\\C[,,,5](x)", "  Character \"x\" {face=2 font=\"QXTimes\" style=5}\n", nullptr},
      // F5 with a face of its own; nudges in every reader (MathML moves the
      // nudged content as the window does).
      {"\\C[,,,,,,,6](x)", "  Character \"x\" {face=6 font=\"QXTimes\"}\n", nullptr},
      {"\\C[3,-2](x)", "  Character \"x\" {nudge=3,-2 face=4 font=\"QXTimes\"}\n", nullptr},
      {"\\C[,,,, ,,10.5,,3](x)", "  Character \"x\" {color=ff0000 size=10.5 face=4 font=\"QXTimes\"}\n", nullptr},
      // Escapes and separators of a character run.
      {"\\C(a\\,b)",
       "  Character \"a\" {face=4 font=\"QXTimes\"}\n  Character \",\" {face=0 font=\"QXTimes\"}\n"
       "  Character \"b\" {face=4 font=\"QXTimes\"}\n",
       nullptr},
      {"\\C(a,b)", "  Character \"ab\" {face=4 font=\"QXTimes\"}\n", nullptr},
      {"\\C(\\\\)", "  Character \"\\\" {face=0 font=\"QXTimes\"}\n", nullptr},
      // S1 to S4: small Greek, capital Greek on a Mac text, other symbols.
      {"\\S(57,81)", "  Symbol 57 {face=4 font=\"QXa Greek\"}\n  Symbol 81 {face=4 font=\"QXa Greek\"}\n", nullptr},
      {"\\S(0)", "  Symbol 0 {face=0 font=\"QXa Greek\"}\n", "  Symbol 0 {face=1 font=\"QXa Greek\"}\n"},
      {"\\S[,,,,,,,2](0)", "  Symbol 0 {face=2 font=\"QXTimes\"}\n", nullptr},
      {"\\S[,,,4](450)", "  Symbol 450 {face=0 font=\"QXTimes\" style=4}\n", nullptr},
      {"\\S(x)", "  Symbol 0 {face=0 font=\"QXa Greek\"}\n", "  Symbol 0 {face=1 font=\"QXa Greek\"}\n"},
      // Unicode leaves take the attribute list as it is, and no style.
      {"\\u(8721)", "  Unicode 8721\n", nullptr},
      // Any plane; a surrogate pair is one character; a number that names
      // no character is the question mark.
      {"\\u[,,,,,,,,3](65601,-1)",
       "  Unicode 65601 {color=ff0000 face=0 font=\"QXTimes\"}\n  Unicode 63 {color=ff0000 face=0 font=\"QXTimes\"}\n",
       nullptr},
      {"\\u(55349,56320,128512,56320,1114112)",
       "  Unicode 119808\n  Unicode 128512\n  Unicode 63\n  Unicode 63\n", nullptr},
      // Two-byte words take no attribute; struts reach every leaf up to the next \C, \S or \u.
      {"\\W[,,,5](abc)", "  Character \"ab\" word\n  Character \"c\" word\n", nullptr},
      {"\\MS\\W(ab)\\C(x)\\C(y)",
       "  Character \"ab\" word strut=1\n  Character \"x\" strut=1 {face=4 font=\"QXTimes\"}\n"
       "  Character \"y\" {face=4 font=\"QXTimes\"}\n",
       nullptr},
      {"\\MSH(4)\\S(450)\\MSH(7)\\S(450)", "  Symbol 450 strut=5 {face=0 font=\"QXTimes\"}\n  Symbol 450 {face=0 font=\"QXTimes\"}\n",
       nullptr},
      {"\\W()", "", nullptr},
  };
  // clang-format on
  for (const LeafCase& c : cases) {
    const QxfReadOutcome mathml = ReadWith<CMlQxf>(QxfText(c.content));
    const QxfReadOutcome latex = ReadWith<CMlQxfLtx>(QxfText(c.content));
    ASSERT_TRUE(mathml.ok && latex.ok) << c.content << " " << mathml.function << latex.function;
    EXPECT_EQ(ContentDump(mathml), c.mathml) << c.content;
    EXPECT_EQ(ContentDump(latex), c.others ? c.others : c.mathml) << c.content;
  }
  // S4 on a Windows text: capital Greek becomes italic.
  EXPECT_EQ(ContentDump(ReadWith<CMlQxfAsciiMath>(QxfText("\\S(0)", kWinCreator))),
            "  Symbol 0 {face=4 font=\"QXa Greek\"}\n");
}

TEST(QxfReaderLeaf, EmptyParameterListsFail) {
  struct Case {
    const char* content;
    const char* function;
  };
  for (const Case& c : {Case{"\\C()", "CMlQxfLtx::ReadCharacter"}, Case{"\\C", "CMlQxfLtx::ReadCharacter"},
                        Case{"\\S()", "CMlQxfLtx::ReadSymbol"}, Case{"\\u", "CMlQxfLtx::ReadUnicode"},
                        Case{"\\SP()", "CMlQxfLtx::ReadSpace"}, Case{"\\A(2){\\C(x)}", "CMlQxfLtx::ReadAccent"},
                        Case{"\\A(2,8)", "CMlQxfLtx::ReadAccent"}, Case{"\\M(1){\\B{}}", "CMlQxfLtx::ReadMultiBox"}}) {
    const QxfReadOutcome outcome = ReadWith<CMlQxfLtx>(QxfText(c.content));
    EXPECT_FALSE(outcome.ok) << c.content;
    EXPECT_EQ(outcome.code, 3) << c.content;
    EXPECT_EQ(outcome.function, c.function) << c.content;
    EXPECT_EQ(ContentDump(outcome), "") << c.content;
  }
}

TEST(QxfReaderLeaf, UnsupportedCommandsWarn) {
  const std::string content = "\\VP{\\C(x)}\\HF\\LS(1,2,3)\\C(y)";
  const QxfReadOutcome latex = ReadWith<CMlQxfLtx>(QxfText(content));
  ASSERT_TRUE(latex.ok);
  EXPECT_EQ(latex.warnings,
            "The QXF command is not supported. Ignored. : \\VP\n"
            "The QXF command is not supported. Ignored. : \\HF\n"
            "The QXF command is not supported. Ignored. : \\LS\n");
  EXPECT_EQ(ContentDump(latex), "  Character \"y\" {face=4 font=\"QXTimes\"}\n");

  std::string a, b, c;
  st_export_param param;
  param.warningComments = 1;
  CMlQxf mathml(param, a, b, c);
  ASSERT_TRUE(mathml.ReadQxf(QxfText("\\HF\\C(y)")));
  EXPECT_EQ(ContentDump({true, DumpTree(mathml.GetTopEquation())}),
            "  Comment \"The QXF command is not supported. Ignored. : \\HF\"\n"
            "  Character \"y\" {face=4 font=\"QXTimes\"}\n");
}

TEST(QxfReaderLeaf, WarningsAndTextSizeAreBounded) {
  std::string many;
  for (int i = 0; i < 1500; ++i) many += "\\HF";
  ASSERT_TRUE(ReadWith<CMlQxfLtx>(QxfText(many + "\\C(y)")).ok);
  EXPECT_EQ(CMlSingleton<CMlWarning>::GetInstance()->Records().size(), 1000u);

  const QxfReadOutcome huge = ReadWith<CMlQxfLtx>(QxfText("\\B{\\C(" + std::string(5 << 20, 'x') + ")}"));
  EXPECT_FALSE(huge.ok);
  EXPECT_EQ(huge.code, 3);
  EXPECT_EQ(huge.function, "CMlQxfLtx::ReadQxf");
}
