// The colour window's work on its two lists and on the front document:
// applying, backgrounds, new, edit, delete and copies with their alerts, and
// the usage tests the equation text writer asks.
#include "app/toolwindows/ColorFields.h"
#include "app/toolwindows/ColorWindowActions.h"
#include "editor/SelectionText.h"
#include "editor/tests/EditorTestSupport.h"
#include "foundation/TextIds.h"

#include <deque>

namespace vorne::toolwindows {
namespace {

using test::ContentText;

COLOR_UNIT Rgb(const char* name, std::uint16_t r, std::uint16_t g, std::uint16_t b) {
  COLOR_UNIT c{};
  c.model = kColorModelRGB;
  c.kind = kColorKindProcess;
  c.value[0] = c.red = r;
  c.value[1] = c.green = g;
  c.value[2] = c.blue = b;
  c.tint = 1.0f;
  c.entryMode = kOverprintAutomatic;
  SetColorName(c, name);
  return c;
}

// The dialog answers from a script: each step edits the colour and confirms
// or cancels.
class ScriptedDialog {
 public:
  using Step = std::function<bool(COLOR_UNIT&)>;
  void Add(Step step) { steps_.push_back(std::move(step)); }
  static Step Named(const char* name, std::uint16_t red = 0) {
    return [name, red](COLOR_UNIT& c) {
      SetColorName(c, name);
      c.value[0] = c.red = red;
      return true;
    };
  }
  static Step Cancel() {
    return [](COLOR_UNIT&) { return false; };
  }
  bool operator()(COLOR_UNIT& c) {
    ++runs_;
    if (steps_.empty()) return false;
    Step step = steps_.front();
    steps_.pop_front();
    return step(c);
  }
  int Runs() const { return runs_; }

 private:
  std::deque<Step> steps_;
  int runs_ = 0;
};

class ColorWindowActionsTest : public test::EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    application_.setFactoryDefineColor();
    ASSERT_EQ(application_.append(Rgb("Teal", 0, 32896, 32896)), kColorOK);
  }
  ColorWindowActions Actions() {
    return ColorWindowActions(application_, [this](COLOR_UNIT& c) { return dialog_(c); });
  }
  int AppRowOf(const char* name) {
    COLOR_UNIT c{};
    SetColorName(c, name);
    const int uid = application_.hasSameName(c);
    return uid < 0 ? -1 : application_.getIndexFromUID(static_cast<unsigned>(uid));
  }
  std::size_t Alerts() { return alerts_->Shown().size(); }
  std::string LastAlertText() { return alerts_->Shown().empty() ? "" : alerts_->Shown().back().params[0]; }

  CColorTable application_;
  ScriptedDialog dialog_;
};

TEST_F(ColorWindowActionsTest, ApplyingColoursTheSelectionAndTheTypingAndUndoes) {
  CEqEdit& ed = Open("\\B{\\C(ab)\\C(c)}");
  Select({}, 0, {}, 2);
  ColorWindowActions actions = Actions();
  actions.SetDocument(&ed);
  actions.RowClicked(ColorList::Application, AppRowOf("Teal"));
  EXPECT_TRUE(actions.Buttons().copyToDocument);
  const std::string before = ContentText(ed);

  actions.ApplyColor();
  const int uid = ed.m_ColorTable->hasSameColor(Rgb("Teal", 0, 32896, 32896));
  ASSERT_GE(uid, 0) << "the colour was copied into the document";
  EXPECT_EQ(actions.SelectedRow(ColorList::Document), ed.m_ColorTable->getIndexFromUID(static_cast<unsigned>(uid)));
  const CEq* a = ed.m_Root->m_Child;
  EXPECT_EQ(a->m_Color, uid);
  EXPECT_EQ(a->m_Next->m_Color, uid);
  EXPECT_EQ(a->m_Next->m_Next->m_Color, 0) << "c was not selected";
  EXPECT_EQ(ed.m_CurColor, static_cast<std::uint32_t>(uid));
  EXPECT_EQ(ed.CEqn::m_CurColor, uid) << "typing goes on in it";

  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), before);
}

