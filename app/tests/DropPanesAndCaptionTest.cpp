// The drop button and colour pane take only their own drags; the shortcut
// caption of the math-clip window sets the selected clip's shortcut.
#include "app/widgets/CCaption.h"
#include "app/widgets/DropPanes.h"
#include "app/widgets/HotKeyListBoxes.h"
#include "app/widgets/WidgetMessages.h"
#include "editor/CEqEdit.h"
#include "platform/gfx/RecordingCanvas.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vorne::widgets {
namespace {

using namespace ui;

// The parameter is read as an index for this one message alone, since its type depends on the
// message.
class Heard : public LListener {
 public:
  void ListenToMessage(MessageT message, void* param) override {
    if (message == kMsgClipDropped) indices.push_back(*static_cast<std::int32_t*>(param));
  }
  std::vector<std::int32_t> indices;
};

// The index goes in as its four bytes in the machine's own order, and the test below reads it back
// the same way.
std::string IndexBytes(std::int32_t index) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &index, 4);
  return bytes;
}

class ClipStores : public ::testing::Test {
 protected:
  // The clip store is static and shared by the whole process, so it is saved and replaced by three
  // clips without shortcuts. Valid indices are therefore 0 to 2, which the drop cases rely on.
  void SetUp() override {
    m_Saved = CEqEdit::m_EqMacroHotKey;
    CEqEdit::m_EqMacroHotKey.Clear();
    for (const char* name : {"a", "b", "c"}) CEqEdit::m_EqMacroHotKey.Append({HOTKEY{}, name, {}, name});
  }
  void TearDown() override {
    CEqEdit::m_EqMacroHotKey = m_Saved;
    UDesktop::DestroyAll();
    URegistrar::Reset();
    UReanimator::ResetWindowDescriptions();
    LCommander::SwitchTarget(nullptr);
  }
  MacroHotKey m_Saved;
};

// The default frame is 30 high and 60 wide, given as top, left, bottom, right.
PaneDescription Pane(ClassIDT kind, PaneIDT id, Rect frame = {0, 0, 30, 60}) {
  PaneDescription d;
  d.classId = kind;
  d.id = id;
  d.frame = frame;
  return d;
}

using DropButton = ClipStores;

// The second member of a DragItem tells whether the drag began in this program. With three clips,
// index 2 is the last one taken and 3 the first refused. Data of 2 or 5 bytes is refused because
// an index has exactly 4.
TEST_F(DropButton, OnlyAClipOfThisProgramThatExistsIsTaken) {
  const struct {
    const char* what;
    DragItem item;
    bool taken;
  } cases[] = {
      {"clip 2", {{{kFlavorClipIndex, IndexBytes(2)}}, true}, true},
      {"clip 0", {{{kFlavorClipIndex, IndexBytes(0)}}, true}, true},
      {"beyond the clips", {{{kFlavorClipIndex, IndexBytes(3)}}, true}, false},
      {"negative", {{{kFlavorClipIndex, IndexBytes(-1)}}, true}, false},
      {"short data", {{{kFlavorClipIndex, std::string(2, '\0')}}, true}, false},
      {"long data", {{{kFlavorClipIndex, IndexBytes(1) + "x"}}, true}, false},
      {"no data of the flavour", {{{kFlavorColor, "rgb"}}, true}, false},
      {"from another program", {{{kFlavorClipIndex, IndexBytes(1)}}, false}, false},
  };
  for (const auto& c : cases) {
    CBevelButton button(Pane(kClassBevelButton, 5));
    Heard heard;
    button.AddListener(&heard);
    button.EnterDropArea(c.item);
    // The highlight depends on the flavour being present, not on the index: a drag with index 3
    // lights the button although the drop is then refused.
    EXPECT_EQ(button.Highlighted(), c.item.Has(kFlavorClipIndex)) << c.what;
    EXPECT_EQ(button.Drop(c.item), c.taken) << c.what;
    // The highlight goes out after a refused drop as well as after an accepted one.
    EXPECT_FALSE(button.Highlighted());
    if (c.taken) {
      ASSERT_EQ(heard.indices.size(), 1u) << c.what;
      std::int32_t expected = 0;
      std::memcpy(&expected, c.item.flavors.at(kFlavorClipIndex).data(), 4);
      EXPECT_EQ(heard.indices[0], expected);
    } else {
      EXPECT_TRUE(heard.indices.empty()) << c.what << ": nothing is broadcast";
    }
  }
  EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Count(), 3) << "no drop deletes a clip";
}

