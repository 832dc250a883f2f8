// What a load finds is told once it has returned: a damaged text, a text of
// another format version (while the preference asks for that alert, until
// the user ticks its box), items left out. A saved text names its document.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/UserDataFolder.h"
#include "app/document/CEqDocument.h"
#include "app/document/WriterEnvironment.h"
#include "foundation/TextIds.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "model/qxf/QxfEnvironment.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/res/StringLists.h"
#include "platform/tests/ScopedHome.h"
#include "platform/ui/Alerts.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace vorne;
namespace fs = std::filesystem;

namespace {

// The creator and title set here are what the version alert must show as its params 1 and 2. An
// empty `setting` leaves that block out altogether, which is how the damaged text is made.
std::string LoadReportText(const std::string& version, const std::string& setting, const std::string& content) {
  return "\\INFORMATION{\\CREATOR(Another Editor)\\TITLE(Their Doc)\\VERSION(" + version + ")}" + setting +
         "\\CONTENT{\\B{" + content + "}}";
}

class DocumentLoadReportTest : public ::testing::Test {
 protected:
  // The three alert preferences are static and outlive a test, so their values are kept here and
  // put back in TearDown. A test may then set them freely.
  void SetUp() override {
    ASSERT_TRUE(LoadProgramTexts(kBuildProgramTextsFile));
    PrepareUserDataFolder({}, true);
    m_Saved = {CEqPref::sAlertDifferentFormat, CEqPref::sShowNewerFormatAlert, CEqPref::sShowOlderFormatAlert};
  }
  void TearDown() override {
    CEqPref::sAlertDifferentFormat = m_Saved[0];
    CEqPref::sShowNewerFormatAlert = m_Saved[1];
    CEqPref::sShowOlderFormatAlert = m_Saved[2];
  }
  // The stream is a temporary, closed at the end of its statement, so the file is complete when
  // its path is returned. A second call with the same name replaces the file.
  std::string Put(const std::string& name, const std::string& text) {
    const std::string path = m_Home.Path() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The alerts opening the text shows (the window is closed again).
  std::vector<AlertRecord> Open(CEqApp& app, const std::string& text, bool tickBox = false) {
    // Each call records alerts from zero, so the counts checked belong to one open. The document
    // is closed before the list is read, so an alert raised by closing would count as well.
    ScopedHeadlessAlerts alerts;
    alerts->ScriptCheckBoxOn(tickBox);
    ShareProgramStateWithWriter({});
    CEqFrameWnd* window = app.OpenDocument(Put("in.qxf", text));
    EXPECT_NE(window, nullptr);
    if (CEqDocument* document = DocumentOf(window)) document->AttemptClose();
    return alerts->Shown();
  }

  test::ScopedHome m_Home;
  qxf::ScopedEnvironment m_Env{qxf::QxfEnvironment{}};
  std::array<std::uint8_t, 3> m_Saved{};
};

}  // namespace

TEST_F(DocumentLoadReportTest, VersionAlertsFollowThePreferenceAndItsBox) {
  CEqApp app;
  // A text without this block gets the malformed-text message, so it is included to leave the
  // version alert as the only one possible.
  const std::string setting = "\\SETTING{\\NOUCVAR(0)}";
  CEqPref::sAlertDifferentFormat = 0;
  EXPECT_TRUE(Open(app, LoadReportText("7,2,4", setting, "\\C(x)")).empty()) << "the factory setting asks for none";

  CEqPref::sAlertDifferentFormat = 1;
  std::vector<AlertRecord> shown = Open(app, LoadReportText("7,2,4", setting, "\\C(x)"), true);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].alertId, texts::kVersionAlertId);
  EXPECT_EQ(shown[0].params[1], "Another Editor");
  EXPECT_EQ(shown[0].params[2], "Their Doc");
  EXPECT_FALSE(shown[0].checkBox.empty());
  // The box was ticked: no more newer-format alerts in this run, older ones still.
  EXPECT_EQ(CEqPref::sShowNewerFormatAlert, 0);
  // A different newer version shows that the ticked box silences newer formats as a group, not
  // just 7,2,4. The older 7,2,2 still alerts because it has its own flag, and 7,2,3, between the
  // two, counts as neither.
  EXPECT_TRUE(Open(app, LoadReportText("7,2,5", setting, "\\C(x)")).empty());
  shown = Open(app, LoadReportText("7,2,2", setting, "\\C(x)"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].alertId, texts::kVersionAlertId);
  EXPECT_TRUE(Open(app, LoadReportText("7,2,3", setting, "\\C(x)")).empty());
}