TEST_F(ColorWindowActionsTest, BackgroundsOfTheBoxTheFrameAndTheEquation) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<int> caretBox;
    bool full;
    unsigned short setTitle, removeTitle;
  };
  const Case cases[] = {
      {"current box", "\\B{\\C(ab)}", {}, false, texts::kSetBoxBackground, texts::kRemoveBoxBackground},
      {"whole equation", "\\B{\\C(ab)}", {}, true, texts::kSetEquationBackground, texts::kRemoveEquationBackground},
      {"enclosing frame",
       "\\B{\\T(57){\\B{\\C(x)}\\V(38,3)}}",
       {0, 0},
       true,
       texts::kSetFrameBackground,
       texts::kRemoveFrameBackground},
  };
  for (const Case& c : cases) {
    CEqEdit& ed = Open(c.content);
    PlaceCaret(c.caretBox, 1);
    ColorWindowActions actions = Actions();
    actions.SetDocument(&ed);
    actions.RowClicked(ColorList::Application, AppRowOf("Teal"));
    auto title = [&] { return c.full ? actions.Buttons().fullTitle : actions.Buttons().boxTitle; };
    auto background = [&]() -> int {
      if (!c.full) return ed.m_CurBox->m_BackColor;
      if (CEq* enclosing = CEqn::eq_find_template(ed.m_CurBox, EQTEMP_temp_box))
        return enclosing->m_Child->m_Next->m_BackColor;
      return ed.m_BackColor;
    };
    auto press = [&] { c.full ? actions.FullBackground() : actions.BoxBackground(); };
    EXPECT_EQ(title(), c.setTitle) << c.name;
    const std::string before = test::WholeText(ed);
    press();
    const int uid = ed.m_ColorTable->hasSameColor(Rgb("Teal", 0, 32896, 32896));
    ASSERT_GT(uid, 0) << c.name;
    EXPECT_EQ(background(), uid) << c.name;
    EXPECT_EQ(title(), c.removeTitle) << c.name;
    EXPECT_FALSE(actions.Buttons().copyToDocument) << c.name;
    ASSERT_TRUE(ed.m_ActionMgr.Undo()) << c.name;
    EXPECT_EQ(background(), 0) << c.name;
    ASSERT_TRUE(ed.m_ActionMgr.Redo()) << c.name;
    press();
    EXPECT_EQ(background(), 0) << c.name << ": the second press removes it";
    EXPECT_EQ(title(), c.setTitle) << c.name;

    // The default colour is no background.
    actions.SetActive(ColorList::Document);
    actions.SelectRow(ColorList::Document, ed.m_ColorTable->getIndexFromUID(0));
    const std::size_t shown = Alerts();
    press();
    EXPECT_EQ(Alerts(), shown + 1) << c.name;
    EXPECT_EQ(background(), 0) << c.name;
  }
}

TEST_F(ColorWindowActionsTest, NewAndEditRefuseADuplicateNameAndAskAgain) {
  ColorWindowActions actions = Actions();
  const unsigned count = application_.getUsedCount();
  dialog_.Add(ScriptedDialog::Named("TEAL"));
  dialog_.Add(ScriptedDialog::Named("Sea", 500));
  actions.NewColor();
  EXPECT_EQ(dialog_.Runs(), 2);
  EXPECT_EQ(Alerts(), 1u) << "duplicate name, compared without case";
  ASSERT_EQ(application_.getUsedCount(), count + 1);
  EXPECT_EQ(actions.SelectedRow(ColorList::Application), static_cast<int>(count));

  // Edit: another colour's name is refused, the colour's own name is kept.
  dialog_.Add(ScriptedDialog::Named("teal", 600));
  dialog_.Add(ScriptedDialog::Cancel());
  actions.EditColor();
  EXPECT_EQ(Alerts(), 2u);
  COLOR_UNIT sea{};
  ASSERT_TRUE(actions.SelectedColor(ColorList::Application, sea));
  EXPECT_EQ(ColorNameText(sea), "Sea");
  EXPECT_EQ(sea.value[0], 500);
  dialog_.Add(ScriptedDialog::Named("Sea", 700));
  actions.EditColor();
  EXPECT_EQ(Alerts(), 2u);
  ASSERT_TRUE(actions.SelectedColor(ColorList::Application, sea));
  EXPECT_EQ(sea.value[0], 700);
  EXPECT_EQ(application_.getUsedCount(), count + 1);
}

TEST_F(ColorWindowActionsTest, NewColourCommandGoesIntoTheDocument) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  ColorWindowActions actions = Actions();
  actions.NewDocumentColor();
  EXPECT_EQ(dialog_.Runs(), 0) << "no document yet";
  actions.SetDocument(&ed);
  const unsigned count = ed.m_ColorTable->getUsedCount();
  dialog_.Add(ScriptedDialog::Named("Ink", 100));
  actions.NewDocumentColor();
  EXPECT_EQ(ed.m_ColorTable->getUsedCount(), count + 1);
  EXPECT_EQ(actions.SelectedRow(ColorList::Document), static_cast<int>(count));
  EXPECT_EQ(actions.Active(), ColorList::Application) << "whatever the active list";
}