// The drop is reported as taken, yet the colour stays: the 0x7F bytes offered would have made
// green other than 0. This pane accepts the drag although it comes from another program, and
// refuses a clip index even from this one.
TEST_F(DropButton, AColourDropHighlightsThePaneAndChangesNothing) {
  CColorPane pane(Pane(kClassColorPane, 6));
  pane.SetColor({0xFFFF, 0, 0});
  const DragItem colour{{{kFlavorColor, std::string(6, '\x7F')}}, false};
  pane.EnterDropArea(colour);
  EXPECT_TRUE(pane.Highlighted());
  RecordingCanvas port;
  pane.DrawSwatch(port);
  // The highlight shows as a frame two pixels thick, recorded as left, top, right, bottom, and it
  // must be the last thing drawn.
  EXPECT_EQ(port.Lines().back().rfind("FrameRect 0,0,60,30 pen 2x2", 0), 0u) << port.Lines().back();
  EXPECT_TRUE(pane.Drop(colour));
  EXPECT_EQ(pane.Color().red, 0xFFFF);
  EXPECT_EQ(pane.Color().green, 0);
  EXPECT_FALSE(pane.Drop(DragItem{{{kFlavorClipIndex, IndexBytes(0)}}, true}));
}

// The clip list of a stand-in math-clip window.
class ClipList : public LPane, public MathClipList {
 public:
  explicit ClipList(const PaneDescription& d) : LPane(d) {}
  // A negative value stands for no selection; the caller's index is then left untouched.
  bool SelectedClip(long& index) const override {
    if (selected < 0) return false;
    index = selected;
    return true;
  }
  MacroHotKey& Clips() override { return CEqEdit::m_EqMacroHotKey; }
  void RefreshClip(long index) override { refreshed.push_back(index); }
  // Static, so that a test can change the selection without looking for the list inside the
  // window. It outlives a test, which is why SetUp puts it back to 1.
  static inline long selected = 0;
  std::vector<long> refreshed;
};

// Derives from LCommander as well, so that it can become the target of typing when a shortcut has
// been accepted.
class EquationStandIn : public LPane, public LCommander {
 public:
  explicit EquationStandIn(const PaneDescription& d) : LPane(d) {}
};

constexpr ClassIDT kClassClipList = FourCharCodeFromText("tCLL");
constexpr ClassIDT kClassEquationStandIn = FourCharCodeFromText("tEQV");

class ShortcutCaption : public ClipStores {
 protected:
  // The base SetUp has to run first, as SetKey needs its clips. Clip 0 receives Command-Option-J,
  // the combination that the other tests collide with or repeat.
  void SetUp() override {
    ClipStores::SetUp();
    URegistrar::RegisterStandardClasses();
    RegisterWidgetClasses();
    URegistrar::RegisterClass(kClassClipList, PaneCreatorFor<ClipList>());
    URegistrar::RegisterClass(kClassEquationStandIn, PaneCreatorFor<EquationStandIn>());
    ClipList::selected = 1;
    CEqEdit::m_EqMacroHotKey.SetKey(0,
                                    {kCmdKey | kOptionKey, static_cast<std::uint8_t>(KeyCodeForCharacter('j')), 'j'});
  }
  LWindow* MakeWindow(ResIDT id, WindowKind kind, PaneDescription pane) {
    WindowDescription d;
    d.id = id;
    d.kind = kind;
    d.root.classId = kClassWindow;
    d.root.frame = {100, 100, 300, 400};
    d.root.children = {std::move(pane)};
    UReanimator::RegisterWindowDescription(d);
    return UReanimator::CreateWindow(id, nullptr);
  }
  // The math-clip window with its list and caption, in front of a document window.
  CCaption* ClipWindow() {
    MakeWindow(300, WindowKind::Regular, Pane(kClassEquationStandIn, kEquationViewPaneID));
    PaneDescription holder = Pane(kClassView, 1, {0, 0, 200, 300});
    holder.children = {Pane(kClassClipList, kMathClipListPane), Pane(kClassShortcutCaption, 7, {150, 0, 170, 200})};
    LWindow* clips = MakeWindow(301, WindowKind::Floating, holder);
    return clips ? dynamic_cast<CCaption*>(clips->FindPaneByID(7)) : nullptr;
  }
};

KeyPress Typed(char c, std::uint16_t modifiers) {
  KeyPress key;
  key.character = c;
  key.keyCode = KeyCodeForCharacter(c);
  key.modifiers = modifiers;
  return key;
}

