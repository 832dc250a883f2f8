// Whole texts: creator line, blocks, setting rows, line ends, colours.
#include <gtest/gtest.h>

#include <cstdio>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"
#include "MathMLConvert/tree/CMlBase.h"

namespace {

// The smallest content that reads, for tests where only the header, the settings or the reader
// object matters.
const char* kSimpleContent = "\\B{\\C(x)}";

// Swaps the whole creator command of a valid text for the given one, which must bring its own
// brackets. The text is cut from "\CREATOR(" through the first ")" after it, so the creator that
// QxfText puts in must not contain a bracket itself.
std::string WithCreator(const std::string& creatorLine) {
  std::string text = QxfText(kSimpleContent);
  const std::size_t at = text.find("\\CREATOR(");
  const std::size_t end = text.find(')', at);
  return text.replace(at, end + 1 - at, creatorLine);
}

}  // namespace

// Code 3 means the line could not be taken apart, as with "Mac 9.6", where a word is missing
// before the platform. Code 7 means it was understood but the platform or version is not accepted.
// Platform names are case-sensitive, and the version range depends on the platform: 4.3 passes for
// Win but not for Mac, while 10.2 fails for both. The MathML reader adds 1 for the platform and 2
// for the version to its function text; the LaTeX reader does not.
TEST(QxfReaderEntry, CreatorLines) {
  struct Case {
    const char* creatorLine;
    int code;            // 0: accepted
    const char* mathml;  // function text of CMlQxf
    const char* latex;   // function text of CMlQxfLtx
  };
  // clang-format off
  const Case cases[] = {
      {"\\CREATOR(Quorvitex Vorne for InDesign Mac v9.6J)", 0, "", ""},
      {"\\CREATOR(X Win 3.9)", 0, "", ""},
      {"\\CREATOR  (X Mac 9.6)", 0, "", ""},
      {"\\CREATOR(X Mac 4.3)", 7, "CMlQxf::ReadQxf 2", "CMlQxfLtx::ReadQxf"},
      {"\\CREATOR(X Win 4.3)", 0, "", ""},
      {"\\CREATOR(X Mac 10.2)", 7, "CMlQxf::ReadQxf 2", "CMlQxfLtx::ReadQxf"},
      {"\\CREATOR(X Win 10.2)", 7, "CMlQxf::ReadQxf 2", "CMlQxfLtx::ReadQxf"},
      {"\\CREATOR(Mac 9.6)", 3, "CMlQxf::ReadQxf", "CMlQxfLtx::ReadQxf"},
      {"\\CREATOR(A  9.6)", 7, "CMlQxf::ReadQxf 1", "CMlQxfLtx::ReadQxf"},
      {"\\CREATOR(a mac 9.6)", 7, "CMlQxf::ReadQxf 1", "CMlQxfLtx::ReadQxf"},
      {"\\CREATOR:(X Mac 9.6)", 3, "CMlQxf::ReadQxf", "CMlQxfLtx::ReadQxf"},
      {"\\CREATOR()", 3, "CMlQxf::ReadQxf", "CMlQxfLtx::ReadQxf"},
      {"\\TITLE(no creator)", 3, "CMlQxf::ReadQxf", "CMlQxfLtx::ReadQxf"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Apart from the creator line the text is valid, so a failure can only come from that line.
    const std::string text = WithCreator(c.creatorLine);
    const QxfReadOutcome mathml = ReadWith<CMlQxf>(text);
    const QxfReadOutcome latex = ReadWith<CMlQxfLtx>(text);
    EXPECT_EQ(mathml.ok, c.code == 0) << c.creatorLine;
    EXPECT_EQ(mathml.code, c.code) << c.creatorLine;
    EXPECT_EQ(mathml.function, c.mathml) << c.creatorLine;
    EXPECT_EQ(latex.code, c.code) << c.creatorLine;
    EXPECT_EQ(latex.function, c.latex) << c.creatorLine;
  }

  std::string a, b, c;
  // One reader takes two texts in turn, which also shows that the second read overwrites the
  // platform and version of the first.
  CMlQxf reader(st_export_param{}, a, b, c);
  ASSERT_TRUE(reader.ReadQxf(QxfText(kSimpleContent)));
  EXPECT_EQ(reader.GetPlatform(), 1);
  // The version is held in hundredths, so 9.6 becomes 960 and 3.9 becomes 390. The platform is 1
  // for Mac and 0 for Win.
  EXPECT_EQ(reader.GetVersion(), 960);
  ASSERT_TRUE(reader.ReadQxf(QxfText(kSimpleContent, "X Win 3.9")));
  EXPECT_EQ(reader.GetPlatform(), 0);
  EXPECT_EQ(reader.GetVersion(), 390);
}

// One text is read with CR, CRLF and LF line ends, with a break inside a parameter, and with its
// blocks in reverse order. The dump of the CR form is the measure for the others.
TEST(QxfReaderEntry, LineEndsAndBlockOrderDoNotMatter) {
  const std::string cr = QxfText("\\B{\\C(ab)\r\\T(6){\\B{\\C(1)}\\B{\\C(2)}\\V(25)}}");
  std::string crlf, lf;
  for (char ch : cr) {
    // A CR becomes two characters here and other characters are copied, so the variants differ in
    // their line ends only.
    crlf += ch == '\r' ? std::string("\r\n") : std::string(1, ch);
    lf += ch == '\r' ? '\n' : ch;
  }
  // Line ends inside a parameter list vanish as well.
  std::string split = cr;
  // The offset 2 skips the bracket and the a, so the break falls inside the word: "(a", line end,
  // "b)". It must read as "ab" again.
  split.insert(split.find("(ab)") + 2, "\r\n");
  // Here the settings come after the content and the creator after both, so the reader has to find
  // the blocks by name before it reads the content, which depends on the other two.
  const std::string contentFirst = "\\CONTENT{\\B{\\C(ab)\\T(6){\\B{\\C(1)}\\B{\\C(2)}\\V(25)}}}\\SETTING{" +
                                   EditorSettingRows() + "}\\INFORMATION{\\CREATOR(" + kMacCreator + ")}";
  const QxfReadOutcome expected = ReadWith<CMlQxfLtx>(cr);
  ASSERT_TRUE(expected.ok) << expected.function;
  for (const std::string& text : {crlf, lf, split, contentFirst}) {
    const QxfReadOutcome outcome = ReadWith<CMlQxfLtx>(text);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.dump, expected.dump);
  }
  // A second content block is ignored.
  EXPECT_EQ(ReadWith<CMlQxfLtx>(cr + "\\CONTENT{\\B{\\C(z)}}").dump, expected.dump);
}