TEST_F(ColorWindowActionsTest, DeletingRefusesFixedAndUsedColours) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  ColorWindowActions actions = Actions();
  actions.SetDocument(&ed);
  // The document's colour in the row where the application list has Teal is
  // used by the a; its last colour is unused.
  const int tealRow = AppRowOf("Teal");
  for (int i = 0; static_cast<int>(ed.m_ColorTable->getUsedCount()) <= tealRow + 1; ++i)
    ASSERT_EQ(
        ed.m_ColorTable->append(Rgb(("Filler " + std::to_string(i)).c_str(), 1, 2, static_cast<std::uint16_t>(i))),
        kColorOK);
  const unsigned docCount = ed.m_ColorTable->getUsedCount();
  ed.m_Root->m_Child->m_Color = ed.m_ColorTable->getUIDFromIndex(static_cast<unsigned>(tealRow));

  struct Case {
    const char* name;
    ColorList list;
    int row;
    std::vector<std::int16_t> answers;
    bool removed;
  };
  const Case cases[] = {
      {"document default colour", ColorList::Document, ed.m_ColorTable->getIndexFromUID(0), {}, false},
      {"application default colour", ColorList::Application, application_.getIndexFromUID(0), {}, false},
      {"application colour 1", ColorList::Application, application_.getIndexFromUID(1), {}, false},
      {"colour in use", ColorList::Document, tealRow, {}, false},
      {"unused, cancelled", ColorList::Document, static_cast<int>(docCount - 1), {2}, false},
      // The application's row with the number of a used document row is no concern of the document.
      {"application row beside a used document row", ColorList::Application, static_cast<int>(docCount - 2), {1}, true},
      {"unused, last row", ColorList::Document, static_cast<int>(docCount - 1), {1}, true},
  };
  for (const Case& c : cases) {
    CColorTable* table = actions.TableOf(c.list);
    const unsigned before = table->getUsedCount();
    const std::size_t alerts = Alerts();
    alerts_->ScriptAnswers(c.answers);
    actions.SetActive(c.list);
    actions.SelectRow(c.list, c.row);
    actions.DeleteColor();
    EXPECT_EQ(table->getUsedCount(), c.removed ? before - 1 : before) << c.name;
    EXPECT_EQ(Alerts(), alerts + 1) << c.name << ": one alert, the refusal or the question";
    if (c.removed && c.row == static_cast<int>(before) - 1) {
      EXPECT_EQ(actions.SelectedRow(c.list), static_cast<int>(before) - 2) << c.name << ": the new last row";
    }
  }
}

TEST_F(ColorWindowActionsTest, CopiesBetweenTheLists) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  ed.m_ColorTable->remove(static_cast<unsigned>(ed.m_ColorTable->getIndexFromUID(1)));
  ColorWindowActions actions = Actions();
  actions.SetDocument(&ed);
  actions.RowClicked(ColorList::Application, application_.getIndexFromUID(1));
  ASSERT_TRUE(actions.Buttons().copyToDocument);
  actions.CopyToDocument();
  EXPECT_EQ(ed.m_ColorTable->getIndexFromUID(1), 1) << "UID 1 lands in row 1";
  EXPECT_EQ(actions.SelectedRow(ColorList::Document), 1);
  EXPECT_FALSE(actions.Buttons().copyToDocument);
  const unsigned docCount = ed.m_ColorTable->getUsedCount();
  actions.CopyToDocument();
  EXPECT_EQ(ed.m_ColorTable->getUsedCount(), docCount) << "an equal colour is only selected";

  ASSERT_EQ(ed.m_ColorTable->append(Rgb("Only Here", 9, 9, 9)), kColorOK);
  actions.RowClicked(ColorList::Document, static_cast<int>(docCount));
  ASSERT_TRUE(actions.Buttons().copyToApplication);
  const unsigned appCount = application_.getUsedCount();
  actions.CopyToApplication();
  EXPECT_EQ(application_.getUsedCount(), appCount + 1);
  EXPECT_EQ(actions.SelectedRow(ColorList::Application), static_cast<int>(appCount));
  actions.CopyToApplication();
  EXPECT_EQ(application_.getUsedCount(), appCount + 1) << "already there";
}

