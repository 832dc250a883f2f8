// The editor's list box and its hot-key lists: arrow, page, home and end
// keys; typing, clearing and refusing shortcuts on copies of the stores; and
// how a row is drawn.
#include "app/widgets/CLDEF.h"
#include "app/widgets/DrawingFunctions.h"
#include "app/widgets/HotKeyListBoxes.h"
#include "editor/CEqEdit.h"
#include "export/raster/PictFile.h"
#include "platform/gfx/RecordingCanvas.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/KeyCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vorne::widgets {
namespace {

using namespace ui;

// Character codes the desktop gives the navigation keys.
constexpr char kHome = 1, kEnd = 4, kPageUp = 11, kPageDown = 12, kLeft = 28, kRight = 29, kUp = 30, kDown = 31;

KeyPress Nav(char c, std::uint16_t modifiers = 0) {
  KeyPress key;
  key.character = c;
  key.modifiers = modifiers;
  return key;
}

KeyPress Typed(char c, std::uint16_t modifiers) {
  KeyPress key;
  key.character = c;
  key.keyCode = KeyCodeForCharacter(c);
  key.modifiers = modifiers;
  return key;
}

KeyPress Coded(std::uint16_t keyCode, std::uint16_t modifiers = 0, char c = 0) {
  KeyPress key;
  key.keyCode = keyCode;
  key.modifiers = modifiers;
  key.character = c;
  return key;
}

PaneDescription ListPane(ClassIDT kind, Rect frame) {
  PaneDescription d;
  d.classId = kind;
  d.id = 25000;
  d.frame = frame;
  return d;
}

using Cells = std::set<std::pair<int, int>>;  // (row, column)

Cells Selection(const CLDEF& list) {
  Cells out;
  for (std::int16_t v = 0; v < list.Rows(); ++v)
    for (std::int16_t h = 0; h < list.Columns(); ++h)
      if (list.IsSelected({v, h})) out.insert({v, h});
  return out;
}

// 8 rows by 6 columns, 5 by 5 of them shown.
TEST(ListBoxKeys, ArrowsPagesHomeAndEndMoveSelectionAndView) {
  const struct {
    const char* what;
    bool onlyOne;
    Cells before;
    Point scrolledBy;  // (rows, columns) scrolled before the key
    KeyPress key;
    Cells after;
    Point topLeft;
  } cases[] = {
      {"down", true, {{2, 2}}, {}, Nav(kDown), {{3, 2}}, {0, 0}},
      {"down shows a row of look-ahead", true, {{4, 2}}, {}, Nav(kDown), {{5, 2}}, {2, 0}},
      {"down on the last row", true, {{7, 2}}, {3, 0}, Nav(kDown), {{7, 2}}, {3, 0}},
      {"up on the first row", true, {{0, 2}}, {2, 0}, Nav(kUp), {{0, 2}}, {0, 0}},
      {"Command-down jumps to the last row", true, {{2, 2}}, {}, Nav(kDown, kCmdKey), {{7, 2}}, {3, 0}},
      {"Command-left jumps to the first column", true, {{2, 3}}, {}, Nav(kLeft, kCmdKey), {{2, 0}}, {0, 0}},
      {"right past the shown columns", true, {{1, 4}}, {}, Nav(kRight), {{1, 5}}, {0, 1}},
      {"Shift does nothing in a single list", true, {{2, 2}}, {}, Nav(kRight, kShiftKey), {{2, 3}}, {0, 0}},
      {"Shift-right adds the neighbour",
       false,
       {{2, 2}, {2, 3}},
       {},
       Nav(kRight, kShiftKey),
       {{2, 2}, {2, 3}, {2, 4}},
       {0, 0}},
      {"Shift-up at the edge adds nothing", false, {{0, 1}}, {}, Nav(kUp, kShiftKey), {{0, 1}}, {0, 0}},
      {"Command-Shift-left adds up to column 0",
       false,
       {{2, 3}},
       {},
       Nav(kLeft, kCmdKey | kShiftKey),
       {{2, 0}, {2, 1}, {2, 2}, {2, 3}},
       {0, 0}},
      {"Command-Shift-down adds down to the end and scrolls there",
       false,
       {{2, 2}},
       {},
       Nav(kDown, kCmdKey | kShiftKey),
       {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}},
       {3, 0}},
      {"Home", true, {{5, 4}}, {3, 1}, Nav(kHome), {{5, 4}}, {0, 0}},
      {"End", true, {{1, 1}}, {}, Nav(kEnd), {{1, 1}}, {3, 1}},
      {"Page Down", true, {{1, 1}}, {}, Nav(kPageDown), {{1, 1}}, {3, 0}},
      {"Page Up", true, {{6, 1}}, {3, 0}, Nav(kPageUp), {{6, 1}}, {0, 0}},
      {"no selection: arrows do nothing", true, {}, {1, 0}, Nav(kDown), {}, {1, 0}},
  };
  for (const auto& c : cases) {
    CLDEF list(ListPane(kClassPane, {0, 0, 50, 100}));
    list.SetDataSize(8, 6);
    list.SetCellSize(20, 10);
    list.SetOnlyOne(c.onlyOne);
    for (const auto& [v, h] : c.before)
      list.SetSelected({static_cast<std::int16_t>(v), static_cast<std::int16_t>(h)}, true);
    list.ScrollCells(c.scrolledBy.h, c.scrolledBy.v);
    EXPECT_TRUE(list.HandleKeyPress(c.key)) << c.what;
    EXPECT_EQ(Selection(list), c.after) << c.what;
    EXPECT_EQ(list.VisibleCells().top, c.topLeft.v) << c.what;
    EXPECT_EQ(list.VisibleCells().left, c.topLeft.h) << c.what;
  }
}

