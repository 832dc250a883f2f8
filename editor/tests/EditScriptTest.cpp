// Edit scripts: a table of steps (place the caret, select, delete, undo,
// redo), the equation's text after each, and the checks every step keeps.
#include "editor/tests/EditorTestSupport.h"
#include "platform/ui/Events.h"
#include "platform/ui/KeyCodes.h"

#include <functional>
#include "model/EqBuild.h"
#include "model/EqCreate.h"

namespace vorne::test {
namespace {

struct Step {
  std::string what;
  std::function<void(EditorTest&)> act;
  std::string expect;  // content text after the step
};

struct Script {
  std::string name;
  std::string start;  // content text loaded
  std::vector<Step> steps;
  // A script whose incremental redraw may differ from a full one checks
  // text and layout only.
  bool redrawChecked = true;
};

class EditScript : public EditorTest {
 protected:
  void Run(const Script& script) {
    SCOPED_TRACE(script.name);
    CEqEdit& ed = Open(script.start);
    const std::string startText = WholeText(ed);
    // What redoing everything gives: the text when nothing was left to redo.
    std::string endText = startText;
    for (const Step& step : script.steps) {
      SCOPED_TRACE(step.what);
      step.act(*this);
      EXPECT_EQ(ContentText(ed), step.expect);
      EXPECT_TRUE(LayoutIsFull());
      if (script.redrawChecked) {
        EXPECT_TRUE(RedrawIsFull());
      }
      if (ed.m_ActionMgr.m_RedoCount == 0) endText = WholeText(ed);
    }
    while (ed.m_ActionMgr.Undo())
      if (script.redrawChecked) {
        EXPECT_TRUE(RedrawIsFull());
      }
    EXPECT_TRUE(WholeText(ed) == startText) << "undoing everything gives " << ContentText(ed);
    EXPECT_TRUE(LayoutIsFull());
    while (ed.m_ActionMgr.Redo())
      if (script.redrawChecked) {
        EXPECT_TRUE(RedrawIsFull());
      }
    EXPECT_TRUE(WholeText(ed) == endText) << "redoing everything gives " << ContentText(ed);
    EXPECT_TRUE(LayoutIsFull());
  }
};

using Act = std::function<void(EditorTest&)>;

Act Caret(std::vector<int> box, int count) {
  return [box, count](EditorTest& t) { t.PlaceCaret(box, count); };
}
Act Select(std::vector<int> fromBox, int from, std::vector<int> toBox, int to) {
  return [=](EditorTest& t) { t.Select(fromBox, from, toBox, to); };
}
const Act kBackspace = [](EditorTest& t) { t.Editor().EBackDelete(); };
const Act kDelete = [](EditorTest& t) { t.Editor().EDel(); };
const Act kClear = [](EditorTest& t) { t.Editor().EBlockDelete(); };
const Act kCut = [](EditorTest& t) { t.Editor().ECut(); };
const Act kSelectAll = [](EditorTest& t) { t.Editor().ESelect_All(); };
Act Type(std::string text) {
  return [text](EditorTest& t) {
    for (char c : text) t.Editor().EChar(static_cast<unsigned char>(c));
  };
}
Act Insert(PaletteItem item) {
  return [item](EditorTest& t) { t.Editor().ETemplate(item); };
}
const PaletteItem kSuperscript = [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_superscript(i); };
const PaletteItem kFractionItem = [](CEqEdit* e, do_info_t* i) {
  return e->ed_make_temp_vertical_fraction(i, EQVAR_hline);
};
const PaletteItem kRootItem = [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_root_of(i); };
const Act kReturn = [](EditorTest& t) { t.Editor().EReturn(); };
// A key as the document window passes it on. Letters take no key code of
// their own here: only the character is read.
constexpr std::uint8_t kLetterKeyCode = 0;
Act Key(std::uint8_t code, char character = 0) {
  return [code, character](EditorTest& t) {
    vorne::ui::EventRecord event = vorne::ui::MakeKeyEvent(code, static_cast<std::uint8_t>(character), 0);
    t.Editor().ed_do_key(&event);
  };
}
Act KeyFor(char character) { return Key(kLetterKeyCode, character); }
const Act kUndo = [](EditorTest& t) { t.Editor().m_ActionMgr.Undo(); };
const Act kRedo = [](EditorTest& t) { t.Editor().m_ActionMgr.Redo(); };

const std::string kTwoLines = "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}}";
const std::string kThreeLines = "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}\\B{\\C(ef)}}";
const std::string kFourLines = "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}\\B{\\C(ef)}\\B{\\C(gh)}}";
const std::string kFraction = "\\T(6){\\B{\\C(c)}\\B{\\C(d)}\\V(23)}";
const std::string kHatDot = "\\A(2,3){\\A(2,4){\\C(x)}}";
const std::string kAccentTemplate = "\\T(49){\\B{\\C(xy)}\\A(2,4)}";

// clang-format off
const std::vector<Script> kScripts = {
    {"backspaces in a row", "\\B{\\C(abc)}",
     {{"caret after c", Caret({}, 3), "\\B{\\C(abc)}"},
      {"backspace", kBackspace, "\\B{\\C(ab)}"},
      {"backspace", kBackspace, "\\B{\\C(a)}"},
      {"backspace", kBackspace, "\\B{}"},
      {"undo brings back the run", kUndo, "\\B{\\C(abc)}"},
      {"redo", kRedo, "\\B{}"}}},
    {"backspace at the box start does nothing", "\\B{\\C(ab)}",
     {{"caret at start", Caret({}, 0), "\\B{\\C(ab)}"}, {"backspace", kBackspace, "\\B{\\C(ab)}"}}},
    {"one backspace, undone and redone", "\\B{\\C(abc)}",
     {{"caret after a", Caret({}, 1), "\\B{\\C(abc)}"},
      {"backspace", kBackspace, "\\B{\\C(bc)}"},
      {"undo", kUndo, "\\B{\\C(abc)}"},
      {"redo", kRedo, "\\B{\\C(bc)}"},
      {"undo", kUndo, "\\B{\\C(abc)}"},
      {"redo", kRedo, "\\B{\\C(bc)}"}}},
    {"deletes in a row", "\\B{\\C(abcd)}",
     {{"caret after a", Caret({}, 1), "\\B{\\C(abcd)}"},
      {"delete", kDelete, "\\B{\\C(acd)}"},
      {"delete", kDelete, "\\B{\\C(ad)}"},
      {"delete", kDelete, "\\B{\\C(a)}"},
      {"delete at the end does nothing", kDelete, "\\B{\\C(a)}"},
      {"undo", kUndo, "\\B{\\C(abcd)}"},
      {"redo", kRedo, "\\B{\\C(a)}"}}},
    {"backspace joins the only two lines", kTwoLines,
     {{"caret at start of line 2", Caret({1}, 0), kTwoLines},
      {"backspace", kBackspace, "\\B{\\C(abcd)}"},
      {"undo", kUndo, kTwoLines},
      {"redo", kRedo, "\\B{\\C(abcd)}"}}},
    {"delete joins the only two lines", kTwoLines,
     {{"caret at end of line 1", Caret({0}, 2), kTwoLines}, {"delete", kDelete, "\\B{\\C(abcd)}"}}},
    {"backspace joins the third line to the second", kThreeLines,
     {{"caret at start of line 3", Caret({2}, 0), kThreeLines},
      {"backspace", kBackspace, "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cdef)}}"},
      {"caret at start of line 2", Caret({1}, 0), "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cdef)}}"},
      {"backspace joins the first two", kBackspace, "\\B{\\C(abcdef)}"}}},
    {"backspace removes accents before the character", "\\B{\\C(a)" + kHatDot + "}",
     {{"caret after x", Caret({}, 2), "\\B{\\C(a)" + kHatDot + "}"},
      {"backspace", kBackspace, "\\B{\\C(a)\\A(2,4){\\C(x)}}"},
      {"backspace", kBackspace, "\\B{\\C(ax)}"},
      {"backspace", kBackspace, "\\B{\\C(a)}"},
      {"undo", kUndo, "\\B{\\C(ax)}"},
      {"undo", kUndo, "\\B{\\C(a)\\A(2,4){\\C(x)}}"}}},
    {"backspace selects a fraction, then deletes it", "\\B{\\C(a)" + kFraction + "}",
     {{"caret after the fraction", Caret({}, 2), "\\B{\\C(a)" + kFraction + "}"},
      {"backspace selects", kBackspace, "\\B{\\C(a)" + kFraction + "}"},
      {"backspace deletes", kBackspace, "\\B{\\C(a)}"}}},
    {"delete selects a fraction, then deletes it", "\\B{\\C(a)" + kFraction + "\\C(b)}",
     {{"caret after a", Caret({}, 1), "\\B{\\C(a)" + kFraction + "\\C(b)}"},
      {"delete selects", kDelete, "\\B{\\C(a)" + kFraction + "\\C(b)}"},
      {"delete deletes", kDelete, "\\B{\\C(ab)}"}}},
    {"backspace unwraps an accent template", "\\B{\\C(a)" + kAccentTemplate + "\\C(b)}",
     {{"caret after the template", Caret({}, 2), "\\B{\\C(a)" + kAccentTemplate + "\\C(b)}"},
      {"backspace", kBackspace, "\\B{\\C(axyb)}"},
      {"undo", kUndo, "\\B{\\C(a)" + kAccentTemplate + "\\C(b)}"},
      {"redo", kRedo, "\\B{\\C(axyb)}"}}},
    {"select all on three lines and clear", kThreeLines,
     {{"select all", kSelectAll, kThreeLines},
      {"clear", kClear, "\\B{}"},
      {"undo", kUndo, kThreeLines},
      {"redo", kRedo, "\\B{}"}}},
    {"selection from line 1 into line 3", kFourLines,
     {{"select", Select({0}, 1, {2}, 1), kFourLines},
      {"clear", kClear, "\\M(1,2){\\B{\\C(af)}\\B{\\C(gh)}}"},
      {"undo", kUndo, kFourLines}}},
    {"selection from inside line 1 to the start of line 2", kTwoLines,
     {{"select", Select({0}, 1, {1}, 0), kTwoLines}, {"clear", kClear, "\\M(1,2){\\B{\\C(a)}\\B{\\C(cd)}}"}}},
    {"selection over both lines leaves one box", kTwoLines,
     {{"select backwards", Select({1}, 1, {0}, 1), kTwoLines}, {"clear", kClear, "\\B{\\C(ad)}"}}},
    {"selection of a run, then backspace", "\\B{\\C(abcde)}",
     {{"select b..d backwards", Select({}, 4, {}, 1), "\\B{\\C(abcde)}"},
      {"backspace", kBackspace, "\\B{\\C(ae)}"},
      {"undo", kUndo, "\\B{\\C(abcde)}"}}},
    {"whole box content", "\\B{\\C(ab)" + kFraction + "}",
     {{"select the box", Select({}, 0, {}, 0), "\\B{\\C(ab)" + kFraction + "}"}, {"clear", kClear, "\\B{}"}}},
    {"selection inside a fraction slot", "\\B{\\C(a)\\T(6){\\B{\\C(cd)}\\B{\\C(e)}\\V(23)}}",
     {{"select d", Select({1, 0}, 1, {1, 0}, 2), "\\B{\\C(a)\\T(6){\\B{\\C(cd)}\\B{\\C(e)}\\V(23)}}"},
      {"clear", kClear, "\\B{\\C(a)\\T(6){\\B{\\C(c)}\\B{\\C(e)}\\V(23)}}"},
      {"caret in the empty-to-be slot", Caret({1, 1}, 1), "\\B{\\C(a)\\T(6){\\B{\\C(c)}\\B{\\C(e)}\\V(23)}}"},
      {"backspace empties the slot", kBackspace, "\\B{\\C(a)\\T(6){\\B{\\C(c)}\\B{}\\V(23)}}"},
      {"backspace at a slot start does nothing", kBackspace, "\\B{\\C(a)\\T(6){\\B{\\C(c)}\\B{}\\V(23)}}"}}},
    {"cut, undo, redo, undo", "\\B{\\C(abc)}",
     {{"select b", Select({}, 1, {}, 2), "\\B{\\C(abc)}"},
      {"cut", kCut, "\\B{\\C(ac)}"},
      {"undo", kUndo, "\\B{\\C(abc)}"},
      {"redo", kRedo, "\\B{\\C(ac)}"},
      {"undo", kUndo, "\\B{\\C(abc)}"}}},
    {"typing x squared plus one", "",
     {{"type x", Type("x"), "\\B{\\C(x)}"},
      {"superscript", Insert(kSuperscript), "\\B{\\C(x)\\T(17){\\B{}}}"},
      {"type 2", Type("2"), "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}"},
      {"caret after the superscript", Caret({}, 2), "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}"},
      {"type +1", Type("+1"), "\\B{\\C(x)\\T(17){\\B{\\C(2)}}\\S(378)\\C(1)}"},
      {"undo the run", kUndo, "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}"},
      {"undo the 2", kUndo, "\\B{\\C(x)\\T(17){\\B{}}}"},
      {"undo the superscript", kUndo, "\\B{\\C(x)}"},
      {"redo", kRedo, "\\B{\\C(x)\\T(17){\\B{}}}"}}},
    {"a typed run is one step", "",
     {{"type abc", Type("abc"), "\\B{\\C(abc)}"},
      {"undo", kUndo, "\\B{}"},
      {"redo", kRedo, "\\B{\\C(abc)}"},
      {"type again", Type("d"), "\\B{\\C(abcd)}"}}},
    {"typing over a selection", "\\B{\\C(abcd)}",
     {{"select bc", Select({}, 1, {}, 3), "\\B{\\C(abcd)}"},
      {"type x", Type("x"), "\\B{\\C(axd)}"},
      {"undo", kUndo, "\\B{\\C(abcd)}"},
      {"redo", kRedo, "\\B{\\C(axd)}"}}},
    {"a fraction over a selection keeps it in the numerator", "\\B{\\C(ab)}",
     {{"select all", kSelectAll, "\\B{\\C(ab)}"},
      {"fraction", Insert(kFractionItem), "\\B{\\T(6){\\B{}\\B{\\C(ab)}\\V(23)}}"},
      {"typing replaces the kept content", Type("c"), "\\B{\\T(6){\\B{}\\B{\\C(c)}\\V(23)}}"},
      {"undo", kUndo, "\\B{\\T(6){\\B{}\\B{\\C(ab)}\\V(23)}}"},
      {"undo", kUndo, "\\B{\\C(ab)}"}}},
    {"typing into a root's index and deleting it again", "\\B{\\C(a)}",
     {{"caret after a", Caret({}, 1), "\\B{\\C(a)}"},
      {"root", Insert(kRootItem), "\\B{\\C(a)\\T(12,0){\\B{}\\B{}\\V(0)}}"},
      {"caret in the index", Caret({1, 1}, 0), "\\B{\\C(a)\\T(12,0){\\B{}\\B{}\\V(0)}}"},
      {"type n", Type("n"), "\\B{\\C(a)\\T(12,0){\\B{}\\B{\\C(n)}\\V(0)}}"},
      {"backspace", kBackspace, "\\B{\\C(a)\\T(12,0){\\B{}\\B{}\\V(0)}}"}},
     true},
    {"return in the middle of a line", "\\B{\\C(abcd)}",
     {{"caret after b", Caret({}, 2), "\\B{\\C(abcd)}"},
      {"return", kReturn, "\\M(0,0){\\B{\\C(ab)}\\B{\\C(cd)}}"},
      {"undo", kUndo, "\\B{\\C(abcd)}"},
      {"redo", kRedo, "\\M(0,0){\\B{\\C(ab)}\\B{\\C(cd)}}"}}},
    {"returns in a row are one step", "\\B{\\C(abcd)}",
     {{"caret after b", Caret({}, 2), "\\B{\\C(abcd)}"},
      {"return", kReturn, "\\M(0,0){\\B{\\C(ab)}\\B{\\C(cd)}}"},
      {"return", kReturn, "\\M(0,0){\\B{\\C(ab)}\\B{}\\B{\\C(cd)}}"},
      {"return", kReturn, "\\M(0,0){\\B{\\C(ab)}\\B{}\\B{}\\B{\\C(cd)}}"},
      {"one undo", kUndo, "\\B{\\C(abcd)}"},
      {"redo", kRedo, "\\M(0,0){\\B{\\C(ab)}\\B{}\\B{}\\B{\\C(cd)}}"}}},
    {"return at the start and end of a line of several", "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}}",
     {{"caret at start of line 2", Caret({1}, 0), "\\M(1,2){\\B{\\C(ab)}\\B{\\C(cd)}}"},
      {"return", kReturn, "\\M(1,2){\\B{\\C(ab)}\\B{}\\B{\\C(cd)}}"},
      {"caret at end of line 1", Caret({0}, 2), "\\M(1,2){\\B{\\C(ab)}\\B{}\\B{\\C(cd)}}"},
      {"return", kReturn, "\\M(1,2){\\B{\\C(ab)}\\B{}\\B{}\\B{\\C(cd)}}"},
      {"undo", kUndo, "\\M(1,2){\\B{\\C(ab)}\\B{}\\B{\\C(cd)}}"}}},
    {"return inside a slot", "\\B{\\C(a)\\T(6){\\B{\\C(cd)}\\B{\\C(e)}\\V(23)}}",
     {{"caret after c", Caret({1, 0}, 1), "\\B{\\C(a)\\T(6){\\B{\\C(cd)}\\B{\\C(e)}\\V(23)}}"},
      {"return", kReturn, "\\B{\\C(a)\\T(6){\\M(0,0){\\B{\\C(c)}\\B{\\C(d)}}\\B{\\C(e)}\\V(23)}}"},
      {"undo", kUndo, "\\B{\\C(a)\\T(6){\\B{\\C(cd)}\\B{\\C(e)}\\V(23)}}"}}},
    {"return over a selection", "\\B{\\C(abcd)}",
     {{"select bc", Select({}, 1, {}, 3), "\\B{\\C(abcd)}"},
      {"return", kReturn, "\\M(0,0){\\B{\\C(a)}\\B{\\C(d)}}"},
      {"undo", kUndo, "\\B{\\C(abcd)}"}}},
    // Keys leave the view to draw again only what the edit changed; letters
    // whose ink reaches past their advance (f, j) stand next to the change.
    {"keys typed and deleted mid-row", "\\B{\\C(fjfa)}",
     {{"caret after the first f", Caret({}, 1), "\\B{\\C(fjfa)}"},
      {"key x", KeyFor('x'), "\\B{\\C(fxjfa)}"},
      {"key f", KeyFor('f'), "\\B{\\C(fxfjfa)}"},
      {"delete key", Key(vorne::ui::kKeyCodeDelete), "\\B{\\C(fxjfa)}"},
      {"forward delete key", Key(vorne::ui::kKeyCodeForwardDelete), "\\B{\\C(fxfa)}"},
      {"right arrow, then key j", [](EditorTest& t) { Key(vorne::ui::kKeyCodeRightArrow)(t); KeyFor('j')(t); },
       "\\B{\\C(fxfja)}"}}},
    {"keys typed before a fraction", "\\B{\\C(ab)" + kFraction + "\\C(cd)}",
     {{"caret after b", Caret({}, 2), "\\B{\\C(ab)" + kFraction + "\\C(cd)}"},
      {"key y", KeyFor('y'), "\\B{\\C(aby)" + kFraction + "\\C(cd)}"},
      {"delete key", Key(vorne::ui::kKeyCodeDelete), "\\B{\\C(ab)" + kFraction + "\\C(cd)}"}}},
    {"a one-line multibox stays one", "\\M(1,2){\\B{\\C(ab)}}",
     {{"caret after a", Caret({0}, 1), "\\M(1,2){\\B{\\C(ab)}}"},
      {"return", kReturn, "\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"undo", kUndo, "\\M(1,2){\\B{\\C(ab)}}"}}},
};
// clang-format on

TEST_F(EditScript, EveryScriptKeepsTextLayoutAndDrawing) {
  for (const Script& script : kScripts) Run(script);
}

}  // namespace
}  // namespace vorne::test