// The creator is valid in these texts. What fails is a block that is missing or empty, a setting
// row without a proper parameter list, or one of the sizes 0, 1 and 2 that is absent or has a bad
// unit. The first two kinds are reported by ReadQxf and the sizes by GetFontSize.
TEST(QxfReaderEntry, BlocksAndSettingRowsThatFail) {
  struct Case {
    std::string text;
    int code;
    const char* function;
  };
  // These rows are complete, so in the cases that add a faulty row to them the added row alone
  // causes the failure.
  const std::string rows = EditorSettingRows();
  // clang-format off
  const Case cases[] = {
      {QxfText(""), 3, "CMlQxfAsciiMath::ReadQxf"},
      {"\\CREATOR(X Mac 9.6)\\SETTING{}\\CONTENT{\\B{}}", 3, "CMlQxfAsciiMath::ReadQxf"},
      {"\\CREATOR(X Mac 9.6)\\CONTENT{\\B{}}", 3, "CMlQxfAsciiMath::ReadQxf"},
      {"\\CREATOR(X Mac 9.6)\\SETTING{" + rows + "}", 3, "CMlQxfAsciiMath::ReadQxf"},
      {QxfText("\\B{}", kMacCreator, rows + "\\SIZE()"), 3, "CMlQxfAsciiMath::ReadQxf"},
      {QxfText("\\B{}", kMacCreator, rows + "\\STYLE[0,2,12]"), 3, "CMlQxfAsciiMath::ReadQxf"},
      {QxfText("\\B{}", kMacCreator, "\\STYLE(2,Times,0)\\SIZE(0,2,12)"), 3, "CMlPreference::GetFontSize"},
      {QxfText("\\B{}", kMacCreator, "\\SIZE(0,2,12)\\SIZE(1,1,50)"), 3, "CMlPreference::GetFontSize"},
      // A unit code outside 1 to 6 is refused with the same error.
      {QxfText("\\B{}", kMacCreator, "\\SIZE(0,9,12)\\SIZE(1,1,50)\\SIZE(2,1,35)"), 3,
       "CMlPreference::GetFontSize"},
      {QxfText("\\B{}", kMacCreator, "\\SIZE(0,2,12)\\SIZE(1,7,50)\\SIZE(2,1,35)"), 3,
       "CMlPreference::GetFontSize"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const QxfReadOutcome outcome = ReadWith<CMlQxfAsciiMath>(c.text);
    EXPECT_FALSE(outcome.ok) << c.text;
    EXPECT_EQ(outcome.code, c.code) << c.text;
    EXPECT_EQ(outcome.function, c.function) << c.text;
  }
  // Missing size 1 still builds the whole tree.
  const QxfReadOutcome partial = ReadWith<CMlQxfAsciiMath>(QxfText("\\B{\\C(x)}", kMacCreator, "\\SIZE(0,2,12)"));
  // The size error does not stop the content from being read, so the character is in the tree even
  // though a size is missing. Only the dump is checked here.
  EXPECT_NE(partial.dump.find("Character \"x\""), std::string::npos);

  // The long and the short keywords read alike, whatever the record's
  // first field says: the text does not tell which form its writer chose.
  const std::string longRows = "\\STYLE(2,Times,1)\\SIZE(0,2,12)\\SIZE(1,1,50)\\SPACING(5,2,2.5)\\FONT(0,Symbol)";
  const std::string shortRows = "\\st(2,Times,1)\\sz(0,2,12)\\sz(1,1,50)\\sp(5,2,2.5)\\FONT(0,Symbol)";
  for (const std::int16_t announced : {0, 1}) {
    // The third set of rows mixes both spellings in one block, so the form is decided row by row
    // and not once for the text.
    for (const std::string& rows :
         {longRows, shortRows,
          std::string("\\STYLE(2,Times,1)\\sz(0,2,12)\\SIZE(1,1,50)\\sp(5,2,2.5)\\FONT(0,Symbol)")}) {
      st_export_param_asciimath param;
      // Both values of the field must give the same result for the same rows; it must not steer
      // how a text is read.
      param.compact = announced;
      CMlQxfAsciiMath reader(param);
      ASSERT_TRUE(reader.ReadQxf(QxfText("\\B{}", kMacCreator, rows + "\\sz(2,1,35)"))) << rows;
      // The 1 in the style row becomes face 2. A row that was skipped because of its keyword would
      // leave the face at 0.
      EXPECT_EQ(reader.GetStyleAttribute(2).m_iFace, 2) << rows;
      EXPECT_EQ(reader.GetPreference()->Lists().m_fontNames.size(), 1u) << rows;
      EXPECT_EQ(reader.GetPreference()->Lists().m_spacings.size(), 1u) << rows;
    }
  }
}

// A face is put together from two sources. The row's number gives its two lowest bits, shifted up
// by one: 1 gives 2, 3 gives 6, and 129 gives 2 because its high bit is dropped. The font name
// adds 2 for Bold and 4 for Italic, so "Times Italic" with 1 gives 6. The word must follow a space
// after a family name, hence 0 for "Bold" alone and for "TimesBold".
TEST(QxfReaderEntry, StyleRowsGiveFacesAndTheRootAttribute) {
  struct Case {
    const char* row;
    int face;
  };
  for (const Case& c :
       {Case{"\\STYLE(2,Times,1)", 2}, Case{"\\STYLE(2,Times,3)", 6}, Case{"\\STYLE(2,Times Bold Italic,0)", 6},
        Case{"\\STYLE(2,Times Italic,1)", 6}, Case{"\\STYLE(2,Times,129)", 2}, Case{"\\STYLE(2,Bold,0)", 0},
        Case{"\\STYLE(2, Times Bold,0)", 2}, Case{"\\STYLE(2,TimesBold,0)", 0}}) {
    CMlQxfAsciiMath reader(st_export_param_asciimath{});
    // A second row for style 2 follows the one under test. It names a plain font, so the expected
    // faces hold only if the first row for a style wins.
    ASSERT_TRUE(reader.ReadQxf(QxfText(
        "\\B{}", kMacCreator, std::string(c.row) + "\\STYLE(2,Other,0)\\SIZE(0,2,12)\\SIZE(1,1,50)\\SIZE(2,1,35)")));
    EXPECT_EQ(reader.GetStyleAttribute(2).m_iFace, c.face) << c.row;
    // Style 3 has no row, and asking for it must say so instead of handing out another style's
    // values.
    EXPECT_FALSE(reader.GetStyleAttribute(3).m_bExist);
  }
  // The root carries size 0; only the MathML reader keeps its unit.
  EXPECT_EQ(ReadWith<CMlQxf>(QxfText("\\B{}")).dump.substr(0, 30), "TopEquation {size=12pt face=0}");
  EXPECT_EQ(ReadWith<CMlQxfMathSpeech>(QxfText("\\B{}")).dump.substr(0, 28), "TopEquation {size=12 face=0}");
}

// Colours: "\COLOR" rows in the creator's scale, and "\CLR" rows as the
// current editor writes them (16-bit components on both platforms).
TEST(QxfReaderEntry, ColourRows) {
  struct Case {
    const char* creator;
    const char* rows;
    unsigned rgb;
  };
  const char* sizes = "\\STYLE(2,Times,0)\\SIZE(0,2,12)\\SIZE(1,1,50)\\SIZE(2,1,35)";
  // clang-format off
  const Case cases[] = {
      {kWinCreator, "\\COLOR(0,Red,1,0,0,1)", 0xFF0000},
      {kMacCreator, "\\COLOR(0,Red,65535,0,0,1)", 0xFF0000},
      {kMacCreator, "", 0x000000},
      {kMacCreator, "\\CLR(0,Blue,1,1,0,0,65535,0,1.0,1)", 0x0000FF},
      {kWinCreator, "\\CLR(0,Blue,1,1,0,0,65535,0,1.0,1)", 0x0000FF},
      {kMacCreator, "\\CLR(0,Grey,3,1,32896,0,0,0,1.0,1)", 0x808080},
      {kMacCreator, "\\CLR(0,Cyan,2,1,65535,0,0,0,1.0,1)", 0x00FFFF},
      {kMacCreator, "\\CLR(0,Short,1,1,65535,0,0,0)", 0x000000},  // too few fields: skipped
      // A "\COLOR" row counts only before the first "\CLR" row.
      {kMacCreator, "\\CLR(5,X,1,1,0,0,0,0,1.0,1)\\COLOR(0,Red,65535,0,0,1)", 0x000000},
      {kMacCreator, "\\COLOR(0,Red,65535,0,0,1)\\CLR(5,X,1,1,0,0,0,0,1.0,1)", 0xFF0000},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string a, b, d;
    CMlQxfLtx reader(st_export_param_ltx{}, a, b, d);
    ASSERT_TRUE(reader.ReadQxf(QxfText("\\B{\\C(x)}", c.creator, std::string(c.rows) + sizes))) << c.rows;
    EXPECT_EQ(reader.GetStyleAttribute(2).m_uiColor, c.rgb) << c.rows;
    // The root must carry the same colour as the style, since content without a colour of its own
    // starts from there.
    EXPECT_EQ(reader.GetTopEquation()->GetAttribute().m_uiColor, c.rgb) << c.rows;
  }
  // The editor's own setting block: colour 3 is red and reaches a character.
  const QxfReadOutcome red = ReadWith<CMlQxfLtx>(QxfText("\\B{\\C[,,,,,,,,3](x)}"));
  EXPECT_NE(red.dump.find("Character \"x\" {color=ff0000"), std::string::npos) << red.dump;
}

// The constructor adjusts the LaTeX options before any text is read. In the first mode bit 0x100
// is taken out, so 0x180 becomes 0x80; in mode 1 the value 0x100 becomes 1; in mode 2 it becomes
// 3.
TEST(QxfReaderEntry, ReaderObjects) {
  std::string a, b, c;
  st_export_param_ltx ltx;
  ltx.packageBits = 0x180;
  // The warnings sit in one object shared by the whole process, so they are emptied first;
  // otherwise the counts below would include those of earlier tests.
  CMlSingleton<CMlWarning>::GetInstance()->ResetWarning();
  CMlQxfLtx first(ltx, a, b, c);
  EXPECT_EQ(first.m_stParam.packageBits, 0x80u);
  ltx.outputMode = 1;
  ltx.packageBits = 0x100;
  CMlQxfLtx second(ltx, a, b, c);
  EXPECT_EQ(second.m_stParam.packageBits, 0x1u);
  EXPECT_EQ(CMlSingleton<CMlWarning>::GetInstance()->Records().size(), 2u);
  ltx.outputMode = 2;
  ltx.warningComments = 1;
  CMlQxfLtx wiki(ltx, a, b, c);
  EXPECT_EQ(wiki.m_stParam.packageBits, 3u);
  EXPECT_EQ(wiki.m_stParam.warningComments, 0);
  // The count is still 2, so mode 2 changes both options without recording a warning.
  EXPECT_EQ(CMlSingleton<CMlWarning>::GetInstance()->Records().size(), 2u);

  // Only the three other readers point the nodes at their preferences.
  CMlBase::m_pPreference = nullptr;
  CMlQxf mathml(st_export_param{}, a, b, c);
  ASSERT_TRUE(mathml.ReadQxf(QxfText(kSimpleContent)));
  EXPECT_EQ(CMlBase::m_pPreference, nullptr);
  {
    // The inner block ends the reader's life before the last check on the shared pointer. The
    // nodes must not be left pointing at preferences that are gone.
    CMlQxfMathSpeech speech(st_export_param_mathspeech{});
    ASSERT_TRUE(speech.ReadQxf(QxfText(kSimpleContent)));
    EXPECT_EQ(CMlBase::m_pPreference, speech.GetPreference());
    // Reading again replaces the tree and settings.
    ASSERT_TRUE(speech.ReadQxf(QxfText("\\B{\\C(y)}", kWinCreator, "\\SIZE(0,2,10)\\SIZE(1,1,50)\\SIZE(2,1,35)")));
    EXPECT_EQ(speech.GetPlatform(), 0);
    // The second text has no style rows, so style 2 from the first must be gone and not linger
    // beside the new settings.
    EXPECT_FALSE(speech.GetStyleAttribute(2).m_bExist);
  }
  EXPECT_EQ(CMlBase::m_pPreference, nullptr);  // released with the reader

  // The export functions read first: a malformed text fails with the reader's error.
  std::string out;
  // The text has a creator but no setting or content block. The failure is then looked up in the
  // shared error object, where the reader left its name.
  EXPECT_FALSE(ExportToMathML("\\CREATOR(X Mac 9.6)", out, st_export_param{}, a, b, c));
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetFunctionName(), "CMlQxf::ReadQxf");
  EXPECT_TRUE(ExportToMathSpeech(QxfText(kSimpleContent), out, st_export_param_mathspeech{}));
}

