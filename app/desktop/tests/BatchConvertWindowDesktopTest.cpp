// The batch conversion window on the desktop (offscreen Qt), opened from
// the File menu: its picture, the Word read format's effect on its controls,
// a run with its progress window and summary, and Escape in the progress
// window stopping a long run after the files under way.
#include "DesktopTestSupport.h"
#include "GoldenPictures.h"

#include "app/dialogs/BatchConvertDialog.h"
#include "model/CPref.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace vorne;
namespace drive = ui::drive;
namespace fs = std::filesystem;
using namespace vorne::dialogs::bcpane;

namespace {

constexpr ui::CommandT kCmdBatchConversion = 32125;
constexpr std::int32_t kWordReadItem = 12;
constexpr std::int32_t kQxfReadItem = 2;
constexpr std::int32_t kPngSaveItem = 11;
// Long enough for a step's messages to reach the window's loop.
constexpr int kSettleMs = 100;

// The example equations, `copies` times over in folders of their own; each
// copy's files named apart when `namedApart`, so that no two outputs of a
// run into one folder take the same name.
fs::path ExampleSources(const fs::path& home, int copies, bool namedApart = false) {
  const fs::path in = home / "in";
  for (int c = 0; c < copies; ++c) {
    const std::string copy = "copy" + std::to_string(c);
    const fs::path folder = in / copy;
    fs::create_directories(folder);
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(VORNE_SOURCE_DIR) / "examples"))
      if (e.path().extension() == ".qxf")
        fs::copy_file(e.path(), folder / ((namedApart ? copy + "-" : "") + e.path().filename().string()));
  }
  return in;
}

int FilesBelow(const fs::path& folder, const std::string& extension) {
  int count = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == extension) ++count;
  return count;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The outputs go to `out`, named after their documents.
void Prepare(const fs::path& out) {
  fs::create_directories(out);
  CPref& prefs = CPref::GetDefault();
  NamingGroup& naming = prefs.m_Naming[kNamingBatchConvert];
  naming.m_UseLocation = 1;
  naming.m_LocationPath = out.string();
  naming.m_UseDefaultFormat = 1;
  prefs.m_BatchConvertLog = 1;
  prefs.m_MathMLHTMLHeader = 0;
}

}  // namespace

TEST(DesktopBatchWindow, FromTheFileMenuItFollowsTheReadFormatAndConvertsWithProgress) {
  desktoptest::TestHome home("batch-window");
  const fs::path in = ExampleSources(home.Path(), 1);
  const fs::path out = home.Path() / "out";
  bool shown = false, picturesForWord = false, picturesAfterQxf = true;
  std::int32_t saveAfterWord = 0;
  QImage picture;
  std::vector<std::string> said;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        ui::ScopedHeadlessFileDialogs files;
        files->ScriptChooseFolder(in.string());
        Prepare(out);
        drive::WhenDialogShows([&](ui::LWindow& shownDialog) {
          ui::LWindow* dialog = &shownDialog;  // outlives this call, unlike the reference
          shown = true;
          picture = drive::GrabWindow(*dialog);
          dialog->FindPaneByID(kSaveFormat)->SetValue(dialogs::kSaveSameFormatItem);
          dialog->FindPaneByID(kReadFormat)->SetValue(kWordReadItem);
          QTimer::singleShot(kSettleMs, [&, dialog] {
            picturesForWord = dialog->FindPaneByID(kWordPictures)->IsEnabled();
            saveAfterWord = drive::Value(*dialog->FindPaneByID(kSaveFormat));
            dialog->FindPaneByID(kReadFormat)->SetValue(kQxfReadItem);
            QTimer::singleShot(kSettleMs, [&, dialog] {
              picturesAfterQxf = dialog->FindPaneByID(kWordPictures)->IsEnabled();
              dialog->FindPaneByID(kSaveFormat)->SetValue(kPngSaveItem);
              drive::Click(*dialog->FindPaneByID(kAddFolder));
              QTimer::singleShot(kSettleMs, [dialog] { drive::PressOK(*dialog); });  // Return: Convert
            });
          });
        });
        theApp->ObeyMenuChoice(kCmdBatchConversion);
        drive::CancelDialogActions();
        for (const AlertRecord& a : alerts->Shown()) said.push_back(a.params[0]);
      });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(picturesForWord);
  EXPECT_EQ(saveAfterWord, dialogs::kSaveQxfItem);
  EXPECT_FALSE(picturesAfterQxf);
  const int examples = FilesBelow(in, ".qxf");
  EXPECT_EQ(FilesBelow(out, ".png"), examples);
  ASSERT_FALSE(said.empty());
  EXPECT_NE(said.back().find(std::to_string(examples) + " of " + std::to_string(examples) + " files converted"),
            std::string::npos)
      << said.back();
  EXPECT_NE(ReadAll(out / "BatchConvert.log").find("Conversion Ended"), std::string::npos);
  const std::string name = "dialog-batch-conversion.png";
  picture.save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/" + name));
  EXPECT_EQ(desktoptest::DifferenceFromGolden(picture, name), 0) << "see " << VORNE_BINARY_DIR << "/" << name;
}

TEST(DesktopBatchWindow, EscapeInTheProgressWindowStopsTheRun) {
  desktoptest::TestHome home("batch-stop");
  // A run long enough to be stopped while it goes in an optimised build too:
  // every file is converted and written, none refused for a taken name.
  constexpr int kCopies = 100;
  const fs::path in = ExampleSources(home.Path(), kCopies, true);
  const fs::path out = home.Path() / "out";
  bool progressShown = false;
  std::string progressText;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        ui::ScopedHeadlessFileDialogs files;
        files->ScriptChooseFolder(in.string());
        Prepare(out);
        drive::WhenDialogShows([&](ui::LWindow& shownDialog) {
          ui::LWindow* dialog = &shownDialog;
          drive::WhenDialogShows([&](ui::LWindow& progress) {
            progressShown = progress.DescriptionID() == dialogs::kBatchProgressDialogID;
            progressText = drive::Text(*progress.FindPaneByID(kProgressCount));
            drive::PressCancel(progress);
          });
          drive::Click(*dialog->FindPaneByID(kAddFolder));
          QTimer::singleShot(kSettleMs, [dialog] { drive::PressOK(*dialog); });
        });
        theApp->ObeyMenuChoice(kCmdBatchConversion);
        drive::CancelDialogActions();
      });
  ASSERT_TRUE(progressShown);
  EXPECT_NE(progressText.find(" of "), std::string::npos) << progressText;
  const int total = FilesBelow(in, ".qxf");
  EXPECT_LT(FilesBelow(out, ".qxf"), total);
  EXPECT_NE(ReadAll(out / "BatchConvert.log").find("Conversion Stopped by User"), std::string::npos);
}