TEST_F(DocumentLoadReportTest, DamagedTextsAndItemsLeftOutAreTold) {
  CEqApp app;
  CEqPref::sAlertDifferentFormat = 0;
  struct Case {
    const char* what;
    std::string text;
    std::uint16_t message;
  };
  const Case cases[] = {
      {"no setting block", LoadReportText("7,2,3", "", "\\C(x)"), texts::kMalformedTextMessage},
      {"a template of no kind, twice", LoadReportText("7,2,3", "\\SETTING{}", "\\T(9999){\\B{}}\\T(9998){\\B{}}\\C(x)"),
       texts::kItemsLeftOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<AlertRecord> shown = Open(app, c.text);
    // The second text leaves out two templates, 9999 and 9998, and must still give a single
    // message.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].alertId, texts::kMessageAlertId);
    // A Pascal string: byte 0 is the length, so 256 bytes hold the longest one. With a length of
    // 12, the text compared is bytes 1 to 12.
    unsigned char expected[256];
    GetIndString(expected, texts::kMessageList, static_cast<std::int16_t>(c.message));
    EXPECT_EQ(shown[0].params[0], std::string(reinterpret_cast<const char*>(expected + 1), expected[0]));
  }
}

TEST_F(DocumentLoadReportTest, ASavedTextNamesItsDocumentAndWindow) {
  CEqApp app;
  const std::string in = Put("first.qxf", LoadReportText("7,2,3", "\\SETTING{\\NOUCVAR(0)}", "\\C(x)"));
  CEqFrameWnd* window = app.OpenDocument(in);
  ASSERT_NE(window, nullptr);
  CEqDocument* document = DocumentOf(window);
  ASSERT_NE(document, nullptr);
  // The compact option and the style set in use reach saved files.
  const std::uint8_t compact = CPref::GetDefault().m_UseCompactQXF;
  CPref::GetDefault().m_UseCompactQXF = 0;
  // The parentheses in the name are deliberate: they also delimit arguments in the text, so the
  // writer must put a backslash before each. The file name below puts \TITLE to the same test.
  ShareProgramStateWithWriter("Set (One)");
  const std::string out = m_Home.Path() + "/Second (draft).qxf";
  ASSERT_TRUE(document->DoAESave(out, doc::kKindQxf));
  std::ifstream read(out, std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(read), {}};
  EXPECT_NE(saved.find("\\SSNAME(Set \\(One\\))"), std::string::npos);
  EXPECT_NE(saved.find("\\STYLE("), std::string::npos);
  CPref::GetDefault().m_UseCompactQXF = 1;
  ShareProgramStateWithWriter("Set (One)");
  ASSERT_TRUE(document->DoAESave(out, doc::kKindQxf));
  std::ifstream again(out, std::ios::binary);
  const std::string compactText{std::istreambuf_iterator<char>(again), {}};
  EXPECT_EQ(compactText.find("\\STYLE("), std::string::npos);
  EXPECT_NE(compactText.find("\\st("), std::string::npos);
  // TearDown restores only the three alert preferences, so this one is put back here.
  CPref::GetDefault().m_UseCompactQXF = compact;
  // The title comes from the name of the file saved to, not from "Their Doc" in the text that was
  // opened.
  EXPECT_NE(saved.find("\\TITLE(Second \\(draft\\).qxf)"), std::string::npos) << saved.substr(0, 300);
  const Rect r = window->GlobalBounds();
  EXPECT_NE(saved.find("\\WINLOC(" + std::to_string(r.top) + "," + std::to_string(r.left) + "," +
                       std::to_string(r.bottom) + "," + std::to_string(r.right) + ")"),
            std::string::npos);
}
