// The style-set window without a desktop, driven by a script of the user's
// steps: renaming (names refused, taken, or the same in another case),
// deleting after the caution, making a set the default that the preference
// file keeps, a folder of more sets than the list holds, Apply then Cancel,
// and a double click that applies and closes.
#include "DocumentTestSupport.h"

#include "app/dialogs/StyleSetDialogs.h"
#include "editor/CEqEdit.h"
#include "editor/CStyleSet.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetHost.h"
#include "model/CEqPref.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/PString.h"
#include "platform/fs/UserFolders.h"
#include "platform/ui/Beep.h"
#include "platform/ui/EditText.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace {

using namespace vorne;
using namespace vorne::dialogs;
using namespace vorne::dialogs::sspane;

struct Step {
  std::function<void(ui::LWindow&)> act;
  ui::MessageT message = ui::kMessageNothing;
};
class ScriptedMessages : public DialogMessages {
 public:
  explicit ScriptedMessages(std::vector<Step> steps) : m_Steps(steps.begin(), steps.end()) {}
  ui::MessageT Next(ui::StDialogHandler&, ui::LWindow& dialog) override {
    if (m_Steps.empty()) return ui::kMessageCancel;
    Step step = std::move(m_Steps.front());
    m_Steps.pop_front();
    if (step.act) step.act(dialog);
    return step.message;
  }

 private:
  std::deque<Step> m_Steps;
};

Step Press(ui::MessageT message) { return {nullptr, message}; }
// Chooses the row of the set `name` in the list.
Step Choose(std::string name) {
  return {[name](ui::LWindow& w) {
            ui::LPane& list = *w.FindPaneByID(kList);
            const auto& names = list.Items();
            const auto at = std::find(names.begin(), names.end(), name);
            ASSERT_NE(at, names.end()) << name;
            list.SetValue(static_cast<std::int32_t>(at - names.begin()) + 1);
          },
          ui::kMessageNothing};
}
Step ChooseRow(std::int32_t row) {
  return {[row](ui::LWindow& w) { w.FindPaneByID(kList)->SetValue(row + 1); }, ui::kMessageNothing};
}
// Types a name into the name dialog and presses OK.
Step Name(std::string text) {
  return {[text](ui::LWindow& w) { dynamic_cast<ui::LEditText*>(w.FindPaneByID(kName))->SetText(text); },
          ui::kMessageOK};
}

struct EquationHost : StyleSetHost {
  explicit EquationHost(CEqEdit* eqn) : front(eqn) {}
  CEqEdit* FrontEquation() override { return front; }
  CEqEdit* front;
};

// The value of a packed unit, read by copy.
float ValueOf(const HUnit& unit) {
  const float value = unit.m_Value;
  return value;
}

std::string SettingBlock(CEqEdit& equation) {
  HString settings;
  qxf::QxfWriter(equation).eq_save_setting(settings, qxf::kColorSaveAll);
  return std::string(settings.text() ? settings.text() : "", settings.length());
}

class StyleSetWindow : public doctest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(MakeFolders(DocumentsFolder()));
    document = Open(doctest::Example("01-linear.qxf"));
    ASSERT_TRUE(document && document->Opened());
    host = std::make_unique<EquationHost>(document->Equation());
    manager = std::make_unique<CStyleSetManager>(host.get());
    ResetBeepCount();
  }
  CEqEdit& Equation() { return *document->Equation(); }
  // Saves the equation's settings with the first spacing entry at `points` as the set `name`.
  void SaveSet(const std::string& name, float points) {
    const HUnit kept = Equation().m_EqDefineSpaceTbl[0];
    Equation().m_EqDefineSpaceTbl[0] = HUnit(kUnitPoint, points);
    ASSERT_TRUE(CStyleSet(&Equation(), nullptr).saveStyleSetOfDocument(name)) << name;
    Equation().m_EqDefineSpaceTbl[0] = kept;
  }
  void Run(std::vector<Step> steps) {
    ScriptedMessages script(std::move(steps));
    RunStyleSetDialog(app.get(), &Equation(), manager.get(), &script);
  }
  std::vector<std::string> Listed() {
    std::vector<StyleSetSpec> specs(kStyleSetListCapacity);
    const int count = ListStyleSets(specs.data(), kStyleSetListCapacity);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(PStringToString(specs[static_cast<std::size_t>(i)].m_Name));
    std::sort(names.begin(), names.end());
    return names;
  }
  float FirstSpacing() { return ValueOf(Equation().m_EqDefineSpaceTbl[0]); }
  int UndoSteps() { return Equation().m_ActionMgr.m_UndoCount; }

  CEqDocument* document = nullptr;
  std::unique_ptr<EquationHost> host;
  std::unique_ptr<CStyleSetManager> manager;
};