// Depth 100 must read and depth 5000 must be refused as malformed, so the limit may lie anywhere
// between the two without changing this test.
TEST(QxfReaderEntry, NestingIsBounded) {
  auto nested = [](int depth) {
    std::string content;
    for (int i = 0; i < depth; ++i) content += "\\B{";
    content += "\\C(x)";
    for (int i = 0; i < depth; ++i) content += "}";
    return content;
  };
  EXPECT_TRUE(ReadWith<CMlQxfAsciiMath>(QxfText(nested(100))).ok);
  const QxfReadOutcome deep = ReadWith<CMlQxfAsciiMath>(QxfText(nested(5000)));
  EXPECT_FALSE(deep.ok);
  EXPECT_EQ(deep.code, 3);
  // The content reader itself gives up on the deep text, which shows that the blocks were found
  // and the depth alone is the cause.
  EXPECT_EQ(deep.function, "CMlQxfAsciiMath::ReadContent");
  // An unclosed run of braces leaves the content block unclosed: refused
  // before any of it is read.
  std::string unclosed;
  for (int i = 0; i < 5000; ++i) unclosed += "\\B{";
  // The error names ReadQxf and not ReadContent: the search for the block's closing brace fails
  // first, so the depth limit plays no part here.
  EXPECT_EQ(ReadWith<CMlQxf>(QxfText(unclosed)).function, "CMlQxf::ReadQxf");
}

