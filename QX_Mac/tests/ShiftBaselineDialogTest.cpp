// The shift-baseline and about dialogs, played through the simulated host's
// dialog sessions on the toolkit's headless model.
#include "LayoutFixture.h"
#include "QX_Mac/AboutDialog.h"
#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/EpsHeader.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/ShiftBaselineDialog.h"
#include "platform/pagehost/sim/SimDialogSession.h"
#include "platform/ui/Registrar.h"

namespace vorne::qxplugin::test {
namespace {

using pagehost::sim::SimDialogSession;
using namespace shift_widget;

// The header line starting with `marker` set to `line`.
std::string WithLine(std::string eps, std::string_view marker, const std::string& line) {
  const std::size_t at = eps.find(marker);
  if (at == std::string::npos) return eps;
  const std::size_t end = eps.find_first_of("\r\n", at);
  return eps.replace(at, end - at, line);
}

class ShiftBaselineDialog : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ui::URegistrar::RegisterStandardClasses();
    RegisterPluginDialogs();
    // The inline equation made 20.5 points high, its baseline 15 points
    // down, drawing its baseline. The exact box is the one read; the
    // whole-point box around it must not be.
    std::string eps = ReadBytes(eq2);
    eps = WithLine(eps, kBoundingBoxMarker, "%%BoundingBox: 0 0 30 21");
    eps = WithLine(eps, kHiResBoundingBoxMarker, "%%HiResBoundingBox: 0 0 30 20.5");
    eps = WithLine(eps, kBaselineMarker, "%%Baseline: 15");
    eps = WithLine(eps, "/SHOWBSLINE", "/SHOWBSLINE 1 def");
    WriteBytes(eq2, eps);
    ASSERT_TRUE(host.SetBaselineShift(inlineEq, -4));
    SelectInline();
  }
  void TearDown() override {
    ui::UDesktop::DestroyAll();
    ui::UReanimator::ResetWindowDescriptions();
    ui::URegistrar::Reset();
  }
  void SelectInline() { host.SelectText({doc, story, kInlineAt, kInlineAt + 1}); }
  bool FileShowsBaseline(const std::string& path) { return ReadBytes(path).find("/SHOWBSLINE 1") != std::string::npos; }
};

