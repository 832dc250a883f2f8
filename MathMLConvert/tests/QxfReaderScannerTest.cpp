// The command scanner: sub-commands, command parts, groups and comma lists.
#include <gtest/gtest.h>

#include "MathMLConvert/qxfreader/QxfScanner.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"

namespace {

std::string Joined(const QxfTextList& items) {
  std::string text;
  for (QxfTextView item : items) text += "<" + std::string(item) + ">";
  return text;
}

}  // namespace

TEST(QxfReaderScanner, SubCommands) {
  struct Case {
    std::string text;
    const char* commands;
  };
  // clang-format off
  const Case cases[] = {
      {"\\C(x)\\MS", "<\\C(x)><\\MS>"},
      {"\\C(x)\\", "<\\C(x)><\\>"},
      {"\\&", "<\\&>"},
      {"\\C(a)\\&&", "<\\C(a)><\\&><&>"},
      {"\\T[1,2](6){\\B{\\C(a)}\\B{\\C(b)}}", "<\\T[1,2](6){\\B{\\C(a)}\\B{\\C(b)}}>"},
      // A misplaced attribute list ends the command; commands inside it are still found.
      {"\\T(6)[1,\\C(y)]{\\C(z)}", "<\\T(6)><\\C(y)><\\C(z)>"},
      {"\\B {\\C(x)}", "<\\B {\\C(x)}>"},
      {" \\C(a)  #  |&\\C(b) ", "<\\C(a)  ><#><|><&><\\C(b) >"},
      // Escapes pair from the left: "\}" stays inside, "\\}" closes.
      {"\\B{\\C(\\})}\\C(n)", "<\\B{\\C(\\})}><\\C(n)>"},
      {"\\B{a\\\\}\\C(n)", "<\\B{a\\\\}><\\C(n)>"},
      {"\\B{a\\\\\\}}\\C(n)", "<\\B{a\\\\\\}}><\\C(n)>"},
      {"\\B{a\\\\\\}\\C(n)", "<\\B{a\\\\\\}\\C(n)>"},  // unclosed: runs to the end
      {"\\B{\\B{\\C(x)}\\C(y)}\\C(z)", "<\\B{\\B{\\C(x)}\\C(y)}><\\C(z)>"},
      // A two-byte character whose trail byte is a backslash or a brace is one character.
      {"\\B{\\W(\x83\\)}\\C(n)", "<\\B{\\W(\x83\\)}><\\C(n)>"},
      {"\\B{\\W(\x83})}\\C(n)", "<\\B{\\W(\x83})}><\\C(n)>"},
      {"\x83\\C(n)", ""},
      {"\x83\\\\C(n)", "<\\C(n)>"},
      // A lead byte before a byte of 0x80 or more is an ordinary byte; the
      // second one then leads the pair.
      {"\\W(\x83\x83\\))\\C(n)", "<\\W(\x83\x83\\)><\\C(n)>"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Joined(QxfGetSubCommand(c.text)), c.commands) << c.text;
}

TEST(QxfReaderScanner, CommandParts) {
  QxfCommandParts parts;
  ASSERT_TRUE(QxfSplitCommand("\\T[3,-2](47,2,3,1,2){\\R(1,2){\\B{}}}", parts));
  EXPECT_EQ(parts.name, "\\T");
  EXPECT_EQ(parts.attributes, "3,-2");
  EXPECT_EQ(parts.parameters, "47,2,3,1,2");
  EXPECT_EQ(parts.body, "\\R(1,2){\\B{}}");
  ASSERT_TRUE(QxfSplitCommand("\\T(6)[1]{x}", parts));
  EXPECT_EQ(parts.attributes, "");
  EXPECT_EQ(parts.parameters, "6");
  EXPECT_EQ(parts.body, "");
  ASSERT_TRUE(QxfSplitCommand("#", parts));
  EXPECT_EQ(parts.name, "#");
  EXPECT_EQ(parts.body, "");

  // The reader's member records error 3 under its own class name.
  std::string a, b, c;
  CMlQxfMathSpeech speech(st_export_param_mathspeech{});
  EXPECT_FALSE(speech.GetCommandInfo("x", parts));
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetFunctionName(), "CMlQxfMathSpeech::GetCommandInfo");
  CMlQxf mathml(st_export_param{}, a, b, c);
  EXPECT_FALSE(mathml.GetCommandInfo("", parts));
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetFunctionName(), "CMlQxf::GetCommandInfo");
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetErrorCode(), 3);

  std::size_t position = 0;
  EXPECT_EQ(QxfGetInside(kQxfParameters, " [a](b)", position), "");
  EXPECT_EQ(position, 0u);
  QxfSkipInside(kQxfParameters, " [a](b)", position);
  EXPECT_EQ(position, 1u);
  position = 0;
  EXPECT_EQ(QxfGetInside(kQxfParameters, "(a(b)c)d", position), "a(b)c");
  EXPECT_EQ(position, 7u);
}

TEST(QxfReaderScanner, SplitString) {
  struct Case {
    std::string text;
    const char* items;
  };
  // clang-format off
  const Case cases[] = {
      {"", ""},
      {"a,b,", "<a><b>"},
      {",a", "<><a>"},
      {"a,,b", "<a><><b>"},
      {"a\\,b,c", "<a\\,b><c>"},
      {"a, b", "<a>< b>"},
      // Escapes pair from the left: after an escaped backslash the comma cuts.
      {"a\\\\,b", "<a\\\\><b>"},
      {"\x83\\,b", "<\x83\\><b>"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Joined(QxfSplitString(c.text)), c.items) << c.text;
}

TEST(QxfReaderScanner, Numbers) {
  EXPECT_EQ(QxfToInt(" 42x"), 42);
  EXPECT_EQ(QxfToInt("-7"), -7);
  EXPECT_EQ(QxfToInt("+3"), 3);
  EXPECT_EQ(QxfToInt("x"), 0);
  EXPECT_EQ(QxfToInt(""), 0);
  EXPECT_EQ(QxfToInt("99999999999999999999"), 2147483647);
  EXPECT_EQ(QxfToInt("-99999999999999999999"), -2147483647 - 1);
  EXPECT_EQ(QxfToInt(std::string_view("12345", 2)), 12);  // never past the view
  EXPECT_DOUBLE_EQ(QxfToDouble(" 10.5pt"), 10.5);
  EXPECT_DOUBLE_EQ(QxfToDouble(std::string_view("1.25", 3)), 1.2);
  EXPECT_DOUBLE_EQ(QxfToDouble("x"), 0);
}

// The content reader around the scanner: both alignment marks, blanks,
// empty texts.
TEST(QxfReaderScanner, ContentTexts) {
  const QxfReadOutcome ampersand = ReadWith<CMlQxfLtx>(QxfText("\\&&"));
  ASSERT_TRUE(ampersand.ok);
  EXPECT_EQ(ContentDump(ampersand), "  Align right\n  Align\n");
  EXPECT_EQ(ampersand.warnings, "");
  const QxfReadOutcome blanks = ReadWith<CMlQxfLtx>(QxfText(" \\B{ \\C(a)\r\n\\C(1) } #|"));
  EXPECT_EQ(ContentDump(blanks), ContentDump(ReadWith<CMlQxfLtx>(QxfText("\\B{\\C(a)\\C(1)}"))));
}
