// The texts the program ships with, as the build makes them: every text and
// alert the code names is there, the Help links are web addresses, and the
// about box and the Window menu show their texts.
#include "app/application/AboutBox.h"
#include "app/application/CEqApp.h"
#include "app/application/MenuBarResource.h"
#include "foundation/TextIds.h"
#include "model/CEqPref.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/res/StringLists.h"
#include "platform/ui/AlertTexts.h"
#include "platform/ui/Registrar.h"
#include "platform/url/UrlOpener.h"

#include <gtest/gtest.h>

#include <map>

namespace vorne {
namespace {

// Fetches one list item as a Pascal string: byte 0 holds the length, at most 255, and the
// characters follow, so 256 bytes hold the longest text. The tests below take an empty result to
// mean that the item is missing.
std::string Item(unsigned short list, unsigned short index) {
  unsigned char text[256];
  GetIndString(text, static_cast<std::int16_t>(list), static_cast<std::int16_t>(index));
  // The length comes from byte 0, not from a terminating zero, which a Pascal string need not
  // have.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class ShippedTexts : public ::testing::Test {
 protected:
  // The loaded texts are shared by the whole program, so each test loads them afresh and TearDown
  // drops them again. A failed load is a fatal failure here, and gtest then skips the test body
  // instead of reporting every text as missing.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(LoadProgramTexts(kBuildProgramTextsFile, &error)) << error;
  }
  void TearDown() override { UnloadProgramTexts(); }
};

TEST_F(ShippedTexts, EveryTextTheCodeShowsIsThere) {
  for (const texts::ListText& text : texts::kTextsInUse)
    EXPECT_FALSE(Item(text.list, text.index).empty()) << "list " << text.list << " item " << text.index;
}

TEST_F(ShippedTexts, EveryAlertTheCodeRaisesHasItsTemplate) {
  for (short id : texts::kAlertsInUse) {
    AlertRecord record;
    record.alertId = id;
    const AlertTexts shown = AlertTextsFor(record);
    // The flag tells a text that came from the alert's own template from one made up without it;
    // buttons alone would not prove that.
    EXPECT_TRUE(shown.fromTemplate) << "alert " << id;
    EXPECT_FALSE(shown.buttons.empty()) << "alert " << id;
  }
  // The questions the code asks: Cancel is item 2, Don't Save item 3.
  AlertRecord save;
  save.alertId = texts::kSaveChangesAlertId;
  save.params[0] = "Sum";
  const AlertTexts asked = AlertTextsFor(save);
  ASSERT_EQ(asked.buttons.size(), 3u);
  EXPECT_EQ(asked.cancelItem, 2);
  // The parameter must turn up inside the message, which shows that the template has a place for
  // the document's name.
  EXPECT_NE(asked.message.find("Sum"), std::string::npos);
  AlertRecord confirm;
  confirm.alertId = texts::kConfirmAlertId;
  EXPECT_EQ(AlertTextsFor(confirm).cancelItem, 2);
}

class TestApp : public CEqApp {
 public:
  // The menu bar is made during construction, so a test can send commands and ask for menu names
  // at once.
  TestApp() { MakeMenuBar(); }
};

// Records what the about box's captions are given.
std::map<ui::PaneIDT, std::string> gCaptions;
// Takes the place of the normal caption class. The panes are created by the registrar, out of the
// test's reach, so their texts are collected in a global map by pane ID.
class RecordingCaption : public ui::LPane {
 public:
  explicit RecordingCaption(const ui::PaneDescription& d) : LPane(d) {}
  void SetDescriptor(const std::string& text) override {
    gCaptions[GetPaneID()] = text;
    LPane::SetDescriptor(text);
  }
};

TEST_F(ShippedTexts, TheHelpLinksOpenWebAddresses) {
  TestApp app;
  ScopedRecordingUrlOpener opener;
  int links = 0;
  // Empty items are skipped, so the list may have gaps; links counts only the commands really
  // sent, and the opener must have recorded exactly that many addresses.
  for (unsigned short item = texts::kFirstWebLink; item <= texts::kLastWebLink; ++item) {
    const std::string address = Item(texts::kWebLinkList, item);
    if (address.empty()) continue;
    ++links;
    app.ObeyCommand(texts::kWebLinkList + item, nullptr);
    ASSERT_EQ(opener->opened.size(), static_cast<std::size_t>(links));
    // rfind with start 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(opener->opened.back().rfind("https://", 0), 0u) << opener->opened.back();
  }
  // Without this, a list of nothing but empty items would pass, since the loop would check
  // nothing.
  EXPECT_GT(links, 0);
}

TEST_F(ShippedTexts, TheAboutBoxShowsTheVersionLine) {
  TestApp app;
  // Must come before the command, because the about box's panes are created from whatever class is
  // registered at that time.
  ui::URegistrar::RegisterClass(ui::kClassCaption, ui::PaneCreatorFor<RecordingCaption>());
  gCaptions.clear();
  EXPECT_TRUE(app.ObeyCommand(1, nullptr));
  EXPECT_EQ(gCaptions[kAboutVersionPaneID], "Quorvitex Vorne for InDesign  v9.6J  build 41");
}

TEST_F(ShippedTexts, TheWindowMenuNamesTheFloatingWindowsFromItsList) {
  // Static state that outlives the test; it is put back to 0 further down, where the same step
  // also turns the menu text from Hide to Show.
  CEqPref::sFloatWinState[6] = 1;  // the size window is shown
  TestApp app;
  ui::UReanimator::RegisterWindowDescription([] {
    ui::WindowDescription d;
    d.id = 1650;
    d.kind = ui::WindowKind::Floating;
    d.root.classId = ui::kClassWindow;
    d.root.visible = false;
    return d;
  }());
  ASSERT_TRUE(app.ObeyCommand(12305, nullptr));
  ui::CommandStatus status;
  app.FindCommandStatus(2218, status);
  EXPECT_EQ(status.name, "Hide Size Window");
  CEqPref::sFloatWinState[6] = 0;
  app.FindCommandStatus(2218, status);
  EXPECT_EQ(status.name, "Show Size Window");
}

}  // namespace
}  // namespace vorne