TEST(ListBoxKeys, OtherKeysGoOnAndTheLastSelectedCellIsFound) {
  CLDEF list(ListPane(kClassPane, {0, 0, 50, 100}));
  list.SetDataSize(3, 2);
  Cell last{-1, -1};
  EXPECT_FALSE(list.get_last_select_cell(last));
  EXPECT_EQ(last.v, -1) << "untouched without a selection";
  list.SetSelected({0, 1}, true);
  list.SetSelected({2, 0}, true);
  ASSERT_TRUE(list.get_last_select_cell(last));
  EXPECT_EQ(last.v, 2);
  EXPECT_EQ(last.h, 0);
  EXPECT_FALSE(list.HandleKeyPress(Typed('a', 0)));
}

// A picture as the program writes it.
std::string Picture(int w, int h) {
  raster::RasterImage pixels;
  pixels.width = w;
  pixels.height = h;
  pixels.rgb.assign(pixels.RowBytes() * static_cast<std::size_t>(h), 0x40);
  return *raster::MakePictureBytes({0, 0, static_cast<std::int16_t>(h), static_cast<std::int16_t>(w)}, 72, {}, pixels);
}

HOTKEY Key(char c, std::uint16_t modifiers) {
  return HOTKEY{modifiers, static_cast<std::uint8_t>(KeyCodeForCharacter(c)), c};
}

class HotKeyLists : public ::testing::Test {
 protected:
  void SetUp() override {
    m_SavedButtons = CEqEdit::m_EqButtonHotKey;
    m_SavedMacros = CEqEdit::m_EqMacroHotKey;
    CEqEdit::m_EqMacroHotKey.Clear();
    CEqEdit::m_EqButtonHotKey.Clear();
    CEqEdit::m_EqMacroHotKey.Append({Key('j', kCmdKey | kOptionKey), "clip 0", Picture(120, 30), "zero"});
    CEqEdit::m_EqMacroHotKey.Append({HOTKEY{}, "clip 1", Picture(30, 30), "one"});
    CEqEdit::m_EqMacroHotKey.Append({HOTKEY{}, "clip 2", Picture(30, 30), "two"});
    CEqEdit::m_EqButtonHotKey.Append({Key('b', kCmdKey | kControlKey), Picture(24, 24), 1, 2});
  }
  void TearDown() override {
    CEqEdit::m_EqButtonHotKey = m_SavedButtons;
    CEqEdit::m_EqMacroHotKey = m_SavedMacros;
    LCommander::SwitchTarget(nullptr);
  }
  CHotKey m_SavedButtons;
  MacroHotKey m_SavedMacros;
};