TEST_F(StyleSetWindow, RenamingTakesNewNamesAndRefusesOthersWithTheTextKept) {
  struct Case {
    const char* typed;
    std::vector<std::string> after;  // the folder's sets
    int alerts;                      // notes saying why a name is refused
    int beeps;
  };
  const Case cases[] = {
      {"Beta", {"Beta", "Gamma"}, 0, 0},
      {"ALPHA", {"Alpha", "Gamma"}, 0, 0},  // the same name in another case
                                            // renames nothing
      {"gamma", {"Alpha", "Gamma"}, 1, 0},  // another set's name
      {"../x", {"Alpha", "Gamma"}, 1, 0},
      {"a\x01z", {"Alpha", "Gamma"}, 1, 0},
      {"", {"Alpha", "Gamma"}, 0, 1},
  };
  for (const Case& c : cases) {
    std::string folder;
    ASSERT_TRUE(getStyleSetFolder(folder));
    std::filesystem::remove_all(folder);
    SaveSet("Alpha", 20);
    SaveSet("Gamma", 30);
    alerts->Clear();
    ResetBeepCount();
    std::string kept;
    // A refused name stays in the field for correction; then the user gives up.
    Run({Choose("Alpha"),
         Press(kRename),
         Name(c.typed),
         {[&kept](ui::LWindow& w) {
            if (auto* field = dynamic_cast<ui::LEditText*>(w.FindPaneByID(kName))) kept = field->GetText();
          },
          ui::kMessageCancel},
         Press(ui::kMessageCancel)});
    EXPECT_EQ(Listed(), c.after) << c.typed;
    EXPECT_EQ(static_cast<int>(alerts->Shown().size()), c.alerts) << c.typed;
    EXPECT_EQ(BeepCount(), c.beeps) << c.typed;
    if (!c.after.empty() && c.after[0] == "Alpha" && c.alerts > 0) {
      EXPECT_EQ(kept, c.typed);
    }
  }
}

TEST_F(StyleSetWindow, DeletingAsksFirst) {
  SaveSet("Alpha", 20);
  alerts->ScriptAnswers({2});  // Cancel in the caution
  Run({Choose("Alpha"), Press(kDelete), Press(ui::kMessageCancel)});
  EXPECT_EQ(Listed(), std::vector<std::string>{"Alpha"});
  ASSERT_EQ(alerts->Shown().size(), 1u);
  EXPECT_EQ(alerts->Shown()[0].kind, AlertKind::Caution);
  alerts->Clear();
  alerts->ScriptAnswers({1});
  Run({Choose("Alpha"), Press(kDelete), Press(ui::kMessageCancel)});
  EXPECT_TRUE(Listed().empty());
}

