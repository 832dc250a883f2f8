// Macros: a selection kept as equation text and a picture that carries the
// same text, named after the front window, and inserted again by number or
// hot key as one undo step.
#include "app/picture/EditorPictureMaker.h"
#include "editor/MacroActions.h"
#include "editor/tests/PasteTestSupport.h"
#include "export/readback/PictureData.h"

namespace vorne::test {
namespace {

constexpr std::uint8_t kKeyCodeM = 46;

class Macros : public PasteTest {
 public:
  void SetUp() override {
    PasteTest::SetUp();
    // The hot key tables are static and outlive the editor, so macros from one test would shift
    // the numbers and names in the next.
    CEqEdit::m_EqMacroHotKey.Clear();
    CEqEdit::m_EqButtonHotKey.Clear();
  }
  void TearDown() override {
    CEqEdit::m_EqMacroHotKey.Clear();
    CEqEdit::m_EqButtonHotKey.Clear();
    PasteTest::TearDown();
  }
  // Copies the current environment and changes only the front window, so other settings stay as
  // they were. The window title becomes the first part of a new macro's name.
  static qxf::QxfEnvironment WithFrontWindow(const std::string& title) {
    qxf::QxfEnvironment environment = qxf::CurrentEnvironment();
    environment.hasFrontWindow = true;
    environment.frontWindowTitle = title;
    return environment;
  }
  // A member, so that it is in place for the whole test, including each do_add_macro call.
  picture::ScopedEditorPictureMaker pictures_;
};

const std::string kFractionLine = "\\B{\\C(x)\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}\\C(y)}";

TEST_F(Macros, ASelectionMadeIntoAMacroAndInsertedByHotKeyGivesTheSameText) {
  qxf::ScopedEnvironment window(WithFrontWindow("Untitled"));
  CEqEdit& source = Open(kFractionLine);
  // Positions count the nodes to their left: from after x to after the fraction selects the
  // fraction alone.
  Select({}, 1, {}, 2);
  ASSERT_TRUE(source.do_add_macro(400));
  ASSERT_EQ(CEqEdit::m_EqMacroHotKey.Count(), 1);
  const HOTKEY key{static_cast<std::uint16_t>(vorne::ui::kControlKey | vorne::ui::kOptionKey), kKeyCodeM, 'm'};
  // The new macro is number 0, and its hot key is bound in a separate step.
  CEqEdit::m_EqMacroHotKey.Bind(key, 0);

  struct Target {
    const char* name;
    std::string content;
    std::vector<int> box;
    int count;
    std::string expected;
  };
  // clang-format off
  const std::vector<Target> targets = {
      {"an empty equation", "", {}, 0, "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"the middle of a line", "\\B{\\C(pq)}", {}, 1, "\\B{\\C(p)\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}\\C(q)}"},
  };
  // clang-format on
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    // The macro was made in another equation and reaches this one through the static table.
    CEqEdit& ed = Open(t.content);
    PlaceCaret(t.box, t.count);
    // Undo is compared with the text as ContentText writes it, which need not match the string
    // given to Open.
    const std::string before = ContentText(ed);
    vorne::ui::EventRecord event = vorne::ui::MakeKeyEvent(kKeyCodeM, 'm', key.modifiers);
    ASSERT_TRUE(ed.do_macro_hotkey(&event));
    EXPECT_EQ(ContentText(ed), t.expected);
    // The fraction brings in several nodes, yet a single Undo has to take them all out.
    EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 1);
    EXPECT_TRUE(LayoutIsFull());
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(ed), before);
    ASSERT_TRUE(ed.m_ActionMgr.Redo());
    EXPECT_EQ(ContentText(ed), t.expected);
  }
}

TEST_F(Macros, TheMacroPictureCarriesTheSameEquation) {
  qxf::ScopedEnvironment window(WithFrontWindow("Untitled"));
  CEqEdit& ed = Open(kFractionLine);
  Select({}, 1, {}, 2);
  ASSERT_TRUE(ed.do_add_macro(400));
  const MacroEntry* macro = CEqEdit::m_EqMacroHotKey.Get(0);
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(readback::getPICTClipVersion(macro->picture), readback::kClip35);
  // The clip comment comes first, then the baseline comment, then the drawing.
  const std::size_t clip = macro->picture.find("QXCL35##########");
  const std::size_t baseline = macro->picture.find("\x72\x70\x78\xB7");
  // Both finds are checked before the order is compared. npos is the largest size_t value, so a
  // missing baseline comment would otherwise pass as coming later.
  ASSERT_NE(clip, std::string::npos);
  ASSERT_NE(baseline, std::string::npos);
  EXPECT_LT(clip, baseline);
  const readback::ReadBack read = readback::ConvertPICTClipToQXFM(macro->picture);
  ASSERT_TRUE(read.text.has_value()) << read.error;

  CEqEdit& fromText = Open("");
  // The clipboard holds one flavor at a time, so each paste can only have used the form under
  // test.
  SetClipboard({{clip_flavor::kEquationText, macro->text}});
  ASSERT_TRUE(fromText.EPaste());
  // Copied out before the second Open, so the comparison does not depend on the first editor.
  const std::string viaText = ContentText(fromText);
  CEqEdit& fromPicture = Open("");
  SetClipboard({{clip_flavor::kPict, macro->picture}});
  ASSERT_TRUE(fromPicture.EPaste());
  EXPECT_EQ(ContentText(fromPicture), viaText);
}

