// The warning when a letter style's program font is missing: the model's
// font service decides what is installed, so a stand-in service shows it.
#include "editor/StyleFonts.h"
#include "foundation/TextIds.h"
#include "model/CEqPref.h"
#include "model/tests/ModelTestSupport.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/ui/Alerts.h"

#include <gtest/gtest.h>

namespace vorne::test {
namespace {

class StyleFontWarning : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    fonts.families = {"QXa Fraktur", "QXa Pascal"};  // "QXa Fermat" is missing
    CEqPref::sCheckMissingFonts = 1;
  }
  void TearDown() override {
    vorne::UnloadProgramTexts();
    ModelTest::TearDown();
  }
  vorne::ScopedHeadlessAlerts alerts;
};

TEST_F(StyleFontWarning, AMissingFamilyIsNamedInACautionAlert) {
  ASSERT_TRUE(vorne::LoadProgramTexts(vorne::kBuildProgramTextsFile));
  ed_warn_if_style_font_missing(EQSTYLE_BLACKBOARD);
  ASSERT_EQ(alerts->Shown().size(), 1u);
  const vorne::AlertRecord& shown = alerts->Shown()[0];
  EXPECT_EQ(shown.kind, vorne::AlertKind::Caution);
  EXPECT_EQ(shown.alertId, texts::kMessageAlertId);
  EXPECT_NE(shown.params[0].find("\xD2QXa Fermat\xD3"), std::string::npos) << shown.params[0];
  EXPECT_EQ(shown.params[0].find("%s"), std::string::npos);
}

TEST_F(StyleFontWarning, WithoutItsTextTheAlertStillNamesTheFamily) {
  ed_warn_if_style_font_missing(EQSTYLE_BLACKBOARD);
  ASSERT_EQ(alerts->Shown().size(), 1u);
  EXPECT_EQ(alerts->Shown()[0].params[0], "QXa Fermat");
}

TEST_F(StyleFontWarning, NothingWhenInstalledNotNeededOrNotAsked) {
  ed_warn_if_style_font_missing(EQSTYLE_FRAKTUR);       // installed
  ed_warn_if_style_font_missing(EQSTYLE_CALLIGRAPHIC);  // installed
  ed_warn_if_style_font_missing(EQSTYLE_TEXT);          // needs no program font
  CEqPref::sCheckMissingFonts = 0;
  ed_warn_if_style_font_missing(EQSTYLE_BLACKBOARD);
  EXPECT_TRUE(alerts->Shown().empty());
}

}  // namespace
}  // namespace vorne::test