TEST_F(StyleSetWindow, MakeDefaultReachesThePreferenceFile) {
  SaveSet("Wide", 29);
  unsigned char name[256] = {};
  PStringFromText(kPreferenceFileName, name);
  {
    CEqPref file(name, kProgramCreator);
    Run({Choose("Wide"), Press(kMakeDefault), Press(ui::kMessageCancel)});
    EXPECT_FLOAT_EQ(ValueOf(CEqn::m_DefaultEqDefineSpaceTbl[0]), 29);
  }  // written here
  CEqPref::ResetModelDefaults();
  CEqn::eq_set_factory_defaults();
  EXPECT_NE(ValueOf(CEqn::m_DefaultEqDefineSpaceTbl[0]), 29);
  CEqPref readBack(name, kProgramCreator);
  EXPECT_FLOAT_EQ(ValueOf(CEqn::m_DefaultEqDefineSpaceTbl[0]), 29);
  CEqPref::ResetModelDefaults();
  CEqn::eq_set_factory_defaults();
}

TEST_F(StyleSetWindow, ApplyThenCancelPutsEverythingBackInOneStep) {
  SaveSet("Wide", 29);
  const std::string before = SettingBlock(Equation());
  const int steps = UndoSteps();
  // Cancel without Apply adds nothing.
  Run({Choose("Wide"), Press(ui::kMessageCancel)});
  EXPECT_EQ(UndoSteps(), steps);
  std::string applied;
  int afterApply = 0;
  Run({Choose("Wide"),
       Press(kApply),
       {[&](ui::LWindow&) {
          applied = SettingBlock(Equation());
          afterApply = UndoSteps();
        },
        ui::kMessageCancel}});
  EXPECT_NE(applied, before);
  EXPECT_EQ(SettingBlock(Equation()), before);
  EXPECT_EQ(UndoSteps(), afterApply + 1);
}

TEST_F(StyleSetWindow, OkAndADoubleClickApplyTheChosenSetAndClose) {
  SaveSet("Wide", 29);
  SaveSet("Narrow", 3);
  Run({Choose("Wide"), Press(ui::kMessageOK)});
  EXPECT_FLOAT_EQ(FirstSpacing(), 29);
  Run({Choose("Narrow"), Press(ui::kMessageListDoubleClick), Press(kDelete)});  // the last step is never asked
  EXPECT_FLOAT_EQ(FirstSpacing(), 3);
  EXPECT_EQ(Listed().size(), 2u);
}

TEST_F(StyleSetWindow, AFolderOfMoreSetsThanTheListSaysSoAndEveryListedRowWorks) {
  constexpr int kSets = 130;
  for (int i = 0; i < kSets; ++i) SaveSet("Set " + std::to_string(1000 + i), static_cast<float>(i % 50 + 1));
  bool noteShown = false;
  std::vector<std::string> rows;
  Run({{[&](ui::LWindow& w) {
          noteShown = w.FindPaneByID(kMoreNote)->IsVisible();
          rows = w.FindPaneByID(kList)->Items();
        },
        ui::kMessageNothing},
       Press(ui::kMessageCancel)});
  EXPECT_TRUE(noteShown);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kStyleSetListCapacity));
  // Rows past the hundredth apply, make default and close with OK like the first.
  for (std::int32_t row : {0, 100, kStyleSetListCapacity - 1}) {
    Equation().m_EqDefineSpaceTbl[0] = HUnit(kUnitPoint, 77);  // a spacing no listed set has
    std::string expected;
    Run({ChooseRow(row),
         {[&](ui::LWindow& w) { expected = w.FindPaneByID(kList)->Items()[static_cast<std::size_t>(row)]; },
          ui::kMessageOK}});
    const int number = std::stoi(expected.substr(4)) - 1000;
    EXPECT_FLOAT_EQ(FirstSpacing(), static_cast<float>(number % 50 + 1)) << "row " << row;
  }
  // Applying a late row with Apply, and making it the default.
  Run({ChooseRow(kStyleSetListCapacity - 2), Press(kApply), Press(kMakeDefault), Press(ui::kMessageOK)});
  EXPECT_FLOAT_EQ(ValueOf(CEqn::m_DefaultEqDefineSpaceTbl[0]), FirstSpacing());
  CEqPref::ResetModelDefaults();
  CEqn::eq_set_factory_defaults();
}

}  // namespace