TEST_F(ShiftBaselineDialog, ShowsThePositionAndKeepsTheShiftAfterOK) {
  const std::string bytes = ReadBytes(eq2);
  host.ScriptDialog([](SimDialogSession& s) {
    EXPECT_EQ(s.Text(kPosition), "16.5");
    EXPECT_EQ(s.Text(kHeightText), "20.5 pt");
    EXPECT_EQ(s.Text(kWidthText), "30 pt");
    EXPECT_EQ(s.Text(kBaselineText), "15 pt");
    EXPECT_EQ(s.Value(kShowBaseline), 1);
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_TRUE(RunShiftBaselineDialog(context));
  EXPECT_EQ(host.BaselineShift(inlineEq), -4.0);
  EXPECT_EQ(ReadBytes(eq2), bytes);
}

TEST_F(ShiftBaselineDialog, ResetPutsTheBaselineInAndOKWritesTheFlag) {
  host.ScriptDialog([](SimDialogSession& s) {
    EXPECT_TRUE(s.Click(kReset));
    EXPECT_EQ(s.Text(kPosition), "15");
    EXPECT_EQ(s.Value(kShowBaseline), 0);
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_TRUE(RunShiftBaselineDialog(context));
  EXPECT_FALSE(FileShowsBaseline(eq2));
  EXPECT_EQ(host.BaselineShift(inlineEq), 15 - 20.5);
  EXPECT_EQ(host.UndoNames(doc), std::vector<std::string>{"Shift Baseline"});
}

TEST_F(ShiftBaselineDialog, OnlyTheShiftChangedLeavesTheFileAlone) {
  const std::string bytes = ReadBytes(eq2);
  host.ScriptDialog([](SimDialogSession& s) {
    EXPECT_TRUE(s.Type(kPosition, " 18 "));
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_TRUE(RunShiftBaselineDialog(context));
  EXPECT_EQ(host.BaselineShift(inlineEq), 18 - 20.5);
  EXPECT_EQ(ReadBytes(eq2), bytes);
}

TEST_F(ShiftBaselineDialog, APositionThatIsNoNumberKeepsTheDialogOpen) {
  for (const char* typed : {"abc", "", "16,5", "1e400", "nan", "2000"}) {
    SCOPED_TRACE(typed);
    host.ScriptDialog([&](SimDialogSession& s) {
      EXPECT_TRUE(s.Type(kPosition, typed));
      EXPECT_FALSE(s.PressOK());
      EXPECT_TRUE(s.IsOpen());
      s.PressCancel();
    });
    EXPECT_FALSE(RunShiftBaselineDialog(context));
    EXPECT_EQ(host.Dialogs().back().refusedAt, std::vector<ui::PaneIDT>{kPosition});
    EXPECT_EQ(host.BaselineShift(inlineEq), -4.0);
  }
  EXPECT_EQ(AlertTexts(), std::vector<std::string>(6, Text("0x7D200kStrKeyPositionNotNumber")));
}

TEST_F(ShiftBaselineDialog, WithoutAnInlineEquationTheDialogIsEmpty) {
  for (const std::vector<pagehost::ItemRef>& items : {std::vector<pagehost::ItemRef>{}, {freeEq}}) {
    host.SelectItems(items);
    host.ScriptDialog([](SimDialogSession& s) {
      EXPECT_EQ(s.Text(kPosition), "");
      EXPECT_EQ(s.Text(kHeightText), "");
      EXPECT_TRUE(s.PressOK());
    });
    EXPECT_TRUE(RunShiftBaselineDialog(context));
  }
  EXPECT_TRUE(host.UndoNames(doc).empty());
}

TEST_F(ShiftBaselineDialog, AnEmbeddedLinkOutsideTheResultFoldersIsNeverWritten) {
  const std::string outside = home.Path() + "/elsewhere/eq.eps";
  WriteBytes(outside, ReadBytes(eq2));
  const pagehost::ItemRef graphic = GraphicOf(inlineEq);
  ASSERT_TRUE(host.Relink(graphic, outside));
  ASSERT_TRUE(host.EmbedLink(graphic));
  const std::string bytes = ReadBytes(outside);
  host.ScriptDialog([](SimDialogSession& s) {
    EXPECT_TRUE(s.Click(kShowBaseline));
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_TRUE(RunShiftBaselineDialog(context));
  EXPECT_EQ(ReadBytes(outside), bytes);
  const pagehost::LinkInfo link = *host.LinkOf(graphic);
  EXPECT_NE(link.path, outside);
  EXPECT_EQ(std::filesystem::path(link.path).parent_path().string(), folder);
  EXPECT_FALSE(FileShowsBaseline(link.path));
  EXPECT_EQ(link.state, pagehost::LinkState::kEmbedded);
  EXPECT_EQ(host.BaselineShift(inlineEq), -4.0);
}

TEST_F(ShiftBaselineDialog, AFailedHostStepPutsTheFileBack) {
  ASSERT_TRUE(host.EmbedLink(GraphicOf(inlineEq)));
  const std::string bytes = ReadBytes(eq2);
  int steps = 0;
  for (;; ++steps) {
    SelectInline();
    const auto before = Snapshot();
    host.ScriptDialog([](SimDialogSession& s) {
      EXPECT_TRUE(s.Click(kShowBaseline));
      EXPECT_TRUE(s.PressOK());
    });
    host.FailHostStepAfter(steps);
    RunShiftBaselineDialog(context);
    if (host.FailureIsPending()) {
      host.CancelFailure();
      break;
    }
    SCOPED_TRACE("host step " + std::to_string(steps));
    EXPECT_EQ(ReadBytes(eq2), bytes);
    EXPECT_TRUE(Snapshot() == before);
  }
  EXPECT_GE(steps, 3);  // unembed, embed again, shift
  EXPECT_FALSE(FileShowsBaseline(eq2));
}

TEST_F(ShiftBaselineDialog, TheAboutButtonShowsTheAboutText) {
  host.ScriptDialog([](SimDialogSession& s) {
    EXPECT_TRUE(s.Click(about_widget::kAboutButton));
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_TRUE(RunAboutDialog(context));
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text("0x7D200kAboutDialogTitleKey")});
  EXPECT_EQ(host.Dialogs().back().descriptionId, kAboutDialogId);
}

TEST(PointsText, FormatsAndParsesWithoutTheLocale) {
  const std::pair<double, const char*> shown[] = {
      {16.5, "16.5"}, {20.5, "20.5"}, {-4, "-4"}, {1.0 / 3, "0.3333333"}, {123456789, "1.234568e+08"}, {0, "0"}};
  for (const auto& [value, text] : shown) EXPECT_EQ(FormatPoints(value), text);
  EXPECT_EQ(ParsePoints("16.5"), 16.5);
  EXPECT_EQ(ParsePoints(" +3 "), 3);
  EXPECT_EQ(ParsePoints("-0.25"), -0.25);
  for (const char* refused : {"", " ", "abc", "16,5", "1.5pt", "inf", "nan", "1e999", "--1"})
    EXPECT_EQ(ParsePoints(refused), std::nullopt) << refused;
}

}  // namespace
}  // namespace vorne::qxplugin::test