TEST_F(HotKeyLists, TypedShortcutsAreTakenRefusedClearedOrPassedOn) {
  const HOTKEY none{};
  enum Outcome { kTaken, kRefused, kUnchanged, kPassedOn };
  const struct {
    const char* what;
    short row;
    KeyPress key;
    Outcome outcome;
    HOTKEY rowAfter;
  } cases[] = {
      {"a free combination", 1, Typed('k', kCmdKey | kOptionKey), kTaken, Key('k', kCmdKey | kOptionKey)},
      {"another clip's", 1, Typed('j', kCmdKey | kOptionKey), kRefused, none},
      {"the row's own", 0, Typed('j', kCmdKey | kOptionKey), kRefused, Key('j', kCmdKey | kOptionKey)},
      {"a toolbar item's", 1, Typed('b', kCmdKey | kControlKey), kRefused, none},
      {"a menu's (redo)", 1, Typed('z', kCmdKey | kShiftKey), kRefused, none},
      {"Option with a button key", 1, Typed('1', kOptionKey), kRefused, none},
      {"Option-Shift with a button key", 1, Typed('1', kOptionKey | kShiftKey), kTaken,
       Key('1', kOptionKey | kShiftKey)},
      {"Option with a key of no button", 1, Typed('-', kOptionKey), kTaken, Key('-', kOptionKey)},
      {"Delete clears", 0, Coded(kKeyCodeDelete, 0, 8), kTaken, none},
      {"forward delete clears, Caps Lock or not", 0, Coded(kKeyCodeForwardDelete, kAlphaLock, 127), kTaken, none},
      {"Shift-Delete is no clear", 0, Coded(kKeyCodeDelete, kShiftKey, 8), kUnchanged, Key('j', kCmdKey | kOptionKey)},
      {"Command-arrow navigates", 1, Coded(kKeyCodeDownArrow, kCmdKey, kDown), kUnchanged, none},
      {"Return", 1, Coded(kKeyCodeReturn, kCmdKey, '\r'), kPassedOn, none},
      {"Enter", 1, Coded(kKeyCodeEnter, 0, 3), kPassedOn, none},
      {"Tab", 1, Coded(kKeyCodeTab, 0, '\t'), kPassedOn, none},
      {"Shift-Tab", 1, Coded(kKeyCodeTab, kShiftKey, '\t'), kPassedOn, none},
      {"Escape", 1, Coded(kKeyCodeEscape, 0, 27), kPassedOn, none},
      {"a plain letter", 1, Typed('q', 0), kPassedOn, none},
  };
  for (const auto& c : cases) {
    ScopedHeadlessAlerts alerts;
    HotKeyEdits edits = HotKeyEdits::FromEditor();
    CMacroHotKeyListBox list(ListPane(kClassMacroHotKeyListBox, {0, 0, 200, 300}));
    list.AttachEdits(edits);
    list.select_one_cell({c.row, 0});
    const bool handled = list.HandleKeyPress(c.key);
    EXPECT_EQ(handled, c.outcome != kPassedOn) << c.what;
    EXPECT_EQ(alerts->Shown().size(), c.outcome == kRefused ? 1u : 0u) << c.what;
    if (c.outcome == kRefused && !alerts->Shown().empty()) {
      EXPECT_EQ(alerts->Shown()[0].kind, AlertKind::Note);
    }
    const HOTKEY& after = edits.macros.Get(c.row)->key;
    EXPECT_EQ(after.modifiers, c.rowAfter.modifiers) << c.what;
    EXPECT_EQ(after.keyCode, c.rowAfter.keyCode) << c.what;
    EXPECT_EQ(after.character, c.rowAfter.character) << c.what;
    // The live store changes only when the dialog puts the copies back.
    EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Get(1)->key.modifiers, 0) << c.what;
  }
}

TEST_F(HotKeyLists, ConflictsAreCheckedAgainstTheEditedCopies) {
  ScopedHeadlessAlerts alerts;
  HotKeyEdits edits = HotKeyEdits::FromEditor();
  CMacroHotKeyListBox clips(ListPane(kClassMacroHotKeyListBox, {0, 0, 200, 300}));
  clips.AttachEdits(edits);
  // Clearing clip 0 frees its combination for clip 2 before anything is kept.
  EXPECT_TRUE(clips.HandleKeyPress(Coded(kKeyCodeDelete, 0, 8)));
  clips.select_one_cell({2, 0});
  EXPECT_TRUE(clips.HandleKeyPress(Typed('j', kCmdKey | kOptionKey)));
  EXPECT_TRUE(alerts->Shown().empty());
  EXPECT_EQ(edits.macros.Get(2)->key.keyCode, KeyCodeForCharacter('j'));
  EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Get(0)->key.keyCode, KeyCodeForCharacter('j')) << "Cancel keeps the old keys";
  edits.PutIntoEditor();
  EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Get(0)->key.modifiers, 0) << "OK keeps the edits";
  EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Get(2)->key.keyCode, KeyCodeForCharacter('j'));
}

TEST_F(HotKeyLists, ListsRecordThemselvesOnlyWhileTheyExist) {
  {
    CMacroHotKeyListBox clips(ListPane(kClassMacroHotKeyListBox, {0, 0, 200, 300}));
    CButtonHotKeyListBox buttons(ListPane(kClassButtonHotKeyListBox, {0, 0, 200, 300}));
    EXPECT_EQ(CEqEdit::m_pMacroListBox, &clips);
    EXPECT_EQ(CEqEdit::m_pButtonListBox, &buttons);
    EXPECT_EQ(LCommander::GetTarget(), &buttons);
  }
  EXPECT_EQ(CEqEdit::m_pMacroListBox, nullptr);
  EXPECT_EQ(CEqEdit::m_pButtonListBox, nullptr);
  EXPECT_EQ(LCommander::GetTarget(), nullptr);
}

