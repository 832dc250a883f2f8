/*
 * Checks the QXF lexer and number helpers on short texts with exact expected results. The item
 * tests share a helper that drives the lexer as a reader would: start on a text, take a command
 * name, then read its field list or skip the command, until no further command is found. The
 * helper's one-line summary is what the case table compares. Other tests call single lexer methods
 * and also check the cursor. The number tests pin down formatting and lenient parsing, including
 * input that is refused.
 */
#include "model/qxf/QxfLexer.h"
#include "model/qxf/QxfNumbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qxf::QxfFields;
using qxf::QxfLexer;
using qxf::QxfReport;

// Reads every item "\NAME(fields)" of a text and lists what the lexer saw:
// "NAME:field|field;" per item, "!" where a list failed, "?" for a skipped
// unknown command ("\SKIP" is treated as unknown).
std::string Items(const std::string& text, QxfReport* report = nullptr) {
  QxfLexer lexer(report);
  lexer.Start(text.c_str(), static_cast<std::uint32_t>(text.size()));
  std::string seen;
  std::string name;
  while (lexer.get_command(name)) {
    if (name == "\\SKIP") {
      lexer.skip_unsupport_command();
      seen += "?;";
      continue;
    }
    // The name comes with its backslash, which is dropped here. A lone backslash is the empty
    // name, so "\1" is listed as ":!;".
    seen += name.substr(1) + ":";
    QxfFields fields;
    // A failed list does not end the loop by itself; the next get_command decides. After the
    // unclosed "\B(2" it finds nothing more, so the summary stops at "B:!;".
    if (!lexer.ReadParameters(fields)) {
      seen += "!;";
      continue;
    }
    // The bar goes in front of every field but the first, so an empty field still shows: "1,,2"
    // becomes "1||2" and a lone comma becomes "|".
    for (std::size_t i = 0; i < fields.size(); ++i) seen += (i ? "|" : "") + fields[i];
    seen += ";";
  }
  return seen;
}

struct LexerCase {
  const char* what;
  std::string text;
  std::string expected;
};

