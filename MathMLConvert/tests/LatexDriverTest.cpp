#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/latex/CMlLatex.h"
#include "MathMLConvert/tests/LatexTestSupport.h"

namespace {

struct Segment {
  bool found;
  std::string text;
  int kind;
  int error;
};

Segment Find(const std::string& text, int number) {
  CMlConversionScope scope;
  Segment s{false, "", -1, 0};
  s.found = CMlLatex::FindMath(text, s.text, s.kind, number, true, false);
  s.error = CMlSingleton<CMlError>::GetInstance()->GetErrorCode();
  return s;
}

unsigned short Count(const std::string& text, bool wrap) {
  unsigned short count = 99;
  EXPECT_TRUE(GetNumOfMathInLatex(text, LatexTarget(), count, wrap));
  return count;
}

}  // namespace

TEST(LatexDriver, FindsSegmentsByTheirDelimiters) {
  const std::string text = "a $x$ b $$y$$ c \\[z\\]";
  const Segment one = Find(text, 1), two = Find(text, 2), three = Find(text, 3), four = Find(text, 4);
  EXPECT_TRUE(one.found);
  EXPECT_EQ(one.text, "x");
  EXPECT_EQ(one.kind, kLatexMathInline);
  EXPECT_EQ(two.text, "y");
  EXPECT_EQ(two.kind, kLatexMathPlainDisplay);
  EXPECT_EQ(three.text, "z");
  EXPECT_EQ(three.kind, kLatexMathDisplay);
  EXPECT_FALSE(four.found);
  EXPECT_EQ(four.error, kMlErrorQxfNotFound);
  EXPECT_EQ(Count(text, false), 3);
}

TEST(LatexDriver, DelimiterEdgeCases) {
  struct Case {
    const char* text;
    bool found;
    const char* segment;
    int kind;
  };
  // clang-format off
  const Case cases[] = {
      {"$$x$$", true, "x", kLatexMathPlainDisplay},
      {"$$$x$$", true, "$x", kLatexMathPlainDisplay},
      {"$\\mbox{$a$}b$", true, "\\mbox{$a$}b", kLatexMathInline},
      {"$\\{x$", true, "\\{x", kLatexMathInline},
      {"$a % note\nb$", true, "a b", kLatexMathInline},
      {"$50\\% off$", true, "50\\% off", kLatexMathInline},
      // Each byte that makes a segment change, alone: it is never kept as it stands.
      {"$a\nb$", true, "ab", kLatexMathInline},
      {"$a\rb$", true, "ab", kLatexMathInline},
      {"$a%b$", true, "a", kLatexMathInline},
      {"$a b c$", true, "a b c", kLatexMathInline},
      // An escaped dollar sign is a character, not a delimiter.
      {"costs \\$5 and $x$", true, "x", kLatexMathInline},
      {"$a\\$b$", true, "a\\$b", kLatexMathInline},
      {"<math>x</math>", true, "x", kLatexMathTag},
      {"\\begin{equation}e\\end{equation}", true, "e", kLatexMathDisplay},
      // The first opening delimiter outside braces wins, whatever its kind.
      {"{$a$} $b$", true, "b", kLatexMathInline},
      {"\\(x\\) $y$", true, "x", kLatexMathInline},
      {"}$x$", true, "x", kLatexMathInline},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Segment s = Find(c.text, 1);
    EXPECT_EQ(s.found, c.found) << c.text;
    EXPECT_EQ(s.text, c.segment) << c.text;
    EXPECT_EQ(s.kind, c.kind) << c.text;
  }
  EXPECT_EQ(Find("$x", 1).error, kMlErrorIllegalLatex);
  EXPECT_EQ(Find("$x$", 0).error, kMlErrorQxfNotFound);
}

TEST(LatexDriver, ClosingSearchStaysLinearOnManyCandidates) {
  // Every "$" is a candidate closer that the unbalanced brace rejects.
  const std::string text = "${" + std::string(200000, '$');
  EXPECT_FALSE(Find(text, 1).found);
}

