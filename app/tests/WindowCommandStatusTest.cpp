// Whether the document window's commands are enabled and marked, as a table
// of situations: an empty equation, typed text, a selection, view rates,
// display flags, preferences, templates around the caret and the clipboard.
#include "app/application/WindowCommandNumbers.h"
#include "app/tests/DocumentWindowTestSupport.h"
#include "platform/clip/Scrap.h"

#include <functional>

namespace vorne::test {
namespace {

struct StatusCase {
  const char* situation;
  std::function<void(DocumentWindowTest&)> arrange;
  ui::CommandT command;
  bool enabled;
  bool marked;
};

class WindowCommandStatus : public DocumentWindowTest {
 public:
  void TearDown() override {
    ClearCurrentScrap();
    DocumentWindowTest::TearDown();
  }
};

void Nothing(DocumentWindowTest&) {}
void SetRate(DocumentWindowTest& t, short rate) { t.View().Edit()->EView(rate); }

TEST_F(WindowCommandStatus, EachSituationEnablesAndMarksTheCommandsItShould) {
  auto typed = [](const std::string& text) { return [text](DocumentWindowTest& t) { t.Type(text); }; };
  auto rate = [](short r) { return [r](DocumentWindowTest& t) { SetRate(t, r); }; };
  auto opened = [](const std::string& content) { return [content](DocumentWindowTest& t) { t.Open(content); }; };
  // clang-format off
  const std::vector<StatusCase> cases = {
      {"empty equation: select all", Nothing, kCmdSelectAll, false, false},
      {"empty equation: speaking", Nothing, kCmdSpeak, false, false},
      {"empty equation: the web query", Nothing, kCmdKnowledgeQuery, false, false},
      {"empty equation: undo", Nothing, kCmdUndoEdit, false, false},
      {"typed: select all", typed("ab"), kCmdSelectAll, true, false},
      {"typed: undo", typed("ab"), kCmdUndoEdit, true, false},
      {"typed: redo", typed("ab"), kCmdRedoEdit, false, false},
      {"no selection: cut", typed("ab"), kCmdCut, false, false},
      {"no selection: copy as MathML", typed("ab"), kCmdCopyAsMathML, false, false},
      {"no selection: nudge", typed("ab"), kCmdNudgeLeft, false, false},
      {"no selection: size step up", typed("ab"), kCmdSizeUpOne, false, false},
      {"selection: cut", [](DocumentWindowTest& t) { t.Type("ab"); t.Window().ObeyCommand(kCmdSelectAll, nullptr); }, kCmdCut, true, false},
      {"selection: nudge", [](DocumentWindowTest& t) { t.Type("ab"); t.Window().ObeyCommand(kCmdSelectAll, nullptr); }, kCmdNudgeLeft, true, false},
      {"rate 300: its preset marked", rate(300), 10202, true, true},
      {"rate 300: another preset unmarked", rate(300), 10200, true, false},
      {"rate 3100: zoom in", rate(3100), kCmdZoomIn, true, false},
      {"rate 3101: zoom in", rate(3101), kCmdZoomIn, false, false},
      {"rate 199: zoom out", rate(199), kCmdZoomOut, false, false},
      {"rate 200: zoom out", rate(200), kCmdZoomOut, true, false},
      {"rate 3190: zoom in a little", rate(3190), kCmdZoomInLittle, true, false},
      {"rate 3191: zoom in a little", rate(3191), kCmdZoomInLittle, false, false},
      {"rate 3200: zoom in a point", rate(3200), kCmdZoomInOne, false, false},
      {"control marks on", [](DocumentWindowTest& t) { t.Edit().m_ShowControl = 1; }, kCmdShowControl, true, true},
      {"control marks off", [](DocumentWindowTest& t) { t.Edit().m_ShowControl = 0; }, kCmdShowControl, true, false},
      {"caret preference on", [](DocumentWindowTest&) { CEqPref::sShowCursor = 1; }, kCmdShowCaret, true, true},
      {"shortcut keys off", [](DocumentWindowTest&) { CEqPref::sTolviShortcutKeyON = 0; }, kCmdPaletteShortcutKeys, true, false},
      {"automatic style 4", [](DocumentWindowTest&) { CEqPref::sAutoApplyStyle = 8; }, 10434, true, true},
      {"upright words without automatic style 2", [](DocumentWindowTest&) { CEqPref::sAutoApplyStyle = 0; }, kCmdUprightVariablesInWords, false, false},
      {"upright words with automatic style 2", [](DocumentWindowTest&) { CEqPref::sAutoApplyStyle = 2; }, kCmdUprightVariablesInWords, true, false},
      {"the style with no command", Nothing, kCmdNoStyle, false, false},
      {"typed TeX after x^2", typed("x^2"), kCmdConvertTeX, true, false},
      {"plain letters are no TeX", typed("ab"), kCmdConvertTeX, false, false},
      {"no matrix: add a row", typed("ab"), kCmdMatrixAddRowAfter, false, false},
      {"no fence: fence height", typed("ab"), kCmdFenceHeightUp, false, false},
      {"no script: script alignment", typed("ab"), kCmdScriptAlignmentCycle, false, false},
      {"in a fraction: root alignment cycle",
       opened("\\B{\\T(6){\\B{\\C(x)}\\B{\\C(y)}\\V(23)}}"), kCmdTemplateAlignmentCycle, false, false},
      {"empty clipboard: paste", [](DocumentWindowTest&) { ClearCurrentScrap(); }, kCmdPaste, false, false},
      {"text on the clipboard: paste",
       [](DocumentWindowTest&) {
         ClearCurrentScrap();
         ScrapRef scrap = nullptr;
         GetCurrentScrap(&scrap);
         PutScrapFlavor(scrap, MakeFourCharCode('T', 'E', 'X', 'T'), 0, 1, "x");
       },
       kCmdPaste, true, false},
      {"only a picture on the clipboard: paste as text",
       [](DocumentWindowTest&) {
         ClearCurrentScrap();
         ScrapRef scrap = nullptr;
         GetCurrentScrap(&scrap);
         PutScrapFlavor(scrap, MakeFourCharCode('P', 'N', 'G', 'f'), 0, 1, "x");
       },
       kCmdPasteAsText, false, false},
      {"the dialogs are there", Nothing, kCmdStyleDialog, true, false},
      {"close all", Nothing, kCmdCloseAll, true, false},
  };
  // clang-format on
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.situation);
    TearDown();
    SetUp();
    c.arrange(*this);
    const ui::CommandStatus status = Status(c.command);
    EXPECT_EQ(status.enabled, c.enabled);
    EXPECT_EQ(status.usesMark && status.mark == ui::kCheckMark, c.marked);
  }
}

TEST_F(WindowCommandStatus, TheRuleItemsSayWhetherTheyAddOrRemove) {
  // Two lines: the caret in the second one can put a rule above it.
  Open("\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}");
  CEqEdit& ed = Edit();
  ed.m_CurBox = ed.m_Root->m_Child->m_Next;
  ed.m_CurNode = nullptr;
  ed.ed_refresh_after_change();
  ui::CommandStatus above = Status(kCmdRuleAbove);
  EXPECT_TRUE(above.enabled);
  EXPECT_EQ(above.name, "Rule Above Line");
  EXPECT_FALSE(Status(kCmdRuleBelow).enabled) << "no line follows the second";
  Window().ObeyCommand(kCmdRuleAbove, nullptr);
  above = Status(kCmdRuleAbove);
  EXPECT_EQ(above.name, "Remove Rule Above Line");
  const ui::CommandStatus thick = Status(kCmdThickRuleAbove);
  EXPECT_TRUE(thick.enabled);
  EXPECT_EQ(thick.mark, ui::kCheckMark) << "lines of a plain pile take the thick rule";
}

}  // namespace
}  // namespace vorne::test
