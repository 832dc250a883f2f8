// The style-set submenu and the apply-style-set dialog: what they list, the
// scope the dialog chooses from the selection, and the batches they start.
#include "LayoutFixture.h"
#include "QX_Mac/ApplyStyleSetDialog.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/QXStyleSetMenu.h"
#include "QX_Mac/StyleSets.h"
#include "platform/fs/UserFolders.h"
#include "platform/link/LinkProtocol.h"
#include "platform/pagehost/sim/SimDialogSession.h"
#include "platform/ui/Registrar.h"

namespace vorne::qxplugin::test {
namespace {

using pagehost::sim::SimDialogSession;
using namespace apply_style_widget;
namespace fs = std::filesystem;

class StyleSetCommands : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ui::URegistrar::RegisterStandardClasses();
    RegisterPluginDialogs();
  }
  void TearDown() override {
    ui::UDesktop::DestroyAll();
    ui::UReanimator::ResetWindowDescriptions();
    ui::URegistrar::Reset();
  }
  // A style-set folder with `count` style sets, named by the path file.
  void StyleSets(int count) {
    const std::string sets = home.Path() + "/sets";
    fs::remove_all(sets);
    fs::create_directories(sets);
    for (int i = 0; i < count; ++i) WriteBytes(sets + "/set" + std::to_string(i), "\\INFORMATION\n\\SETTING\n");
    fs::create_directories(ProgramConfigFolder());
    WriteBytes(ProgramConfigFolder() + "/Quorvitex Kyv StyleSet path.txt", sets + "\n");
  }
  std::vector<pagehost::ActionId> MenuActions(const std::string& path) const {
    std::vector<pagehost::ActionId> actions;
    for (const auto& entry : host.MenuItems())
      if (entry.path == path) actions.push_back(entry.action);
    return actions;
  }
  // Opens the dialog, lets `look` see it as it opens, chooses entry `entry`
  // of the list and presses OK.
  void RunDialog(int entry, std::function<void(SimDialogSession&)> look = {}, bool force = false) {
    host.ScriptDialog([=](SimDialogSession& s) {
      if (look) look(s);
      s.Choose(kStyleSetList, entry);
      if (force) s.Click(kForce);
      s.PressOK();
    });
    RunApplyStyleSetDialog(context);
  }
  // The style-set requests posted, by the item's file name.
  std::size_t StyleSetRequests() const {
    std::size_t count = 0;
    for (const auto& request : standIn.requests)
      if (auto name = link::GetString(request.userInfo, link::kKeyStyleSetName)) count += !name->empty();
    return count;
  }
};

TEST_F(StyleSetCommands, TheMenuListsTheStyleSetsAndRemovesOnlyItsOwnActions) {
  host.RegisterAction({kFirstStyleSetAction + 500, "someone else's", [] {}, nullptr});
  QXStyleSetMenu menu(context);
  menu.RebuildMenu();  // no folder: default, factory, separator, not found
  EXPECT_EQ(
      MenuActions(menu.MenuPath()),
      (std::vector<pagehost::ActionId>{kFirstStyleSetAction, kFirstStyleSetAction + 1, kFirstStyleSetAction + 3}));
  EXPECT_EQ(MenuActions(menu.SeparatorPath()), std::vector<pagehost::ActionId>{kStyleSetSeparatorAction});
  EXPECT_FALSE(host.StateOfAction(kFirstStyleSetAction + 3)->enabled);

  StyleSets(kMaxStyleSetMenuSets + 3);
  menu.RebuildMenu();
  EXPECT_EQ(MenuActions(menu.MenuPath()).size(), 2 + kMaxStyleSetMenuSets);
  EXPECT_EQ(MenuActions(menu.SeparatorPath()).size(), 1u);
  EXPECT_TRUE(host.StateOfAction(kFirstStyleSetAction + 2 + kMaxStyleSetMenuSets));
  EXPECT_FALSE(host.StateOfAction(kFirstStyleSetAction + 3 + kMaxStyleSetMenuSets));

  StyleSets(1);
  menu.RebuildMenu();
  EXPECT_EQ(MenuActions(menu.MenuPath()).size(), 3u);
  EXPECT_FALSE(host.StateOfAction(kFirstStyleSetAction + 4));
  EXPECT_TRUE(host.StateOfAction(kFirstStyleSetAction + 500));  // not the menu's

  // Choosing a style set applies it to the selected equation.
  host.SelectItems({freeEq});
  EXPECT_TRUE(host.RunAction(kFirstStyleSetAction + 1));
  while (standIn.requests.empty() && host.InstalledTaskCount() > 0) host.RunIdleTasks(1);
  ASSERT_EQ(standIn.requests.size(), 1u);
  EXPECT_EQ(*link::GetString(standIn.requests[0].userInfo, link::kKeyStyleSetName), link::kFactoryStyleSetName);
  EXPECT_EQ(*link::GetString(standIn.requests[0].userInfo, link::kKeyCommandType), link::kRequestUseStyleSet);
}