TEST(LatexDriver, ReadsBareTextAsInlineMathAndHandsBackDisplayFormulas) {
  const LatexReadResult bare = ReadLatexText("x^2");
  EXPECT_TRUE(bare.ok);
  EXPECT_NE(bare.dump.find("MultiScript"), std::string::npos);
  const LatexReadResult second = ReadLatexText("x^2", LatexTarget(1, 960, 2));
  EXPECT_FALSE(second.ok);
  EXPECT_EQ(second.error, kMlErrorQxfNotFound);
  const LatexReadResult unclosed = ReadLatexText("$x");
  EXPECT_FALSE(unclosed.ok);
  EXPECT_EQ(unclosed.error, kMlErrorIllegalLatex);

  const LatexReadResult display = ReadLatexText("a $x$ b $$y$$ c", LatexTarget(1, 960, 2));
  EXPECT_TRUE(display.ok);
  EXPECT_TRUE(display.handedBack);
  EXPECT_EQ(display.handedBackText, "$$y$$");
  EXPECT_EQ(display.dump, "");

  // The handed-back text is the caller's to read with the plain TeX reader:
  // the import succeeds and makes no equation text of its own.
  std::string qxf = "kept", handedBackText;
  bool handedBack = false;
  EXPECT_TRUE(ImportFromLatex("$$y$$", qxf, LatexTarget(), handedBack, handedBackText));
  EXPECT_TRUE(handedBack);
  EXPECT_EQ(handedBackText, "$$y$$");
  EXPECT_EQ(qxf, "");

  const LatexReadResult old = ReadLatexText("x", LatexTarget(1, 439));
  EXPECT_FALSE(old.ok);
  EXPECT_EQ(old.error, kMlErrorVersionNotSupported);
}

TEST(LatexDriver, BlanksBetweenAnEnvironmentCommandAndItsNameGo) {
  const LatexReadResult joined = ReadLatexText("$\\begin{matrix} a & b \\\\ c & d \\end{matrix} x$");
  ASSERT_TRUE(joined.ok);
  for (const char* spaced :
       {"$\\begin {matrix} a & b \\\\ c & d \\end   {matrix} x$",
        "$\\begin  {matrix} a & b \\\\ c & d \\end{matrix} x$", "$\\begin{matrix} a & b \\\\ c & d \\end {matrix} x$"})
    EXPECT_EQ(ReadLatexText(spaced).dump, joined.dump) << spaced;
  // Commands at the very end, and names that only start alike, are left as written.
  for (const char* unjoined : {"$x \\end$", "$x \\begin $", "$\\beginx {a}$", "$\\\\begin {a}$"}) {
    const LatexReadResult read = ReadLatexText(unjoined);
    EXPECT_EQ(read.dump.find("matrix"), std::string::npos) << unjoined;
  }
}

TEST(LatexDriver, ImportWritesQxf) {
  std::string qxf, handedBackText;
  bool handedBack = true;
  ASSERT_TRUE(ImportFromLatex("$\\frac{a}{b}$", qxf, LatexTarget(), handedBack, handedBackText));
  EXPECT_FALSE(handedBack);
  EXPECT_EQ(qxf.rfind("\\INFORMATION", 0), 0u);
  EXPECT_NE(qxf.find("\\SETTING"), std::string::npos);
  EXPECT_NE(qxf.find("\\CONTENT"), std::string::npos);
  EXPECT_NE(qxf.find("\\C"), std::string::npos);
}

// A control byte is refused wherever it stands: in the eight-byte words the
// search passes over whole, in the bytes after the last whole word, and after
// a line layout byte that sends the search byte by byte. Line layout, blanks
// and the bytes of longer characters are no control bytes.
TEST(LatexDriver, RefusesAControlByteWhereverItStands) {
  struct Case {
    std::string text;
    std::size_t at;  // 1-based byte of the refused control byte; 0 when the text is read
  };
  const std::string filler = "a+b=c^{2}-d_{1}";  // no control byte, longer than two words
  std::vector<Case> cases = {
      {filler, 0},
      {"x\t+\ny\r\v\f" + filler, 0},
      {"\xC3\xA9+\xE2\x88\x9E+\xA0\x80\x9F\xFF" + filler, 0},
      {"\n" + filler + '\x01', filler.size() + 2},
      {std::string("x\x7F") + "y", 2},
  };
  for (const char control : {'\x00', '\x01', '\x1F', '\x7F'})
    for (std::size_t position = 0; position <= filler.size(); ++position) {
      std::string text = filler;
      text.insert(position, 1, control);
      cases.push_back({text, position + 1});
    }
  for (const Case& c : cases) {
    std::string qxf, handedBackText;
    bool handedBack = false;
    const bool read = ImportFromLatex(c.text, qxf, LatexTarget(), handedBack, handedBackText);
    const std::string& where = CMlSingleton<CMlError>::GetInstance()->GetFunctionName();
    if (c.at == 0) {
      EXPECT_EQ(where.find("control character"), std::string::npos) << where;
      continue;
    }
    EXPECT_FALSE(read) << c.at;
    EXPECT_NE(where.find("at byte " + std::to_string(c.at)), std::string::npos) << where;
  }
}