TEST(QxfLexerTest, ItemsAcrossLineEndsEscapesAndGroups) {
  // clang-format off
  const LexerCase cases[] = {
      {"CR line ends", "\\A(1)\r\\B(2)\r", "A:1;B:2;"},
      {"LF line ends", "\\A(1)\n\\B(2)\n", "A:1;B:2;"},
      {"CR LF, tabs and empty lines", "\t\\A(1)\r\n\r\n\t \\B (2)\r\n", "A:1;B:2;"},
      {"escaped comma stays in its field", "\\A(a\\,b,c)", "A:a,b|c;"},
      {"adjacent commas give an empty field", "\\A(1,,2)", "A:1||2;"},
      {"one comma gives two empty fields", "\\A(,)", "A:|;"},
      {"parentheses inside braces do not end the list", "\\A({x)y},z)\\B(1)", "A:{x)y}|z;B:1;"},
      {"unescaped parentheses end the list early", "\\A(a(b)c)\\B(1)", "A:a(b;"},
      {"two-byte pair 0x83 0x5C escapes nothing", "\\A(\x83\\,x)\\B(1)", "A:\x83\\|x;B:1;"},
      {"backslash before a letter is dropped in a field", "\\A(\\a\\\\b)", "A:a\\b;"},
      {"unknown command skipped whole", "\\A(1)\\SKIP[1,2](3,4){\\C(q)}\\B(2)", "A:1;?;B:2;"},
      {"unknown command without groups", "\\A(1)\\SKIP \\B(2)", "A:1;?;B:2;"},
      {"unclosed list of an unknown command ends the block", "\\A(1)\\SKIP(3,4\\B(2)", "A:1;?;"},
      {"unclosed list ends the block", "\\A(1)\\B(2", "A:1;B:!;"},
      {"name stops at a digit", "\\A1(2)", "A:!;"},
      {"name stops at a high byte", "\\A\x80(2)", "A:!;"},
      {"backslash before another byte is the empty name", "\\1", ":!;"},
      {"text that is no command ends the block", "\\A(1) junk \\B(2)", "A:1;"},
      {"unbalanced closing brace delays the end", "\\A(}),{)\\B(1)", "A:})|{;B:1;"},
      {"two-byte pair ending in a brace opens no group", "\\A({\x83{},z)\\B(1)", "A:{\x83{}|z;B:1;"},
      {"escaped brace opens no group", "\\A(\\{x),y)", "A:{x;"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Items(c.text), c.expected) << c.what;
}

TEST(QxfLexerTest, FailingListReportsMalformedTextOnce) {
  QxfReport report;
  EXPECT_EQ(Items("\\A(1\\B", &report), "A:!;");
  EXPECT_EQ(report.Count(qxf::QxfAlertKind::MalformedText), 1u);
}

TEST(QxfLexerTest, BodySizeAndCursor) {
  std::string text = "{} {ab{c}d}  x";
  QxfLexer lexer;
  lexer.Start(text.c_str(), static_cast<std::uint32_t>(text.size()));
  // This empty group and the missing one further down both return 0. Only the cursor tells them
  // apart: it moves from 0 to 3 here and stays at 13 there.
  EXPECT_EQ(lexer.get_body_size('{', '}'), 0u);
  EXPECT_EQ(lexer.__pos, 3u);  // moved past the empty group and its blank
  // The inner pair counts as content, so the body is the six bytes "ab{c}d". The cursor then
  // passes the closing brace at 10 and two blanks to stop on 'x' at 13.
  EXPECT_EQ(lexer.get_body_size('{', '}'), 6u);
  EXPECT_EQ(lexer.__pos, 13u);
  EXPECT_EQ(lexer.get_body_size('{', '}'), 0u);  // 'x' opens nothing
  EXPECT_EQ(lexer.__pos, 13u);

  std::string open = "{abc";
  lexer.Start(open.c_str(), 4);
  EXPECT_EQ(lexer.get_body_size('{', '}'), 0u);
  EXPECT_EQ(lexer.__pos, 0u);
}

TEST(QxfLexerTest, CommandAtWindowEndAndBlanks) {
  QxfLexer lexer;
  std::string text = "  \\";
  lexer.Start(text.c_str(), 3);
  std::string name;
  EXPECT_FALSE(lexer.get_command(name));
  EXPECT_EQ(lexer.__pos, 2u);
  EXPECT_EQ(lexer.skip_control_char(), 2);

  std::string blanks = " \t\r\n";
  lexer.Start(blanks.c_str(), 4);
  // At a non-blank the method returned its position, 2 above; with nothing but blanks left it
  // returns -1 and leaves the cursor at the end.
  EXPECT_EQ(lexer.skip_control_char(), -1);
  EXPECT_EQ(lexer.__pos, 4u);

  std::string vt = "\v\\A";  // vertical tab is no blank
  lexer.Start(vt.c_str(), 3);
  EXPECT_FALSE(lexer.get_command(name));
}

TEST(QxfLexerTest, ParameterSplitIntoTerminatedFields) {
  HString body("a\\,b,,c");
  HString out;
  // Fields are packed one after another with a zero byte behind each: "a,b" takes 4 bytes, the
  // empty field 1 and "c" 2, which makes the 7 checked next.
  EXPECT_EQ(QxfLexer::get_parameter(body, out), 3u);
  ASSERT_EQ(out.length(), 7);
  EXPECT_EQ(std::string(out.text(), 7), std::string("a,b\0\0c\0", 7));
  EXPECT_EQ(QxfLexer::get_parameter(HString(""), out), 0u);
  EXPECT_TRUE(QxfLexer::is_null_string(" \t\r\n"));
  EXPECT_TRUE(QxfLexer::is_null_string(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(QxfLexer::is_null_string(" 0"));
}

TEST(QxfNumbersTest, FormatsLikeTheClassicConversions) {
  struct {
    double value;
    const char* g;
    const char* fixed3;
  } cases[] = {
      {0, "0", "0.000"},
      {100, "100", "100.000"},
      {12.5, "12.5", "12.500"},
      {-0.25, "-0.25", "-0.250"},
      {1234567, "1.23457e+06", "1234567.000"},
      {0.0001, "0.0001", "0.000"},
      {0.00001, "1e-05", "0.000"},
      {1.0f / 3, "0.333333", "0.333"},
  };
  // FormatG keeps six significant digits and turns to an exponent for 0.00001 but not for 0.0001;
  // FormatFixed gives 0.000 for both.
  for (const auto& c : cases) {
    EXPECT_EQ(qxf::FormatG(c.value), c.g);
    EXPECT_EQ(qxf::FormatFixed(c.value, 3), c.fixed3);
  }
  EXPECT_EQ(qxf::FormatFixed(1, 1), "1.0");
}

TEST(QxfNumbersTest, ParsesFieldsLikeTheClassicConversions) {
  std::int32_t i = 0;
  EXPECT_TRUE(qxf::ParseInt("  -12x", i));
  EXPECT_EQ(i, -12);
  EXPECT_TRUE(qxf::ParseInt("+7", i));
  EXPECT_EQ(i, 7);
  EXPECT_FALSE(qxf::ParseInt("", i));
  EXPECT_FALSE(qxf::ParseInt(" x1", i));
  EXPECT_FALSE(qxf::ParseInt("-", i));
  EXPECT_TRUE(qxf::ParseInt("4294967297", i));  // keeps the low 32 bits
  EXPECT_EQ(i, 1);

  float f = 0;
  EXPECT_TRUE(qxf::ParseFloat(" 3.5pt", f));
  EXPECT_FLOAT_EQ(f, 3.5f);
  EXPECT_TRUE(qxf::ParseFloat("-.5", f));
  EXPECT_FLOAT_EQ(f, -0.5f);
  EXPECT_TRUE(qxf::ParseFloat("1e2", f));
  EXPECT_FLOAT_EQ(f, 100.0f);
  EXPECT_TRUE(qxf::ParseFloat("2e", f));  // an incomplete exponent is left unread
  EXPECT_FLOAT_EQ(f, 2.0f);
  EXPECT_FALSE(qxf::ParseFloat("inf", f));
  EXPECT_FALSE(qxf::ParseFloat("nan", f));
  // The number is well-formed but beyond the range of a float, so it is refused instead of
  // becoming infinity.
  EXPECT_FALSE(qxf::ParseFloat("1e99", f));
  EXPECT_FALSE(qxf::ParseFloat(".", f));
}

}  // namespace