TEST_F(ColorWindowActionsTest, WithoutADocumentOnlyTheApplicationListWorks) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  ColorWindowActions actions = Actions();
  actions.SetDocument(&ed);
  actions.SetActive(ColorList::Document);
  actions.SetDocument(nullptr);
  const ColorButtons b = actions.Buttons();
  EXPECT_FALSE(b.apply || b.boxBackground || b.fullBackground || b.copyToDocument || b.copyToApplication);
  EXPECT_TRUE(b.newColor && b.edit && b.remove);
  EXPECT_EQ(actions.Active(), ColorList::Application);
  const unsigned count = application_.getUsedCount();
  actions.ApplyColor();
  actions.BoxBackground();
  actions.FullBackground();
  actions.CopyToDocument();
  actions.CopyToApplication();
  actions.ApplyApplicationColor();
  EXPECT_EQ(application_.getUsedCount(), count);
  EXPECT_TRUE(actions.ColorMenu().empty());
  EXPECT_FALSE(actions.IsColorUsedInDocument(0));
  EXPECT_FALSE(actions.IsColorUsedInSelection(0));
  dialog_.Add(ScriptedDialog::Named("Fresh"));
  actions.NewColor();
  EXPECT_EQ(application_.getUsedCount(), count + 1);
}

TEST_F(ColorWindowActionsTest, ColourMenuListsTheTableWithTheTypingColourChecked) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  ColorWindowActions actions = Actions();
  actions.SetDocument(&ed);
  ASSERT_EQ(ed.m_ColorTable->append(Rgb("Ink", 1, 2, 3)), kColorOK);
  const unsigned count = ed.m_ColorTable->getUsedCount();
  ed.m_CurColor = static_cast<std::uint32_t>(ed.m_ColorTable->getUIDFromIndex(count - 1));
  const std::vector<ColorMenuItem> menu = actions.ColorMenu();
  ASSERT_EQ(menu.size(), count);
  for (unsigned i = 0; i < count; ++i) {
    EXPECT_EQ(menu[i].command, kFirstColorMenuCommand + static_cast<int>(i));
    EXPECT_EQ(menu[i].checked, i == count - 1);
  }
  EXPECT_EQ(menu.back().name, "Ink");
}

TEST_F(ColorWindowActionsTest, SavingTheSelectionWritesOnlyTheColoursItUses) {
  CEqEdit& ed = Open("\\B{\\C(a)\\C(b)\\C(c)}");
  ColorWindowActions actions = Actions();
  actions.SetDocument(&ed);
  ASSERT_EQ(ed.m_ColorTable->append(Rgb("Ink", 1, 2, 3)), kColorOK);
  const int row = static_cast<int>(ed.m_ColorTable->getUsedCount()) - 1;
  const int uid = ed.m_ColorTable->getUIDFromIndex(static_cast<unsigned>(row));
  ed.m_Root->m_Child->m_Next->m_Color = uid;  // b
  const std::string inkRow = "\\CLR(" + std::to_string(uid) + ",";

  qxf::QxfEnvironment env = test::EditorEnvironment();
  env.colorUsedInSelection = [&](unsigned index) { return actions.IsColorUsedInSelection(static_cast<int>(index)); };
  const qxf::ScopedEnvironment scoped(env);
  const struct {
    int from, to;
    bool used;
  } cases[] = {{0, 1, false}, {1, 2, true}, {0, 3, true}, {2, 3, false}, {2, 1, true}};
  for (const auto& c : cases) {
    Select({}, c.from, {}, c.to);
    EXPECT_EQ(actions.IsColorUsedInSelection(row), c.used) << c.from << "-" << c.to;
    const std::optional<std::string> text = ed_selection_text(ed);
    ASSERT_TRUE(text) << c.from << "-" << c.to;
    EXPECT_EQ(text->find(inkRow) != std::string::npos, c.used) << *text;
  }
  EXPECT_TRUE(actions.IsColorUsedInDocument(row));
  ed.m_Root->m_Child->m_Next->m_Color = 0;
  EXPECT_FALSE(actions.IsColorUsedInDocument(row));
  ed.m_BackColor = uid;
  EXPECT_TRUE(actions.IsColorUsedInDocument(row));
  EXPECT_FALSE(actions.IsColorUsedInDocument(row + 1)) << "a bad row";
}

}  // namespace
}  // namespace vorne::toolwindows