// A refused combination still counts as handled: the alert is shown, and clip and caption stay
// empty. Without a selected clip, or with Return, the key is passed on instead and no alert
// appears. In the caption Command is written Ctrl, Option Alt and Control Meta, so
// Control-Option-K reads "Alt+Meta+K".
TEST_F(ShortcutCaption, TypedShortcutsBecomeTheSelectedClipsAndShowAsTheMenusWriteThem) {
  const struct {
    const char* what;
    long selected;
    KeyPress key;
    bool handled;
    bool alert;
    std::uint16_t clip1Modifiers;
    std::string caption;
  } cases[] = {
      {"a free combination", 1, Typed('k', kCmdKey | kShiftKey), true, false, kCmdKey | kShiftKey, "Ctrl+Shift+K"},
      {"Control-Option", 1, Typed('k', kControlKey | kOptionKey), true, false, kControlKey | kOptionKey, "Alt+Meta+K"},
      {"another clip's", 1, Typed('j', kCmdKey | kOptionKey), true, true, 0, ""},
      {"a menu's", 1, Typed('z', kCmdKey | kShiftKey), true, true, 0, ""},
      {"Option with a button key", 1, Typed('3', kOptionKey), true, true, 0, ""},
      {"no clip selected", -1, Typed('k', kCmdKey | kShiftKey), false, false, 0, ""},
      {"Return goes on", 1, KeyPress{'\r', kKeyCodeReturn, kCmdKey}, false, false, 0, ""},
  };
  for (const auto& c : cases) {
    ScopedHeadlessAlerts alerts;
    // Clears what an earlier case stored, so that modifiers of 0 afterwards mean that this key
    // changed nothing.
    CEqEdit::m_EqMacroHotKey.SetKey(1, HOTKEY{});
    CCaption* caption = ClipWindow();
    ASSERT_NE(caption, nullptr);
    ClipList::selected = c.selected;
    EXPECT_EQ(caption->HandleKeyPress(c.key), c.handled) << c.what;
    EXPECT_EQ(alerts->Shown().size(), c.alert ? 1u : 0u) << c.what;
    EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Get(1)->key.modifiers, c.clip1Modifiers) << c.what;
    EXPECT_EQ(caption->GetText(), c.caption) << c.what;
    // Each case builds both windows again under the same ids, so the old ones have to go first.
    UDesktop::DestroyAll();
  }
}

// Clip 0 already has this combination, and a clip does not conflict with itself, so no alert comes
// up. The caption text is set by hand to make it visible that Delete empties it along with the
// stored key.
TEST_F(ShortcutCaption, TheClipsOwnShortcutChangesNothingAndDeleteClearsStoreAndCaption) {
  ScopedHeadlessAlerts alerts;
  CCaption* caption = ClipWindow();
  ASSERT_NE(caption, nullptr);
  ClipList::selected = 0;
  caption->SetText("Ctrl+Alt+J");
  EXPECT_TRUE(caption->HandleKeyPress(Typed('j', kCmdKey | kOptionKey)));
  EXPECT_TRUE(alerts->Shown().empty());
  EXPECT_EQ(caption->GetText(), "Ctrl+Alt+J");
  EXPECT_TRUE(caption->HandleKeyPress(KeyPress{8, kKeyCodeDelete, 0}));
  EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Get(0)->key.modifiers, 0);
  EXPECT_EQ(caption->GetText(), "") << "the caption no longer shows the old shortcut";
}

TEST_F(ShortcutCaption, AnAcceptedShortcutSendsTypingBackToTheEquation) {
  CCaption* caption = ClipWindow();
  ASSERT_NE(caption, nullptr);
  // The click makes the caption the target; otherwise the later change of target would prove
  // nothing.
  caption->ClickSelf({});
  EXPECT_EQ(LCommander::GetTarget(), caption);
  EXPECT_TRUE(caption->HandleKeyPress(Typed('k', kCmdKey | kOptionKey)));
  LWindow* document = UDesktop::FetchTopRegular();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(LCommander::GetTarget(), dynamic_cast<LCommander*>(document->FindPaneByID(kEquationViewPaneID)));
}

// This caption is built outside a window, so there is no clip list to ask for a selection. The key
// must come back unhandled rather than fail.
TEST_F(ShortcutCaption, WithoutTheMathClipWindowTheKeyGoesOn) {
  CCaption caption(Pane(kClassShortcutCaption, 7));
  EXPECT_NO_THROW(EXPECT_FALSE(caption.HandleKeyPress(Typed('k', kCmdKey | kShiftKey))));
  // And a click without a document window leaves the target alone.
  caption.ClickSelf({});
  EXPECT_EQ(LCommander::GetTarget(), nullptr);
}

}  // namespace
}  // namespace vorne::widgets
