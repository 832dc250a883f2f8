// Characters outside ASCII typed on a real keyboard that has a key for each:
// a symbol of the symbol table where there is one, the program's
// single-byte character otherwise, never a NUL.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "editor/TypedText.h"
#include "model/qxf/QxfWriter.h"

using namespace vorne;
using namespace vorne::desktoptest;

TEST(DesktopOnX, TypedCharactersOutsideAsciiAreStoredAsTheirSymbolOrCharacter) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-typing");
  // What the equation text holds for a character: its symbol's run, or the
  // run of characters outside ASCII, which names them by their code point.
  auto symbol = [](char32_t c) { return "\\S(" + std::to_string(qxf::SymbolIdentifier(ed_symbol_row_of(c))) + ")"; };
  struct Case {
    const char* typed;
    std::string stored;
  };
  // clang-format off
  const Case cases[] = {
      {"±", symbol(U'±')},
      {"≤", symbol(U'≤')},
      {"→", symbol(U'→')},
      {"×", symbol(U'×')},
      {"∞", symbol(U'∞')},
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
