// Reading an equation EPS back: the header values and the data block, from
// small texts that show each rule and from files the editor's writer made.
#include "QX_Mac/EpsHeader.h"

#include "export/eps/EpsWriter.h"
#include "export/readback/EpsDataBlock.h"
#include "export/tests/eps/EpsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorne::qxplugin {
namespace {

using pagehost::PageRect;

std::string Join(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

std::vector<std::string> Filler(int count) {
  return std::vector<std::string>(static_cast<std::size_t>(count), "%%Comment");
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::string> kHeader = {"%!PS-Adobe-2.0 EPSF-1.2",
                                          "%%BoundingBox: 1.5 -2 24.000 12.000",
                                          "%%Baseline: 9.250",
                                          "%%QXFDataBegin",
                                          "%% ABCD",
                                          "%% EFG",
                                          "%%QXFDataEnd",
                                          "%%EndComments"};
const std::vector<std::string> kProcedures = {"/QXDEF save def 40 dict begin", "/SHOWBSLINE 0 def", "end"};

struct Expected {
  std::optional<PageRect> box;  // nothing: not found (the caller's left and right stay)
  float baseline = 0;
  bool flag = true;  // the caller's value when the flag is not found
  QXDataStatus status = QXDataStatus::kComplete;
  std::string data = "ABCDEFG";
};

struct Case {
  const char* what;
  std::string text;
  Expected expected;
};

TEST(EpsHeader, ReadsEachTableCase) {
  const PageRect box{1.5, -2, 24, 12};
  const Expected full{box, 9.25f, false};
  Expected noMarkers{std::nullopt, 0, true, QXDataStatus::kNone, ""};
  Expected shortLines{std::nullopt, 0, true, QXDataStatus::kNone, ""};
  Expected doubled{PageRect{0, 0, 0, 24}, 0, true, QXDataStatus::kNone, ""};
  Expected damaged = full;
  damaged.status = QXDataStatus::kDamaged;
  damaged.data.clear();
  Expected notNumbers{std::nullopt, 0, true, QXDataStatus::kNone, ""};
  Expected flagOn = full;
  flagOn.flag = true;
  const std::string longData(3000, 'Q');
  Expected longLine = full;
  longLine.data = "ABCD" + longData;

  const Case cases[] = {
      {"LF line ends", Join(kHeader + kProcedures, "\n"), full},
      {"CR line ends", Join(kHeader + kProcedures, "\r"), full},
      {"CR LF line ends", Join(kHeader + kProcedures, "\r\n"), full},
      {"no line end after the last line",
       Join(kHeader + kProcedures, "\n").substr(0, Join(kHeader + kProcedures, "\n").size() - 1), full},
      {"markers before line 101", Join(Filler(90) + kHeader + kProcedures, "\n"), full},
      {"markers after line 101", Join(Filler(150) + kHeader + kProcedures, "\n"), full},
      {"markers after line 101, CR LF", Join(Filler(120) + kHeader + kProcedures, "\r\n"), full},
      {"no markers", Join(Filler(5), "\n"), noMarkers},
      {"marker lines without values", Join({"%%BoundingBox:", "%%Baseline:", "%%Baseline: ", "/SHOWBSLINE"}, "\n"),
       shortLines},
      {"doubled blank in the bounding box", "%%BoundingBox:  0.000 0.000 24.000 12.000\n", doubled},
      {"nan, inf and 1e300", Join({"%%BoundingBox: 0 0 inf 12", "%%Baseline: nan", "%%Baseline: 1e300"}, "\n"),
       notNumbers},
      {"data block without end line",
       Join({kHeader[0], kHeader[1], kHeader[2], kHeader[3], kHeader[4], kHeader[5], "%%EndComments",
             "/SHOWBSLINE 0 def"},
            "\n"),
       damaged},
      {"data after %%EndComments is not the header's",
       Join({kHeader[1], kHeader[2], "%%EndComments", "%%QXFDataBegin", "%% AB", "%%QXFDataEnd", "/SHOWBSLINE 0 def"},
            "\n"),
       Expected{box, 9.25f, false, QXDataStatus::kNone, ""}},
      {"any digit but 0 shows the baseline",
       Join({kHeader[1], kHeader[2], kHeader[3], kHeader[4], kHeader[5], kHeader[6], "%%EndComments",
             "/SHOWBSLINE x def"},
            "\n"),
       flagOn},
      {"the exact box is read in place of the whole-point one after it",
       Join(
           std::vector<std::string>{kHeader[0], "%%BoundingBox: 1 -3 25 13", "%%HiResBoundingBox: 1.5 -2 24.000 12.000",
                                    kHeader[2], kHeader[3], kHeader[4], kHeader[5], kHeader[6], "%%EndComments"} +
               kProcedures,
           "\n"),
       full},
      {"an exact box before the whole-point one",
       Join(
           std::vector<std::string>{kHeader[0], "%%HiResBoundingBox: 1.5 -2 24.000 12.000", "%%BoundingBox: 1 -3 25 13",
                                    kHeader[2], kHeader[3], kHeader[4], kHeader[5], kHeader[6], "%%EndComments"} +
               kProcedures,
           "\n"),
       full},
      {"a data line of 3003 bytes is kept whole",
       Join({kHeader[1], kHeader[2], kHeader[3], kHeader[4], "%% " + longData, kHeader[6], "%%EndComments",
             "/SHOWBSLINE 0 def"},
            "\n"),
       longLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageRect read{-7, 99, -8, 99};
    float baseline = -1;
    bool flag = true;
    EXPECT_EQ(GetBaselineInfo(std::string_view(c.text), read, baseline, flag), 1);
    const PageRect notFound{-7, 0, -8, 0};  // top and bottom cleared, left and right kept
    EXPECT_EQ(read, c.expected.box.value_or(notFound));
    EXPECT_EQ(baseline, c.expected.baseline);
    EXPECT_EQ(flag, c.expected.flag);
    std::string data = "old";
    EXPECT_EQ(getQXDataFromQXEPS(c.text, data), c.expected.status);
    EXPECT_EQ(data, c.expected.data);
  }
}

TEST(EpsHeader, LineReadersRefuseLinesShorterThanTheirOffsets) {
  PageRect box{5, 5, 5, 5};
  EXPECT_FALSE(getBoundingBoxInfo("%%BoundingBox:", box));
  EXPECT_EQ(box, (PageRect{5, 5, 5, 5}));
  EXPECT_EQ(getBaselineInfo("%%Baseline:"), std::nullopt);
  EXPECT_EQ(getBaselineInfo("%%Baseline: 12.000\t"), 12.0);  // a TAB belongs to the number
  EXPECT_EQ(getBaselineInfo("%%Baseline: 12.000 rest"), 12.0);
  EXPECT_EQ(getShowBaselineFlag("/SHOWBSLINE "), std::nullopt);
  EXPECT_EQ(getShowBaselineFlag("/SHOWBSLINE 1 def"), true);
  EXPECT_TRUE(getBoundingBoxInfo("%%BoundingBox: 0.000 0.000 24.000 12.000", box));
  EXPECT_EQ(box, (PageRect{0, 0, 24, 12}));
}

// ---- Files the editor's writer made

class WrittenEpsTest : public eps::test::EpsTest {
 protected:
  // The plug-in's data, decoded by the editor's own reader (which reads
  // lines of the editor's width, so the data is broken into such lines).
  std::optional<std::string> PluginReadBack(const std::string& epsText) {
    std::string data;
    if (getQXDataFromQXEPS(epsText, data) != QXDataStatus::kComplete) return std::nullopt;
    constexpr std::size_t kWidth = 100;
    std::string block = "%%QXFDataBegin\r";
    for (std::size_t at = 0; at < data.size(); at += kWidth) block += "%% " + data.substr(at, kWidth) + "\r";
    return eps::EquationTextFromEpsOrPdf(block + "%%QXFDataEnd\r");
  }
};

TEST_F(WrittenEpsTest, EveryExampleEquationIsReadBackExactly) {
  for (const auto& file : eps::test::ExampleFiles()) {
    SCOPED_TRACE(file.filename().string());
    std::unique_ptr<CEqn> eqn = Load(eps::test::Slurp(file));
    ASSERT_TRUE(eqn);
    const std::string text = Export(*eqn);
    const std::optional<std::string> written = eps::EquationTextFromEpsOrPdf(text);
    ASSERT_TRUE(written);
    EXPECT_EQ(PluginReadBack(text), written);
    PageRect box;
    float baseline = 0;
    bool flag = true;
    GetBaselineInfo(std::string_view(text), box, baseline, flag);
    EXPECT_GT(box.right, box.left);
    EXPECT_GT(baseline, 0);
    EXPECT_FALSE(flag);
  }
}

// A 26 by 26 matrix whose cells hold varied letters and digits, so that its
// compressed data runs to well over a hundred lines.
std::string MatrixText(int size) {
  constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr int kCellCharacters = 16;
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;  // any fixed sequence will do
    return (seed >> 16) & 0x7FFF;
  };
  std::string rows;
  for (int r = 0; r < size; ++r) {
    rows += "\\R(1," + std::to_string(size) + "){";
    for (int c = 0; c < size; ++c) {
      std::string cell;
      for (int k = 0; k < kCellCharacters; ++k) cell += kAlphabet[next() % kAlphabet.size()];
      rows += "\\B{\\C(" + cell + ")}";
    }
    rows += "}";
  }
  const std::string n = std::to_string(size);
  return eps::test::EquationText("\\T(47," + n + "," + n + ",1,2,2){" + rows + "}");
}

TEST_F(WrittenEpsTest, ALargeMatrixIsReadBackWhole) {
  std::unique_ptr<CEqn> eqn = Load(MatrixText(26));
  ASSERT_TRUE(eqn);
  const std::string text = Export(*eqn);
  const std::vector<std::string_view> lines = EpsLines(text);
  std::size_t endLine = 0;
  while (endLine < lines.size() && lines[endLine] != kDataEndMarker) ++endLine;
  EXPECT_GT(endLine, 101u);  // where a 101-line window would have cut the data
  const std::optional<std::string> written = eps::EquationTextFromEpsOrPdf(text);
  ASSERT_TRUE(written);
  EXPECT_EQ(PluginReadBack(text), written);
}

}  // namespace
}  // namespace vorne::qxplugin