TEST_F(StyleSetCommands, TheDialogChoosesItsScopeFromTheSelection) {
  struct Case {
    const char* what;
    std::function<void()> select;
    ui::PaneIDT chosen;
    bool selectedEnabled, frameEnabled;
  };
  const Case cases[] = {
      {"an equation selected", [&] { host.SelectItems({freeEq}); }, kSelectedEquations, true, true},
      {"text holding an equation",
       [&] {
         host.SelectText({doc, story, 0, kInlineAt + 2});
       },
       kSelectedEquations, true, true},
      {"a caret in a frame",
       [&] {
         host.SelectText({doc, story, 2, 2});
       },
       kTextFrame, false, true},
      {"a text frame selected", [&] { host.SelectItems({textFrame}); }, kTextFrame, false, true},
      {"nothing selected", [&] { host.SelectItems({}); }, kCurrentPage, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.select();
    host.ScriptDialog([&](SimDialogSession& s) {
      for (ui::PaneIDT scope : {kSelectedEquations, kTextFrame, kCurrentPage, kWholeDocument})
        EXPECT_EQ(s.Value(scope), scope == c.chosen ? 1 : 0) << scope;
      EXPECT_EQ(s.IsEnabled(kSelectedEquations), c.selectedEnabled);
      EXPECT_EQ(s.IsEnabled(kTextFrame), c.frameEnabled);
      EXPECT_EQ(s.Window().FindPaneByID(kStyleSetList)->Items().at(0), Text(kKeyDefaultStyleSetItem));
      s.PressCancel();
    });
    EXPECT_FALSE(RunApplyStyleSetDialog(context));
  }
}

TEST_F(StyleSetCommands, TheDialogStartsOneBatchAndItsLastRequestShowsTheSummary) {
  StyleSets(1);
  host.SelectItems({});  // the page: the free equation and the one inline in the story
  RunDialog(3, {}, true);
  ASSERT_EQ(standIn.requests.size(), 0u);  // the requests run as idle tasks
  EXPECT_EQ(context.link.batch.total, 2);
  EXPECT_EQ(context.link.batch.tried, 2);
  EXPECT_TRUE(context.link.forceApplyStyleSet);
  while (standIn.requests.size() < 2 && host.InstalledTaskCount() > 0) host.RunIdleTasks(1);
  ASSERT_EQ(standIn.requests.size(), 2u);
  for (const auto& request : standIn.requests) {
    EXPECT_EQ(*link::GetString(request.userInfo, link::kKeyCommandType), link::kRequestForceUseStyleSet);
    EXPECT_EQ(*link::GetString(request.userInfo, link::kKeyStyleSetName), "set0");  // the entry after the separator
  }
  const std::vector<link::Delivery> requests = standIn.requests;
  for (const auto& request : requests) {
    standIn.requests = {request};
    standIn.Answer(link::kAnswerNoChange);
  }
  EXPECT_TRUE(host.RunIdleTasks(100000));
  const std::string summary = Text(kKeyStyleSetTotal) + " 2\n" + Text(kKeyStyleSetTried) + " 2\n" +
                              Text(kKeyStyleSetApplied) + " 0\n" + Text(kKeyStyleSetNotApplied) + " 2";
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{summary});
}

TEST_F(StyleSetCommands, ABatchOver200IsRefusedWithTheCount) {
  // Equations anchored in the story until the page holds the count.
  const auto page = [&] {
    std::vector<pagehost::ItemRef> found;
    QXApplyStyleSetDialogController(context).GetEquationsOnPage(doc, found);
    return found.size();
  };
  while (page() < 201) {
    const pagehost::ItemRef made = host.ImportFile(doc, eq2);
    ASSERT_TRUE(host.AnchorItem({doc, story, 0, 0}, made));
  }
  host.SelectItems({});
  RunDialog(1, [](SimDialogSession& s) { s.Click(kWholeDocument); });
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyStyleSetTotal) + "201\n\n" + Text(kKeyMaxThreads)});
  EXPECT_EQ(host.InstalledTaskCount(), 0u);

  // With 200 every one is sent.
  host.ClearAlerts();
  ASSERT_TRUE(host.DeleteItem(freeEq));
  ASSERT_EQ(page(), 200u);
  RunDialog(1, [](SimDialogSession& s) { s.Click(kWholeDocument); });
  EXPECT_EQ(host.InstalledTaskCount(), 200u);
  EXPECT_EQ(context.link.batch.tried, 200);
  while (standIn.requests.size() < 200 && host.InstalledTaskCount() > 0) host.RunIdleTasks(1);
  EXPECT_EQ(StyleSetRequests(), 200u);
}

TEST_F(StyleSetCommands, NoEquationInTheScopeIsSaid) {
  const pagehost::DocumentId empty = host.NewDocument();
  host.BringToFront(empty);
  RunDialog(1);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyNoEquationFound)});
  EXPECT_EQ(host.InstalledTaskCount(), 0u);
}

}  // namespace
}  // namespace vorne::qxplugin::test
