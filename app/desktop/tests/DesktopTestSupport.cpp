#include "DesktopTestSupport.h"

#include <QApplication>

namespace vorne::desktoptest {

namespace {

int gArgc = 1;
char gArg0[] = "vorne_desktop_tests";
char* gArgv[] = {gArg0, nullptr};
ui::QtUiBackEnd* gBackEnd = nullptr;

class QtEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete gBackEnd;
    gBackEnd = nullptr;
  }
};

[[maybe_unused]] ::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

ui::QtUiBackEnd& BackEnd() {
  if (!gBackEnd) {
    gBackEnd = new ui::QtUiBackEnd(gArgc, gArgv);
    // A text field's caret stays shown instead of blinking: a picture taken
    // more than half a blink after the field took the focus (a busy machine)
    // would otherwise lack the caret the golden pictures show.
    QApplication::setCursorFlashTime(0);
  }
  return *gBackEnd;
}

}  // namespace vorne::desktoptest
