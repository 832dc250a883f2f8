// What opening a file finds is shown in the desktop's alerts and waits for
// the user: the version alert with its box (ticked, it stays away for the
// run), the caution for a damaged text.
#include "AlertAnswers.h"
#include "DesktopTestSupport.h"

#include "model/CEqPref.h"
#include "platform/res/ProgramTexts.h"
#include "platform/ui/qt/QtAlerts.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vorne;
namespace fs = std::filesystem;

TEST(DesktopLoadAlerts, TheVersionAlertAndItsBoxAndTheDamagedTextCaution) {
  desktoptest::TestHome home("load-alerts");
  auto put = [&](const std::string& name, const std::string& version, const std::string& setting) {
    const fs::path path = home.Path() / name;
    std::ofstream(path, std::ios::binary) << "\\INFORMATION{\\CREATOR(Elsewhere)\\TITLE(Far away)\\VERSION(" << version
                                          << ")}" << setting << "\\CONTENT{\\B{\\C(x)}}";
    return path.string();
  };
  const std::string newer = put("newer.qxf", "7,2,9", "\\SETTING{\\NOUCVAR(0)}");
  const std::string newerStill = put("newer2.qxf", "7,3,0", "\\SETTING{\\NOUCVAR(0)}");
  const std::string damaged = put("damaged.qxf", "7,2,3", "");
  desktoptest::AlertSeen version, next;
  bool quietAfterTicking = false;
  const std::uint8_t alerting = CEqPref::sAlertDifferentFormat;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ASSERT_TRUE(LoadInstalledProgramTexts());
        ui::QtAlertBackEnd alerts(desktoptest::BackEnd());
        CEqPref::sAlertDifferentFormat = 1;
        desktoptest::AnswerNextAlert("OK", version, true);
        theApp->HandleAppleEvent({ui::kAEOpenDocuments, {newer}});
        // Whichever box comes next is answered: the damaged text's, when the
        // ticked box kept the second newer file quiet.
        desktoptest::AnswerNextAlert("OK", next);
        theApp->HandleAppleEvent({ui::kAEOpenDocuments, {newerStill}});
        quietAfterTicking = !next.shown;
        theApp->HandleAppleEvent({ui::kAEOpenDocuments, {damaged}});
        CEqPref::sAlertDifferentFormat = alerting;
      });
  EXPECT_TRUE(version.shown);
  EXPECT_NE(version.text.toStdString().find("newer version"), std::string::npos) << version.text.toStdString();
  EXPECT_NE(version.text.toStdString().find("Elsewhere"), std::string::npos);
  EXPECT_NE(version.text.toStdString().find("Far away"), std::string::npos);
  EXPECT_FALSE(version.checkBox.isEmpty());
  EXPECT_TRUE(quietAfterTicking);
  EXPECT_TRUE(next.shown);
  EXPECT_NE(next.text.toStdString().find("damaged"), std::string::npos) << next.text.toStdString();
}
