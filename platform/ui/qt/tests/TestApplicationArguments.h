#pragma once

// The command line the test program's one Qt application is made with. Qt
// keeps the count and the strings for the application's whole life, so they
// belong to the program, shared by every test source.
namespace vorne::ui::test {

inline int gArgc = 1;
inline char gArg0[] = "vorne_ui_qt_tests";
inline char* gArgv[] = {gArg0, nullptr};

}  // namespace vorne::ui::test
