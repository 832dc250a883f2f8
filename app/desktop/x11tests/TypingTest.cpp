// Characters outside ASCII typed on a real keyboard (xdotool maps each to a
// key of its own): a symbol of the symbol table where there is one, the
// program's single-byte character otherwise, never a NUL.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "editor/TypedText.h"
#include "model/qxf/QxfWriter.h"

using namespace vorne;
using namespace vorne::desktoptest;

TEST(DesktopOnX, DISABLED_TypedCharactersOutsideAsciiAreStoredAsTheirSymbolOrCharacter) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-typing");
  struct Case {
    const char* typed;
    const char* stored;  // what the equation text holds for it
  };
  // clang-format off
  const Case cases[] = {
      {"±", "\\pm"},
      {"≤", "\\leq"},
      {"→", "\\rightarrow"},
      {"×", "\\times"},
      {"∞", "\\infty"},
      {"é", "\\C(\x8E)"},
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