TEST(LatexDriver, CountsSegmentsAndWrapsOnRequest) {
  EXPECT_EQ(Count("x^2", false), 0);
  EXPECT_EQ(Count("x^2", true), 1);
  EXPECT_EQ(Count("$a$ and $b$", true), 2);
  EXPECT_EQ(Count("", false), 0);
}

TEST(LatexDriver, IsLatexStringTruthTable) {
  struct Case {
    const char* text;
    bool latex;
  };
  // clang-format off
  const Case cases[] = {
      {"\\alpha", true},  {"\\ x", false},       {"\\1", false},   {"`x+1`", false},
      {"$x$", true},      {"amath x", false},    {"plain", false}, {"x\\", true},
      {"\\\xC3\xA9", true}, {"$`a`$", true},     {"a \\, b", true},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(IsLatexString(c.text), c.latex) << c.text;
}

TEST(LatexDriver, EmptyTreeStillWritesContent) {
  CMlConversionScope scope;
  CMlLatex reader(LatexTarget());
  bool handedBack = false;
  std::string handedBackText, qxf;
  ASSERT_TRUE(reader.ReadLatex("$$ $$", handedBack, handedBackText));
  EXPECT_TRUE(reader.OutputQxf(qxf));
  EXPECT_NE(qxf.find("\\CONTENT"), std::string::npos);
}

namespace {
// Each style row's attribute of a read for the target, written out.
std::string StyleRows(const CMlLatex& reader) {
  std::string rows;
  for (int i = 0; i < kLatexStyleCount; ++i) {
    const CMlAttribute& a = reader.GetStyleAttribute(i);
    rows += std::to_string(a.m_bExist) + a.m_strFontName + std::to_string(a.m_iFace) + std::to_string(a.m_dSize) +
            a.m_strSizeUnit + std::to_string(a.m_uiColor) + ";";
  }
  return rows;
}

std::string StyleRowsOfRead(std::int16_t platform, std::int32_t version) {
  CMlConversionScope scope;
  st_import_param param = LatexTarget();
  param.platform = platform;
  param.version = version;
  CMlLatex reader(param);
  bool handedBack = false;
  std::string handedBackText;
  EXPECT_TRUE(reader.ReadLatex("$x$", handedBack, handedBackText));
  return StyleRows(reader);
}

std::string StyleRowsOfFirstRead(std::int16_t platform, std::int32_t version) {
  std::string rows;
  std::thread([&] { rows = StyleRowsOfRead(platform, version); }).join();
  return rows;
}
}  // namespace

// The style attributes a thread keeps per kind of target: reads of one
// thread, whatever target the read before had, take the rows of their own
// target, as the first read of a thread does.
TEST(LatexDriver, StyleRowsFollowTheTargetOfEachRead) {
  const std::pair<std::int16_t, std::int32_t> targets[] = {{0, 351}, {1, 960}, {0, 960}, {0, 351}, {1, 440}, {0, 960}};
  for (const auto& [platform, version] : targets)
    EXPECT_EQ(StyleRowsOfRead(platform, version), StyleRowsOfFirstRead(platform, version))
        << platform << "/" << version;
  // The kinds differ: older Windows targets have no rows 8 to 10 and a smaller size.
  EXPECT_NE(StyleRowsOfFirstRead(0, 351), StyleRowsOfFirstRead(0, 960));
  EXPECT_FALSE(StyleRowsOfFirstRead(0, 960).empty());
  CMlLatex unread(LatexTarget());
  EXPECT_FALSE(unread.GetStyleAttribute(kLatexStyleVariable).m_bExist);
}