// The seed texts of the reader's fuzz target, written as the editor writes.
TEST(QxfReaderEntry, FuzzSeedsReadCleanly) {
  const std::string folder = std::string(VORNE_SOURCE_DIR) + "/MathMLConvert/fuzz/qxf_corpus/";
  for (const char* name : {"leaves.qxf", "fractions_roots.qxf", "scripts.qxf", "fences_accents.qxf",
                           "integrals_arrows.qxf", "matrix_multiline.qxf"}) {
    // Binary mode keeps the line ends as they are in the file, so the readers see the same bytes
    // on each platform.
    std::FILE* file = std::fopen((folder + name).c_str(), "rb");
    ASSERT_NE(file, nullptr) << name;
    std::string text;
    char buffer[4096];
    // Only the n bytes just read are appended, so a short last block adds no leftovers and a zero
    // byte does not cut the text. The loop ends when fread returns 0.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    for (const QxfReadOutcome& outcome : {ReadWith<CMlQxf>(text), ReadWith<CMlQxfLtx>(text),
                                          ReadWith<CMlQxfAsciiMath>(text), ReadWith<CMlQxfMathSpeech>(text)}) {
      EXPECT_TRUE(outcome.ok) << name << " " << outcome.function;
      EXPECT_EQ(outcome.warnings, "") << name;
    }
  }
}
