// The equation's data read back from the EPS and PDF files it was written to.
#include "export/tests/eps/EpsTestSupport.h"

#include "export/codec/SixBitText.h"
#include "export/pdf/EpsToPdf.h"
#include "export/readback/EpsDataBlock.h"
#include "model/qxf/QxfWriter.h"

#include <unistd.h>

namespace eps::test {
namespace {

std::string OwnText(CEqn& eqn) {
  HString text;
  qxf::eq_save_all(eqn, text);
  return std::string(text.text(), static_cast<size_t>(text.length()));
}

bool HaveGhostscript() { return access("/usr/bin/gs", X_OK) == 0 || access("/usr/local/bin/gs", X_OK) == 0; }

TEST_F(EpsTest, EveryExampleReadsBackFromItsEpsAndPdf) {
  for (const fs::path& file : ExampleFiles()) {
    auto eqn = Load(Slurp(file));
    ASSERT_TRUE(eqn) << file;
    const std::string own = OwnText(*eqn);
    const std::string eps = Export(*eqn);
    EXPECT_EQ(EquationTextFromEpsOrPdf(eps), own) << file;
    if (!HaveGhostscript()) continue;
    EpsSettings settings = FixedSettings();
    settings.forPdf = true;
    std::optional<std::string> pdf = EPSToPDF(eqn.get(), eps, settings);
    ASSERT_TRUE(pdf.has_value()) << file;
    EXPECT_EQ(pdf->rfind("%PDF-", 0), 0u) << file;
    EXPECT_NE(pdf->find("%%Baseline: "), std::string::npos) << file;
    EXPECT_EQ(pdf->substr(pdf->size() - 6, 5), "%%EOF") << file;
    EXPECT_EQ(EquationTextFromEpsOrPdf(*pdf), own) << file;
  }
}

TEST(EpsDataBlock, BlocksThatCannotHoldAnEquationAreRefused) {
  const std::string good = "QXF." + SixBitWebText(std::string("\x1F\x8B", 2)) + ".qxf";
  struct Case {
    std::string text;
    bool hasBlock;
  };
  // clang-format off
  const Case cases[] = {
      {"%!PS\r%%EndComments\r", false},
      {"%%QXFDataBegin\r%% 0123\r%%QXFDataEnd\r", true},                    // too short
      {"%%QXFDataBegin\r%% 0123456789abcdef\r%%QXFDataEnd\r", true},        // not a compressed block
      {"%%QXFDataBegin\n%% QXF.(((((((((((((((((((.qxf\n%%QXFDataEnd\n", true},
      {"%%QXFDataBegin\r%% " + std::string(4000, 'o') + "\r%%QXFDataEnd\r", true},  // cut at 256 per line
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(getQXDataFromQXEPS(c.text).has_value(), c.hasBlock) << c.text.substr(0, 40);
    EXPECT_EQ(EquationTextFromEpsOrPdf(c.text), std::nullopt) << c.text.substr(0, 40);
  }
  // Lines are joined without their leading blanks and marks, up to the end line.
  EXPECT_EQ(getQXDataFromQXEPS("x\r%%QXFDataBegin\r%% ab\n  %%%cd\r%%QXFDataEnd\r%% ef\r"), "abcd");
  EXPECT_EQ(getQXDataFromQXEPS("%%QXFDataBegin\r%% " + std::string(300, 'o'))->size(), 256u - 3u);
}

}  // namespace
}  // namespace eps::test
