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
  for (const char* name : {"01-linear", "13-stretchy-fences"}) {
    const std::string text = Slurp(ExamplesDir() / (std::string(name) + ".qxf"));
    for (short rate : {100, 250}) {
      std::string error;
      const std::optional<std::string> tool =
          EquationPictureFileBytes(text, PictureKind::kPng, FactorySaveAsOptions(rate), error);
      ASSERT_TRUE(tool.has_value()) << name << ": " << error;
      auto eqn = Load(text);
      ASSERT_TRUE(eqn) << name;
      doc::ExportSettings settings;
      settings.options = &CPref::FactoryRecord();
      settings.exportRatePercent = rate;
      const doc::ExportResult saved = doc::ExportDocument(*eqn, doc::kKindPng, settings);
      ASSERT_TRUE(saved.bytes.has_value()) << name;
      EXPECT_TRUE(*tool == *saved.bytes) << name << " at " << rate << " %";
      // Transparent, with its resolution chunk.
      EXPECT_EQ(static_cast<unsigned char>((*tool)[25]), 6u) << name << ": colour type RGBA";
      EXPECT_NE(tool->find("pHYs"), std::string::npos) << name;
    }
  }
}

}  // namespace
}  // namespace picture::test
