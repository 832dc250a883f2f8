// The Size menu follows the front document's size unit: a document measured
// in Q brings the Q sizes in place of the point sizes, just before the Colour
// menu, and a second document in Q leaves the menu bar as it is.
#include "app/tests/DocumentWindowTestSupport.h"

#include "foundation/HUnit.h"

#include <algorithm>
#include <vector>

namespace vorne::test {
namespace {

std::vector<ui::ResIDT> MenuIds() {
  std::vector<ui::ResIDT> ids;
  for (const ui::LMenu& menu : ui::TheMenuBar().Menus()) ids.push_back(menu.GetMenuID());
  return ids;
}

using SizeUnitMenus = DocumentWindowTest;

TEST_F(SizeUnitMenus, AQDocumentPutsTheQMenuBeforeColourAndASecondOneChangesNothing) {
  Edit().m_SizeUnit = kUnitQ;
  Window().ActivateSelf();
  std::vector<ui::ResIDT> ids = MenuIds();
  EXPECT_EQ(ui::TheMenuBar().FetchMenu(kSizeMenuID), nullptr);
  const auto q = std::find(ids.begin(), ids.end(), kSizeMenuQID);
  ASSERT_NE(q, ids.end());
  ASSERT_NE(q + 1, ids.end());
  EXPECT_EQ(*(q + 1), kColourMenuID);

  auto* second = dynamic_cast<CEqFrameWnd*>(ui::UReanimator::CreateWindow(kDocumentWindowID, nullptr));
  ASSERT_NE(second, nullptr);
  second->View()->Edit()->m_SizeUnit = kUnitQ;
  const ui::LMenu* installed = ui::TheMenuBar().FetchMenu(kSizeMenuQID);
  second->Show();
  second->Select();
  second->ActivateSelf();
  EXPECT_EQ(MenuIds(), ids);
  EXPECT_EQ(ui::TheMenuBar().FetchMenu(kSizeMenuQID), installed);

  // Back to a document in points: the point menu returns in the same place.
  Edit().m_SizeUnit = kUnitPoint;
  Window().ActivateSelf();
  ids = MenuIds();
  EXPECT_EQ(ui::TheMenuBar().FetchMenu(kSizeMenuQID), nullptr);
  const auto points = std::find(ids.begin(), ids.end(), kSizeMenuID);
  ASSERT_NE(points, ids.end());
  ASSERT_NE(points + 1, ids.end());
  EXPECT_EQ(*(points + 1), kColourMenuID);
}

}  // namespace
}  // namespace vorne::test
