// Every item of a default document window's menus that is enabled can be
// chosen without a framework exception reaching the event loop: what cannot
// run yet says so in an alert. Dialogs that open are closed again as a
// person would cancel them.
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/WindowCommandNumbers.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Menus.h"
#include "platform/url/UrlOpener.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

using namespace vorne;

namespace {

// Commands this table leaves out, and why.
bool LeftOut(ui::CommandT command) {
  static const std::set<ui::CommandT> leftOut = {
      ui::kCmdQuit,
      ui::kCmdClose,
      kCmdCloseAll,  // they end the run the table walks through
      12350,         // ends the process at once, by design
      8,
      9,      // page setup and print: the system's printing dialogs
      10139,  // speaks through the sound card
  };
  return leftOut.count(command) != 0;
}

// Closes every dialog that comes up, the program's and Qt's, as Cancel would.
class DialogCloser {
 public:
  DialogCloser() {
    QObject::connect(&m_Timer, &QTimer::timeout, [] {
      if (ui::LWindow* modal = ui::UDesktop::FetchTopModal()) modal->DoClose();
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    m_Timer.start(50);
  }

 private:
  QTimer m_Timer;
};

}  // namespace

TEST(DesktopMenuCommands, NoEnabledCommandLetsAFrameworkExceptionThrough) {
  desktoptest::TestHome home("menu-commands");
  std::vector<std::string> failures;
  int chosen = 0;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        ui::ScopedHeadlessFileDialogs files;
        ScopedRecordingUrlOpener urls;
        DialogCloser closer;
        CEqFrameWnd& window = *theApp->WindowList()[0];
        window.Select();
        std::vector<std::pair<ui::CommandT, std::string>> items;
        for (auto* list : {&ui::TheMenuBar().Menus(), &ui::TheMenuBar().Submenus()})
          for (const ui::LMenu& menu : *list)
            for (int i = 1; i <= menu.CountItems(); ++i)
              if (const ui::CommandT command = menu.CommandFromIndex(i); command > 0 && !LeftOut(command))
                items.push_back({command, menu.Title() + " > " + menu.Item(i)->text});
        for (const auto& [command, name] : items) {
          if (!ui::UDesktop::Contains(&window)) break;
          window.Select();
          try {
            ui::CommandStatus status;
            ui::LCommander* target = ui::LCommander::GetTarget() ? ui::LCommander::GetTarget() : theApp;
            target->FindCommandStatus(command, status);
            if (!status.enabled) continue;
            ++chosen;
            theApp->ObeyMenuChoice(command);
          } catch (const std::exception& e) {
            failures.push_back(name + ": " + e.what());
          }
        }
        for (CEqFrameWnd* w : theApp->WindowList())
          if (w->View() && w->View()->Edit())
            w->View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_GT(chosen, 50) << "the menus were walked";
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}
