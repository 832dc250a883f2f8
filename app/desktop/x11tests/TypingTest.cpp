// Characters outside ASCII typed on a real keyboard that has a key for each:
// the symbol that stands for the character where there is one (not another
// symbol of the same number in a differently ordered table), the program's
// single-byte character otherwise, never a NUL.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "model/layout/StretchyRows.h"
#include "model/qxf/QxfWriter.h"

using namespace vorne;
using namespace vorne::desktoptest;

TEST(DesktopOnX, TypedCharactersOutsideAsciiAreStoredAsTheirSymbolOrCharacter) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-typing");
  // What the equation text holds for a character: the run of the symbol
  // named for it, or the run of characters outside ASCII, which names them
  // by their code point.
  auto symbol = [](const char* name) {
    return "\\S(" + std::to_string(qxf::SymbolIdentifier(layout::SymbolRowNamed(name))) + ")";
  };
  struct Case {
    const char* typed;
    std::string stored;
  };
  // clang-format off
  const Case cases[] = {
      {"±", symbol("\\pm")},      {"≤", symbol("\\leq")},     {"α", symbol("\\alpha")},
      {"∞", symbol("\\infty")},   {"π", symbol("\\pi")},      {"∑", symbol("\\sum")},
      {"·", symbol("\\centerdot")}, {"×", symbol("\\times")}, {"≠", symbol("\\ne")},
      {"≥", symbol("\\geq")},     {"β", symbol("\\beta")},    {"°", symbol("\\zzdegree")},
      {"→", symbol("\\rightarrow")}, {"÷", symbol("\\div")},  {"√", symbol("\\surd")},
      {"é", "\\u(233)"},
  };
  // clang-format on
  std::vector<std::string> contents;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd* window = ActiveDocumentWindow();
        EquationViewPane& view = *window->View();
        for (const Case& c : cases) {
          view.SetEquationText("\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{}}");
          XType(c.typed);
          contents.push_back(ContentOf(view));
        }
        view.Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  ASSERT_EQ(contents.size(), std::size(cases));
  for (std::size_t i = 0; i < contents.size(); ++i) {
    EXPECT_NE(contents[i].find(cases[i].stored), std::string::npos) << cases[i].typed << ": " << contents[i];
    EXPECT_EQ(contents[i].find("\\C(\\0)"), std::string::npos) << cases[i].typed;
    EXPECT_EQ(contents[i].find('\0'), std::string::npos) << cases[i].typed;
  }
}
