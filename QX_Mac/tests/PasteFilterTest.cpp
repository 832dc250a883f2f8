// The paste filter: the host's paste action runs through the plug-in's
// component, which hands it on to the host's own, so pasting gives the same
// document as without the filter.
#include "PluginTestSupport.h"
#include "QX_Mac/QXPasteAction.h"

namespace vorne::qxplugin::test {
namespace {

// A document with a story, a picture frame and an equation frame.
struct PasteScene {
  // Both scenes go through the same steps in the same order, with the filter put in before the
  // document exists. The comparison in the test depends on this, because it takes a document id
  // from one scene and looks it up in another scene's host.
  explicit PasteScene(const std::string& folder, bool filtered) {
    if (filtered) InstallPasteFilter(host);
    doc = host.NewDocument();
    text = host.AddTextFrame(doc, {0, 0, 200, 100}, U"Hello world\r");
    story = host.StoryOfFrame(text);
    picture = host.PlaceFileInFrame(doc, folder + "/picture.eps", {0, 200, 40, 240});
    equation = host.PlaceFileInFrame(doc, folder + "/equation.eps", {100, 200, 160, 230});
    // Only the equation's graphic is embedded. The picture stays a link to its file, so the cases
    // copy one graphic of each sort.
    host.EmbedLink({doc, host.Children(equation).at(0)});
  }
  pagehost::sim::SimHost host;
  pagehost::DocumentId doc = pagehost::kNoDocument;
  pagehost::StoryId story = pagehost::kNoStory;
  pagehost::ItemRef text, picture, equation;
};

TEST(PasteFilter, PastingGivesTheSameDocumentWithAndWithoutTheFilter) {
  ScopedHome home;
  // Each bounding box is as large as the frame the file goes into: 40 by 40 for the picture, 60 by
  // 30 for the equation.
  WriteBytes(home.Path() + "/picture.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 40\n");
  WriteBytes(home.Path() + "/equation.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 60 30\n");
  struct Case {
    const char* what;
    // What is to be copied gets selected by copy, and target then sets the selection that the
    // paste works on. An empty target keeps the copied frame selected.
    std::function<void(PasteScene&)> copy;
    std::function<void(PasteScene&)> target;
  };
  const Case cases[] = {
      {"text",
       [](PasteScene& s) {
         // Characters 0 to 5 are "Hello".
         s.host.SelectText({s.doc, s.story, 0, 5});
       },
       [](PasteScene& s) {
         // A caret after "world" and before the final return, which is character 11.
         s.host.SelectText({s.doc, s.story, 11, 11});
       }},
      {"a graphic", [](PasteScene& s) { s.host.SelectItems({s.picture}); }, [](PasteScene&) {}},
      {"an equation frame", [](PasteScene& s) { s.host.SelectItems({s.equation}); }, [](PasteScene&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PasteScene plain(home.Path(), false), filtered(home.Path(), true);
    // Without these two checks both scenes could run through the same component, and the
    // comparison below would show nothing.
    EXPECT_EQ(plain.host.PasteComponentClass(), pagehost::kHostPasteComponentClass);
    EXPECT_EQ(filtered.host.PasteComponentClass(), kQXPasteComponentClass);
    for (PasteScene* scene : {&plain, &filtered}) {
      c.copy(*scene);
      ASSERT_TRUE(scene->host.CopySelection());
      c.target(*scene);
      ASSERT_TRUE(scene->host.Paste());
    }
    // Compares the whole document state, so a difference anywhere in it fails the case, not just
    // one in the pasted part.
    EXPECT_TRUE(*plain.host.StateOf(plain.doc) == *filtered.host.StateOf(filtered.doc));
    EXPECT_EQ(plain.host.UndoNames(plain.doc), filtered.host.UndoNames(filtered.doc));
    // Two pastes that did nothing would also compare equal, so the pasted document must differ
    // from a scene that was only set up. The new scene's document answers to the same id because
    // it was built by the same steps.
    EXPECT_FALSE(*plain.host.StateOf(plain.doc) == *PasteScene(home.Path(), false).host.StateOf(plain.doc));
  }
}

TEST(PasteFilter, OnlyThePasteActionIsRedirected) {
  QXPasteActionFilter filter;
  struct Case {
    pagehost::ActionId action;
    pagehost::ComponentClassId expected;
  };
  // 0x55 stands for whatever class the host proposes. The filter replaces it for the host's paste
  // action, and the two other actions must come out with it unchanged.
  for (const Case& c :
       {Case{pagehost::kHostPasteAction, kQXPasteComponentClass}, Case{0x110, 0x55}, Case{0x7D200, 0x55}}) {
    // Set afresh for each case, since the filter gets pointers to these variables and may write
    // through them.
    pagehost::ComponentClassId componentClass = 0x55;
    pagehost::ActionId action = c.action;
    std::string name = "n", area = "a";
    std::int32_t type = 1, enabling = 2;
    bool editable = true;
    filter.FilterAction(&componentClass, &action, &name, &area, &type, &enabling, &editable);
    EXPECT_EQ(componentClass, c.expected);
    EXPECT_EQ(action, c.action);
    EXPECT_EQ(name, "n");
    EXPECT_EQ(enabling, 2);
  }
  // Fields the host does not give are left alone.
  pagehost::ComponentClassId componentClass = 0x55;
  // With no action id there is nothing to match, so even the class that is given stays at 0x55.
  filter.FilterAction(&componentClass, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(componentClass, 0x55);
}

// A host that cannot make its own paste component.
class NoPasteHost : public pagehost::sim::SimHost {
 public:
  // Refuses just the host's paste component, and only while the flag is set. Requests for other
  // classes go to the simulated host as usual.
  std::unique_ptr<pagehost::ActionComponent> CreateActionComponent(pagehost::ComponentClassId id) override {
    if (id == pagehost::kHostPasteComponentClass && refuse) return nullptr;
    return SimHost::CreateActionComponent(id);
  }
  bool refuse = true;
};

TEST(PasteFilter, WithoutTheHostsComponentNothingIsPastedAndTheNextCallTriesAgain) {
  NoPasteHost host;
  const pagehost::DocumentId doc = host.NewDocument();
  const pagehost::StoryId story = host.StoryOfFrame(host.AddTextFrame(doc, {0, 0, 9, 9}, U"ab"));
  host.SelectText({doc, story, 0, 1});
  ASSERT_TRUE(host.CopySelection());
  QXPasteActionComponent component(host);
  // A component that cannot reach the host's own reports the action as disabled and does not fail.
  EXPECT_FALSE(component.UpdateActionState(pagehost::kHostPasteAction).enabled);
  component.DoAction(pagehost::kHostPasteAction);
  EXPECT_EQ(host.StoryText(doc, story), U"ab");
  // A refused call is not counted as forwarded. The story reads "ab" after the real paste too, so
  // this count is what tells the two outcomes apart.
  EXPECT_EQ(component.ForwardedCalls(), 0);
  // The same component object is used again: an earlier refusal must not be remembered.
  host.refuse = false;
  EXPECT_TRUE(component.UpdateActionState(pagehost::kHostPasteAction).enabled);
  component.DoAction(pagehost::kHostPasteAction);
  EXPECT_EQ(host.StoryText(doc, story), U"ab");  // "a" pasted over itself
  // One for the state query and one for the paste itself. The two refused calls added nothing.
  EXPECT_EQ(component.ForwardedCalls(), 2);
}

}  // namespace
}  // namespace vorne::qxplugin::test
