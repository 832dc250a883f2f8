// New equations: the placeholder inline at the caret, in a frame drawn with
// the plug-in's tool, and the editor's answer loaded into the place gun.
#include "LayoutFixture.h"
#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/EquationItems.h"
#include "QX_Mac/NewEquationAction.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QXTool.h"
#include "QX_Mac/RequestThread.h"
#include "platform/pagehost/sim/SimDriver.h"

namespace vorne::qxplugin::test {
namespace {

class NewEquations : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    placeholder = folder + "/" + kEmptyEquationFileName;
    context.makeRequestThread = [this] {
      made.push_back(std::make_shared<RequestThread>());
      return made.back();
    };
  }
  // The modes the request threads made so far were registered under.
  std::vector<int> Modes() const {
    std::vector<int> modes;
    for (const auto& thread : made) modes.push_back(context.threads.getMode(thread.get()));
    return modes;
  }
  std::string placeholder;
  std::vector<std::shared_ptr<RequestThread>> made;
};

TEST_F(NewEquations, ACaretGetsThePlaceholderInlineAndOneRequest) {
  host.SelectText({doc, story, 2, 2});
  EXPECT_TRUE(NewEquationAction(context).addNewEquation());
  EXPECT_EQ(context.editor.Launches(), 1);
  const pagehost::ItemRef item = host.AnchoredItem(doc, story, 2);
  ASSERT_TRUE(item.IsValid());
  EXPECT_EQ(GetItemType(host, item), kItemEquation);
  EXPECT_EQ(host.LinkOf(GraphicOf(item))->path, placeholder);
  EXPECT_EQ(ReadBytes(placeholder), emptyQXEPSdata());
  EXPECT_EQ(Modes(), std::vector<int>{kModeNewInline});
  EXPECT_TRUE(context.threads.isEditing(item));
  EXPECT_EQ(host.UndoNames(doc), std::vector<std::string>{"Insert Inline Equation"});
  // The request's run is installed with the host and so far only counts.
  EXPECT_TRUE(pagehost::sim::SimDriver(host).RunIdleTasksUntilSettled());
  EXPECT_EQ(made.at(0)->Steps(), 1);

  // The editor runs now: a second new equation brings it forward.
  EXPECT_EQ(host.LayoutSelection(), std::vector<pagehost::ItemRef>{item});  // the shift selected it
  host.SelectText({doc, story, 0, 0});
  EXPECT_TRUE(NewEquationAction(context).addNewEquation());
  EXPECT_EQ(context.editor.Launches(), 1);
  EXPECT_EQ(context.editor.BroughtToFront(), 1);
}

TEST_F(NewEquations, WithoutACaretThereIsOnlyTheMessage) {
  const auto before = Snapshot();
  for (const std::vector<pagehost::ItemRef>& items : {std::vector<pagehost::ItemRef>{}, {freeEq}}) {
    host.SelectItems(items);
    EXPECT_FALSE(NewEquationAction(context).addNewEquation());
  }
  EXPECT_EQ(AlertTexts(), std::vector<std::string>(2, Text("0x7D200kStrKeyMsg15")));
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_TRUE(made.empty());
}

TEST_F(NewEquations, APlaceholderDeletedOrAlteredIsWrittenAgain) {
  for (const bool deleted : {true, false}) {
    SCOPED_TRACE(deleted ? "deleted" : "altered");
    std::string path;
    ASSERT_TRUE(NewEquationAction(context).saveEmptyEPSFile(path));
    if (deleted)
      std::filesystem::remove(path);
    else
      WriteBytes(path, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n");
    host.SelectText({doc, story, 0, 0});
    EXPECT_TRUE(NewEquationAction(context).addNewEquation());
    EXPECT_EQ(ReadBytes(path), emptyQXEPSdata());
  }
}

TEST_F(NewEquations, TheToolsDragMakesAFrameHoldingTheEmptyEquation) {
  QXTool tool(context);
  tool.Init();
  EXPECT_TRUE(tool.IsSelectionTool());
  pagehost::sim::SimDriver driver(host);
  const pagehost::PageRect drawn{20, 300, 80, 340};
  const auto pageBefore = host.TopLevelItems(doc);
  ASSERT_TRUE(driver.DragTool(Text("0x7D200QuorvitexkQXToolStringKey"), drawn));
  const auto page = host.TopLevelItems(doc);
  ASSERT_EQ(page.size(), pageBefore.size() + 1);
  const pagehost::ItemRef frame{doc, page.back()};
  EXPECT_EQ(GetItemType(host, frame), kItemEquation);
  EXPECT_EQ(*host.Bounds(frame), drawn);
  EXPECT_EQ(host.LinkOf(GraphicOf(frame))->path, placeholder);
  EXPECT_EQ(host.LinkOf(GraphicOf(frame))->state, pagehost::LinkState::kEmbedded);
  EXPECT_EQ(Modes(), std::vector<int>{kModeNewInFrame});
  EXPECT_TRUE(context.threads.isEditing(frame));
  EXPECT_EQ(host.UndoNames(doc), std::vector<std::string>{"New Frame"});
}

TEST_F(NewEquations, TheEditorsAnswerGoesIntoThePlaceGunEmbeddedOrLinked) {
  for (const std::int16_t embed : {0, 1}) {
    SCOPED_TRACE(embed);
    context.pref.embedEquations = embed;
    host.ClearPlaceGun(doc);
    EXPECT_TRUE(NewEquationAction(context).addNewEquationOnLayer(eq3));
    const pagehost::ItemRef loaded = host.PlaceGunItem(doc);
    ASSERT_TRUE(loaded.IsValid());
    EXPECT_EQ(host.LinkOf(GraphicOf(loaded))->state,
              embed ? pagehost::LinkState::kEmbedded : pagehost::LinkState::kLinked);
  }
  EXPECT_EQ(host.UndoNames(doc), std::vector<std::string>(2, kNewEquationOnLayerStep));
  const auto before = Snapshot();
  EXPECT_FALSE(NewEquationAction(context).addNewEquationOnLayer(folder + "/missing.eps"));
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_TRUE(made.empty());  // the page's answer starts no request
}

}  // namespace
}  // namespace vorne::qxplugin::test
