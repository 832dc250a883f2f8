// Equations kept by auto-recovery are offered at the next start and their
// files go to the Trash; damaged ones are deleted once old enough.
#include "app/application/AutoRecoveryOffer.h"
#include "app/document/CEqDocument.h"
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/UserDataFolder.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <utime.h>

using namespace vorne;
namespace fs = std::filesystem;

namespace {

class AutoRecoveryOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::temp_directory_path() / ("vorne-recovery-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    ::setenv("QX_HOME", home.c_str(), 1);
    PrepareUserDataFolder({}, true);
    folder = AutoRecoveryFolder();
    fs::create_directories(folder);
    trash = home / ".local/share/Trash";
  }
  void TearDown() override {
    ReleaseAllKeys();
    ::unsetenv("QX_HOME");
    fs::remove_all(home);
  }
  std::string Put(const std::string& name, const std::string& content, std::time_t madeAt) {
    const std::string path = folder + name;
    std::ofstream(path, std::ios::binary) << content;
    const utimbuf times{madeAt, madeAt};
    ::utime(path.c_str(), &times);
    return path;
  }
  static std::string Example() {
    std::ifstream in(std::string(VORNE_SOURCE_DIR) + "/examples/01-linear.qxf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path home, trash;
  std::string folder;
};

}  // namespace

TEST_F(AutoRecoveryOfferTest, AKeptEquationIsOpenedAnnouncedAndThrownAway) {
  ScopedHeadlessAlerts alerts;
  const std::time_t now = 2'000'000'000;
  Put("0503-0905-413.qxf", Example(), now);
  fs::create_directories(trash / "files");
  std::ofstream(trash / "files" / "0503-0905-413.qxf") << "an older one";
  Put("notes.txt", "not an equation text", now);
  CEqApp app;
  app.CheckAutoRecoveryFilesAt(now);
  ASSERT_EQ(app.WindowList().size(), 1u);
  EXPECT_EQ(app.WindowList()[0]->GetDescriptor().rfind("Recovered: ", 0), 0u);
  EXPECT_TRUE(app.WindowList()[0]->FilePath().empty());
  // Its only other copy goes to the Trash: closing or quitting asks first.
  const CEqDocument* document = DocumentOf(app.WindowList()[0]);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(app.WindowList()[0]->IsModified()) << "the title shows the change mark";
  ASSERT_EQ(alerts->Shown().size(), 1u);
  EXPECT_EQ(alerts->Shown()[0].alertId, 131);
  EXPECT_FALSE(fs::exists(folder + "0503-0905-413.qxf"));
  EXPECT_TRUE(fs::exists(trash / "files" / "0503-0905-413.qxf copy")) << "the name was taken in the Trash";
  EXPECT_TRUE(fs::exists(trash / "info" / "0503-0905-413.qxf copy.trashinfo"));
  EXPECT_TRUE(fs::exists(folder + "notes.txt"));
}

TEST_F(AutoRecoveryOfferTest, DamagedFilesGoOnlyWhenOlderThanTenMinutes) {
  const std::time_t now = 2'000'000'000;
  Put("old.qxf", "0123456789", now - 601);
  Put("young.qxf", "0123456789", now - 600);
  Put("empty.qxf", "", now - 100000);
  CEqApp app;
  app.CheckAutoRecoveryFilesAt(now);
  EXPECT_FALSE(fs::exists(folder + "old.qxf"));
  EXPECT_FALSE(fs::exists(folder + "empty.qxf"));
  EXPECT_TRUE(fs::exists(folder + "young.qxf"));
  EXPECT_TRUE(app.WindowList().empty());
}

TEST_F(AutoRecoveryOfferTest, WithShiftHeldFilesAreThrownAwayUnopened) {
  ScopedHeadlessAlerts alerts;
  Put("0101-0000-1.qxf", Example(), 0);
  SetKeyDown(ui::kKeyCodeRightShift, true);
  CEqApp app;
  app.CheckAutoRecoveryFilesAt(1000);
  EXPECT_TRUE(app.WindowList().empty());
  EXPECT_TRUE(alerts->Shown().empty());
  EXPECT_TRUE(fs::exists(trash / "files" / "0101-0000-1.qxf"));
}
