// The desktop tests on a real X server: the server and its window manager
// start before the first test and end after the last; Qt then runs on them.
// The editor follows the desktop's mouse, as in the program.
#include "XSession.h"

#include "app/desktop/DesktopMouse.h"
#include "platform/tests/PrivateTestHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  // Before the X server and its window manager start, which keep their files there too.
  const vorne::test::PrivateTestHome home;
  ::testing::InitGoogleTest(&argc, argv);
  vorne::desktoptest::XSession& session = vorne::desktoptest::XSession::Start();
  if (session.Running()) {
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else {
    std::fprintf(stderr, "desktop tests on X skipped: %s\n", session.WhyNot().c_str());
  }
  vorne::ScopedDesktopMouse mouse;
  const int result = RUN_ALL_TESTS();
  delete &session;
  return result;
}