TEST_F(Macros, NamesTakeTheSmallestFreeNumber) {
  qxf::ScopedEnvironment window(WithFrontWindow("Sheet"));
  CEqEdit& ed = Open(kFractionLine);
  Select({}, 0, {}, 1);
  ASSERT_TRUE(ed.do_add_macro(400));
  ASSERT_TRUE(ed.do_add_macro(400));
  EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Get(0)->name, "Sheet-1");
  EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Get(1)->name, "Sheet-2");
  // Removing entry 0 moves Sheet-2 down to index 0. The next macro is appended at index 1 but
  // takes the freed name Sheet-1, so a name's number says nothing about its index.
  CEqEdit::m_EqMacroHotKey.Remove(0);
  ASSERT_TRUE(ed.do_add_macro(400));
  EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Get(1)->name, "Sheet-1");
}

TEST_F(Macros, WithoutASelectionOrAFrontWindowNoMacroIsMade) {
  CEqEdit& ed = Open(kFractionLine);
  // The selection is made first, so the first refusal can only come from the missing window. Then
  // a window is supplied and the selection dropped, which isolates the second reason.
  Select({}, 0, {}, 1);
  EXPECT_FALSE(ed.do_add_macro(400)) << "no front window";
  qxf::ScopedEnvironment window(WithFrontWindow("Untitled"));
  PlaceCaret({}, 1);
  EXPECT_FALSE(ed.do_add_macro(400)) << "no selection";
  EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Count(), 0);
}

TEST_F(Macros, AMacroOverASelectionIsOneUndoStep) {
  // Added directly with an empty picture and no hot key, as inserting by number needs only the
  // text.
  CEqEdit::m_EqMacroHotKey.Append(MacroEntry{HOTKEY{}, EquationText("\\B{\\C(m)}"), {}, "m"});
  CEqEdit& ed = Open("\\B{\\C(xyz)}");
  Select({}, 0, {}, 2);
  ASSERT_TRUE(ed.EMacro(0));
  EXPECT_EQ(ContentText(ed), "\\B{\\C(mz)}");
  // Removing x and y and inserting m count as one step, so one Undo restores both the text and the
  // selection.
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(xyz)}");
  EXPECT_TRUE(ed.m_BlockOn) << "the selection comes back selected";
  ASSERT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(mz)}");
  EXPECT_FALSE(ed.EMacro(5)) << "no such macro";
  // Still 1 after the failed call: a number outside the table must not leave an empty undo step.
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 1);
}

TEST_F(Macros, AMacroInASubscriptIsReadAtTheSubscriptsSize) {
  CEqEdit::m_EqMacroHotKey.Append(MacroEntry{HOTKEY{}, EquationText("\\B{\\C(m)}"), {}, "m"});
  CEqEdit& ed = Open("\\B{\\C(x)\\T(17){\\B{}}}");
  PlaceCaret({1, 0}, 0);
  // Read before the insertion, while the caret's box is still the empty slot. The macro text names
  // no size, so the new m has to take it from there.
  const std::int32_t slotSize = ed.m_CurBox->m_Size;
  ASSERT_TRUE(ed.EMacro(0));
  EXPECT_EQ(NodeAt(ed.m_Root, {1, 0, 0})->m_Size, slotSize);
}

TEST_F(Macros, AUserItemRunsItsPaletteItem) {
  CEqEdit::m_EqButtonHotKey.Append(UserItemEntry{HOTKEY{}, {}, 1, 2});
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  // Starts at -1 so that a lookup that was never called cannot pass for a real group and item.
  short asked[2] = {-1, -1};
  const PaletteLookup items = [&](short group, short item) -> PaletteItem {
    asked[0] = group;
    asked[1] = item;
    // The lookup returns the operation and does not run it. This one captures nothing, so it stays
    // valid after the lookup has returned.
    return [](CEqEdit* editor, do_info_t* info) { return editor->ed_make_temp_vertical_fraction(info, EQVAR_hline); };
  };
  ASSERT_TRUE(ed.EUser(0, items));
  EXPECT_EQ(asked[0], 1);
  EXPECT_EQ(asked[1], 2);
  const std::string inserted = ContentText(ed);
  EXPECT_NE(inserted.find("\\T(6)"), std::string::npos) << inserted;
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
  EXPECT_FALSE(ed.EUser(3, items)) << "no such item";
  // Entry 0 exists, so this refusal comes from the empty lookup alone.
  EXPECT_FALSE(ed.EUser(0, PaletteLookup{})) << "no palette";
}

}  // namespace
}  // namespace vorne::test
