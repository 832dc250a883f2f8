// The document window's commands reach the editor: clear, zoom steps shown
// in the view-rate pop-up, typed TeX, display flags, undo and redo, and the
// dialogs that are asked for.
#include "app/application/WindowCommandNumbers.h"
#include "app/tests/DocumentWindowTestSupport.h"
#include "app/application/MenuBarResource.h"
#include "editor/ClipboardFlavors.h"
#include "platform/clip/Scrap.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Menus.h"

namespace vorne::test {
namespace {

class DocumentWindowCommands : public DocumentWindowTest {};

TEST_F(DocumentWindowCommands, ClearWithoutASelectionChangesNothing) {
  Type("ab");
  const std::string before = Content();
  const int undo = Edit().m_ActionMgr.m_UndoCount;
  EXPECT_TRUE(Window().ObeyCommand(kCmdClear, nullptr));
  EXPECT_EQ(Content(), before);
  EXPECT_EQ(Edit().m_ActionMgr.m_UndoCount, undo);
  Window().ObeyCommand(kCmdSelectAll, nullptr);
  Window().ObeyCommand(kCmdClear, nullptr);
  EXPECT_EQ(Edit().m_Root->m_Child, nullptr) << "with a selection the selection goes";
}

TEST_F(DocumentWindowCommands, ZoomStepsShowARateThatIsNoPresetInTheLastItem) {
  ui::LPane* popup = Window().FindPaneByID(kViewRatePopupID);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(View().ViewRate(), 300) << "the preference's view rate";
  EXPECT_EQ(popup->GetValue(), 4);
  for (int k = 0; k < 5; ++k) Window().ObeyCommand(kCmdZoomOutLittle, nullptr);
  EXPECT_EQ(View().ViewRate(), 250);
  EXPECT_EQ(popup->GetValue(), kOtherViewRateItem);
  EXPECT_EQ(popup->Items()[kOtherViewRateItem - 1], "250%");
  // Choosing a preset from the pop-up sends its command.
  popup->SetValue(1);
  EXPECT_EQ(View().ViewRate(), 100);
  Window().ObeyCommand(kCmdZoomIn, nullptr);
  EXPECT_EQ(View().ViewRate(), 200);
  EXPECT_EQ(popup->GetValue(), 3);
}

TEST_F(DocumentWindowCommands, ConvertingTypedTeXSelectsFromTheLetterBeforeTheScript) {
  Type("ax^2");
  const std::string typed = View().EquationText();
  Window().ObeyCommand(kCmdConvertTeX, nullptr);
  // The typed "ax^2", selected from the a, is converted: the caret goes on
  // behind a superscript, no "^" is left as a character.
  const std::string converted = View().EquationText();
  const std::string content = converted.substr(converted.find("\\CONTENT"));
  EXPECT_EQ(content.find('^'), std::string::npos) << content;
  EXPECT_NE(converted, typed);
  TearDown();
  SetUp();
  Type("ab");
  Window().ObeyCommand(kCmdConvertTeX, nullptr);
  EXPECT_FALSE(Edit().m_BlockOn);
}

TEST_F(DocumentWindowCommands, DisplayFlagsFollowTheirCommandsAndPreferences) {
  Edit().m_ShowControl = 0;
  CEqPref::sShowControl = 0;
  Window().ObeyCommand(kCmdShowControl, nullptr);
  EXPECT_EQ(Edit().m_ShowControl, 1);
  EXPECT_EQ(CEqPref::sShowControl, 1);
  // Shift and Command with the bounds command switch the frames; the bounds preference keeps the bounds flag.
  CEqPref::sShowBounds = 0;
  Edit().m_ShowBounds = Edit().m_ShowFrames = 0;
  SetKeyDown(ui::kKeyCodeShift, true);
  SetKeyDown(ui::kKeyCodeCommand, true);
  Window().ObeyCommand(kCmdShowBounds, nullptr);
  EXPECT_EQ(Edit().m_ShowBounds, 0);
  EXPECT_EQ(Edit().m_ShowFrames, 1);
  EXPECT_EQ(CEqPref::sShowBounds, 0);
}

TEST_F(DocumentWindowCommands, UndoAndRedoGoThroughTheEditorsHistory) {
  Type("ab");
  const std::string typed = Content();
  EXPECT_TRUE(Window().ObeyCommand(kCmdUndoEdit, nullptr));
  EXPECT_NE(Content(), typed);
  EXPECT_TRUE(Status(kCmdRedoEdit).enabled);
  EXPECT_TRUE(Window().ObeyCommand(kCmdRedoEdit, nullptr));
  EXPECT_EQ(Content(), typed);
}

TEST_F(DocumentWindowCommands, DialogsNotHereYetAreAskedForAndRecorded) {
  Type("ab");
  for (ui::CommandT command : {kCmdPositionDialog, kCmdNewColour}) EXPECT_TRUE(Window().ObeyCommand(command, nullptr));
  const std::vector<WindowRequest> expected = {{WindowRequestKind::ElementDialog, kCmdPositionDialog},
                                               {WindowRequestKind::ElementDialog, kCmdNewColour}};
  EXPECT_EQ(Window().Requests().All(), expected);
}

// The menu items of dialogs this version does not have say so, each by its
// own name, and change nothing.
TEST_F(DocumentWindowCommands, DialogsThisVersionLacksSayTheyAreNotAvailable) {
  Type("ab");
  const std::string before = Content();
  const struct {
    ui::CommandT command;
    const char* name;
  } cases[] = {{kCmdFormatDialog, "Format Dialog"},
               {kCmdMatrixAndTable, "Matrix and Table"},
               {kCmdOtherFormat, "Other Format"},
               {kCmdPositionDialog, "Position Dialog"},
               {kCmdSpacingDialogFromPosition, "Spacing Dialog"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedHeadlessAlerts alerts;
    EXPECT_TRUE(Status(c.command).enabled);
    EXPECT_TRUE(Window().ObeyCommand(c.command, nullptr));
    ASSERT_EQ(alerts->Shown().size(), 1u);
    EXPECT_NE(alerts->Shown()[0].params[0].find(c.name), std::string::npos) << alerts->Shown()[0].params[0];
    EXPECT_NE(alerts->Shown()[0].params[0].find("not available"), std::string::npos);
    EXPECT_EQ(Content(), before);
  }
}

TEST_F(DocumentWindowCommands, StylesAndSizesApplyToTheSelection) {
  Type("ab");
  Window().ObeyCommand(kCmdSelectAll, nullptr);
  Window().ObeyCommand(10405, nullptr);  // the text style
  EXPECT_EQ(Edit().m_Root->m_Child->m_Style, EQSTYLE_TEXT);
  EXPECT_EQ(Status(10405).mark, ui::kCheckMark);
  Window().ObeyCommand(kCmdFirstEqSize + 1, nullptr);  // the subscript size
  EXPECT_EQ(Edit().m_Root->m_Child->m_Size, 1);
}

}  // namespace
// Each item of Copy As > LaTeX is named for the form it writes, in the
// words the options dialog uses for the same forms.
TEST_F(DocumentWindowCommands, CopyAsLaTeXItemsAreNamedForTheFormTheyWrite) {
  struct Case {
    ui::CommandT command;
    const char* label;
    const char* begins;  // how the copied text begins
    const char* holds;   // what it holds
    const char* lacks;   // and what it does not
  };
  const Case cases[] = {
      {kCmdCopyAsLaTeXInline, "LaTeX", "\\documentclass", "\\begin{document}", "amsmath"},
      {kCmdCopyAsLaTeXDisplay, "AMS LaTeX", "\\documentclass", "\\usepackage{amsmath}", "<math>"},
      {kCmdCopyAsLaTeXEquation, "MediaWiki", "<math>", "\\frac", "\\documentclass"},
      {kCmdCopyAsLaTeXUnnumbered, "Math Only", "\\frac", "\\frac", "$"},
      {kCmdCopyAsLaTeXBracketed, "Bracketed [math]", "[math]", "[/math]", "$"},
  };
  Open("\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ui::ResIDT menu = 0;
    int index = 0;
    ASSERT_TRUE(ui::TheMenuBar().FindMenuItem(c.command, menu, index));
    EXPECT_EQ(menu, kCopyAsLatexMenuID);
    EXPECT_EQ(ui::TheMenuBar().FetchMenu(menu)->Item(index)->text, c.label);
    ClearCurrentScrap();
    Window().ObeyCommand(kCmdSelectAll, nullptr);
    Window().ObeyCommand(c.command, nullptr);
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    long size = 0;
    ASSERT_EQ(GetScrapFlavorSize(scrap, clip_flavor::kText, &size), 0);
    std::string text(static_cast<std::size_t>(size), '\0');
    GetScrapFlavorData(scrap, clip_flavor::kText, &size, text.data());
    EXPECT_EQ(text.rfind(c.begins, 0), 0u) << text;
    EXPECT_NE(text.find(c.holds), std::string::npos) << text;
    EXPECT_EQ(text.find(c.lacks), std::string::npos) << text;
  }
}

}  // namespace vorne::test
