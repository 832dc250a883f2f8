// The command-line tool's pictures are the editor's: qxrender writes the
// bytes Save As writes for the same equation with the factory options.
#include "app/document/DocumentExport.h"
#include "app/picture/PictureExport.h"
#include "export/tests/eps/EpsTestSupport.h"

namespace picture::test {
namespace {

using eps::test::EpsTest;
using eps::test::ExamplesDir;
using eps::test::Slurp;

TEST_F(EpsTest, QxrenderWritesThePngSaveAsWrites) {
  // The tool's view rate and the resolution preference that stands for it.
  struct Case {
    short rate;
    std::int16_t resolutionDpi;
  };
  for (const char* name : {"01-linear", "13-stretchy-fences"}) {
    const std::string text = Slurp(ExamplesDir() / (std::string(name) + ".qxf"));
    for (const Case c : {Case{200, 144}, Case{100, 72}, Case{300, 216}}) {
      std::string error;
      const std::optional<std::string> tool =
          EquationPictureFileBytes(text, PictureKind::kPng, FactorySaveAsOptions(c.rate), error);
      ASSERT_TRUE(tool.has_value()) << name << ": " << error;
      auto eqn = Load(text);
      ASSERT_TRUE(eqn) << name;
      CPref options = CPref::FactoryRecord();
      options.m_ImageResolution = c.resolutionDpi;
      doc::ExportSettings settings;
      settings.options = &options;
      const doc::ExportResult saved = doc::ExportDocument(*eqn, doc::kKindPng, settings);
      ASSERT_TRUE(saved.bytes.has_value()) << name;
      EXPECT_TRUE(*tool == *saved.bytes) << name << " at " << c.rate << " %";
      // Transparent (a colour table whose white is see-through: the
      // examples have fewer than 256 colours), with its resolution chunk.
      EXPECT_EQ(static_cast<unsigned char>((*tool)[25]), 3u) << name << ": colour type colour table";
      EXPECT_NE(tool->find("tRNS"), std::string::npos) << name;
      EXPECT_NE(tool->find("pHYs"), std::string::npos) << name;
    }
  }
  EXPECT_EQ(CPref::FactoryRecord().m_ImageResolution, 144) << "Save As at 200 % is the factory's picture";
}

}  // namespace
}  // namespace picture::test