TEST_F(HotKeyLists, ShortcutsDrawAsTheMenusWriteThem) {
  RecordingCanvas port;
  port.TextSize(9);
  const HOTKEY key = Key('k', kCmdKey | kShiftKey | kOptionKey | kControlKey);
  const short width = draw_hotkey(port, 200, 30, kAlignRight, &key);
  std::string text;
  for (const DrawOp& op : port.Ops()) text += op.text;
  EXPECT_EQ(text, "Ctrl+Alt+Shift+Meta+K");
  EXPECT_EQ(width, HotKeyWidth(port, &key));
  EXPECT_EQ(port.Ops().front().pen.pnLoc.h, 200 - width) << "right-aligned";
  EXPECT_EQ(port.Ops().front().pen.pnLoc.v, 30) << "on the baseline";
  const HOTKEY cleared{};
  EXPECT_EQ(draw_hotkey(port, 0, 0, kAlignLeft, &cleared), 0);
  EXPECT_EQ(draw_hotkey(port, 0, 0, kAlignLeft, nullptr), 0);
  EXPECT_EQ(port.Ops().size(), 5u) << "no record draws nothing";
}

// The rectangle of the one picture copy among the recorded copies.
std::vector<std::string> CopyTargets(const RecordingCanvas& port) {
  std::vector<std::string> out;
  for (const std::string& copy : port.Copies()) out.push_back(copy.substr(copy.find("-> ") + 3));
  return out;
}

TEST_F(HotKeyLists, RowsDrawShortcutPictureSeparatorAndHighlight) {
  HotKeyEdits edits = HotKeyEdits::FromEditor();
  edits.macros.SetKey(0, Key('j', kCmdKey | kShiftKey | kOptionKey | kControlKey));
  CMacroHotKeyListBox clips(ListPane(kClassMacroHotKeyListBox, {0, 0, 147, 300}));
  clips.AttachEdits(edits);
  RecordingCanvas port;
  clips.DrawCells(port);
  const std::vector<std::string> lines = port.Lines();
  // Row 0: erased, shortcut right-aligned at 298, picture left of it, separator, highlight (selected).
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("EraseRect 0,0,300,49", 0), 0u) << lines[0];
  port.TextSize(9);  // the size the rows draw shortcuts in
  const short w = HotKeyWidth(port, &edits.macros.Get(0)->key);
  ASSERT_GT(w, 64) << "a wide shortcut pushes the picture further left";
  std::string row0;
  std::size_t at = 1;
  for (; at < lines.size() && lines[at].rfind("Text", 0) == 0; ++at) row0 += lines[at] + "\n";
  EXPECT_NE(row0.find("at " + std::to_string(298 - w) + ",26 "), std::string::npos) << row0;
  EXPECT_NE(row0.find("size 9"), std::string::npos);
  EXPECT_EQ(lines[at].rfind("LineTo 0,48 -> 299,48", 0), 0u) << lines[at];
  EXPECT_EQ(lines[at + 1].rfind("InvertRect 0,0,300,49", 0), 0u) << lines[at + 1];
  // 120 x 30 in (4, 2)-(298 - w - 4, 47): its own size, left-aligned, centred vertically.
  const std::vector<std::string> targets = CopyTargets(port);
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0], "4,9,124,39 mode 0");
  // Row 1 without a shortcut keeps the 68-pixel column: 30 x 30 fits in (4, 51)-(230, 96).
  EXPECT_EQ(targets[1], "4,58,34,88 mode 0");
}

TEST_F(HotKeyLists, ToolbarIconsAreDrawnAgainOverTheHighlight) {
  HotKeyEdits edits = HotKeyEdits::FromEditor();
  CButtonHotKeyListBox buttons(ListPane(kClassButtonHotKeyListBox, {0, 0, 35, 200}));
  buttons.AttachEdits(edits);
  RecordingCanvas port;
  buttons.DrawCells(port);
  ASSERT_EQ(port.Copies().size(), 2u) << "the icon, then the icon again over the inverted row";
  EXPECT_EQ(port.Copies()[0], port.Copies()[1]);
  const std::vector<std::string> lines = port.Lines();
  const auto invert = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("InvertRect 0,0,200,35", 0) == 0; });
  ASSERT_NE(invert, lines.end());
  // The shortcut is drawn again over the highlight, so it stays readable.
  EXPECT_EQ(std::count_if(invert, lines.end(), [](const std::string& l) { return l.rfind("Text", 0) == 0; }), 3);
}

}  // namespace
}  // namespace vorne::widgets
