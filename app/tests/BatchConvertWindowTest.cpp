// The batch conversion window without a desktop: its pop-up items as run
// settings, the counter and pattern fields, the log opened only as a regular
// file, and the window driven as a user would: items added, formats chosen,
// Convert, Stop, and a log that cannot be written said before the run.
#include "DocumentTestSupport.h"

#include "app/batch/BatchConvert.h"
#include "app/dialogs/BatchConvertDialog.h"
#include "app/dialogs/BatchConvertSettings.h"
#include "app/dialogs/BatchDropWindow.h"
#include "app/dialogs/BatchProgress.h"
#include "app/tests/ToolRunSupport.h"
#include "app/tests/UndatedText.h"
#include "app/tests/WordTestSupport.h"
#include "editor/CStyleSetManager.h"
#include "model/qxf/QxfEnvironment.h"
#include "platform/fs/UserFolders.h"
#include "platform/tests/MissingTool.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Drag.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Registrar.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <deque>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

extern char** environ;

namespace {

using namespace vorne;
using namespace vorne::dialogs;
using vorne::test::RunTool;
using namespace vorne::dialogs::bcpane;
using batch::BatchConvert;
using vorne::test::WordFixtures;
namespace fs = std::filesystem;

// The user's answers to the window and then to the progress window: each
// step may change controls first, then answers the loop's next message.
struct Step {
  std::function<void(ui::LWindow&)> act;
  ui::MessageT message = ui::kMessageNothing;
};
class ScriptedMessages : public DialogMessages {
 public:
  explicit ScriptedMessages(std::vector<Step> steps) : m_Steps(steps.begin(), steps.end()) {}
  ui::MessageT Next(ui::StDialogHandler&, ui::LWindow& dialog) override {
    shown.push_back(dialog.DescriptionID());
    if (m_Steps.empty()) return ui::kMessageCancel;
    Step step = std::move(m_Steps.front());
    m_Steps.pop_front();
    if (step.act) step.act(dialog);
    return step.message;
  }
  std::vector<ui::ResIDT> shown;  // the window of each message asked

 private:
  std::deque<Step> m_Steps;
};

Step Click(ui::MessageT message) { return {nullptr, message}; }
Step Set(ui::PaneIDT pane, std::int32_t value) {
  return {[pane, value](ui::LWindow& w) { w.FindPaneByID(pane)->SetValue(value); }, pane};
}
Step Type(ui::PaneIDT pane, std::string text) {
  return {[pane, text](ui::LWindow& w) { dynamic_cast<ui::LEditText*>(w.FindPaneByID(pane))->UserEnteredText(text); },
          ui::kMessageNothing};
}
// The progress window: the user lets the run go on, or stops it at once.
Step LetRun() { return {nullptr, ui::kMessageNothing}; }
Step Stop() { return {nullptr, ui::kMessageCancel}; }

TEST(BatchWindowItems, ReadItemsGiveTheirFilters) {
  const std::pair<std::int32_t, BatchConvert::FormatFilter> cases[] = {
      {1, BatchConvert::kAllKinds},    {2, BatchConvert::kQxfDocument}, {3, BatchConvert::kAllKinds},
      {4, BatchConvert::kPicture},     {5, BatchConvert::kEpsOrPdf},    {6, BatchConvert::kAllKinds},
      {7, BatchConvert::kMathmlOrSvg}, {8, BatchConvert::kTex},         {9, BatchConvert::kAsciiMath},
      {10, BatchConvert::kSpeechText}, {11, BatchConvert::kAllKinds},   {12, BatchConvert::kWordDocument},
      {0, BatchConvert::kAllKinds},    {13, BatchConvert::kAllKinds},   {-1, BatchConvert::kAllKinds},
  };
  for (const auto& [item, filter] : cases) {
    EXPECT_EQ(ReadFormatOfItem(item), filter) << item;
    if (item != 3 && item != 6 && item != 11 && item >= 1 && item <= 12) {
      EXPECT_EQ(ReadItemOfFormat(filter), item);
    }
  }
}

TEST(BatchWindowItems, SaveItemsGiveKindSameFormatAndColour) {
  struct Case {
    std::int32_t item;
    const char* type;  // empty: 0
    bool sameFormat;
    int colour;  // -1: left as it was
  };
  const Case cases[] = {
      {1, "", true, -1},       {2, "QXFF", false, -1},  {3, "", false, -1},      {4, "PICT", false, 1},
      {5, "PICT", false, 0},   {6, "EPSF", false, 0},   {7, "EPSF", false, 1},   {8, "PDF ", false, -1},
      {9, "svg ", false, -1},  {10, "", false, -1},     {11, "PNGf", false, -1}, {12, "JPEG", false, -1},
      {13, "GIFf", false, -1}, {14, "TIFF", false, -1}, {15, "", false, -1},     {16, "MML ", false, -1},
      {17, "AMTX", false, -1}, {18, "LTeX", false, -1}, {19, "TEXT", false, -1}, {20, "WIKI", false, -1},
      {21, "AMAT", false, -1}, {22, "SPCH", false, -1}, {23, "", false, -1},     {0, "", false, -1},
  };
  for (const Case& c : cases)
    for (bool before : {false, true}) {
      bool colour = before;
      const SaveFormat format = SaveFormatOfItem(c.item, colour);
      EXPECT_EQ(format.saveType, c.type[0] ? FourCharCodeFromText(c.type) : 0u) << c.item;
      EXPECT_EQ(format.sameFormat, c.sameFormat) << c.item;
      EXPECT_EQ(colour, c.colour < 0 ? before : c.colour == 1) << c.item;
    }
}

TEST(BatchWindowItems, TheCounterIsTheNumberAtTheStartOfItsField) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"12abc", 12}, {"", 0},    {"abc", 0},   {" 7", 7},
      {"-3", -3},    {"+4x", 4}, {"0012", 12}, {"99999999999999", std::numeric_limits<std::int32_t>::max()},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(CounterOfText(text), value) << text;
}

TEST(BatchWindowItems, NamePatternsThatWouldLeaveTheFolderAreRefused) {
  const std::pair<const char*, bool> cases[] = {
      {"{DOCNAME}-Converted-{#3}", true},
      {"plain", true},
      {"a.b", true},
      {"", false},
      {"sub/{DOCNAME}", false},
      {"/abs", false},
      {"..", false},
      {"x..y", false},
      {"tab\there", false},
      {"nl\n", false},
      {"del\x7F", false},
  };
  for (const auto& [pattern, usable] : cases) EXPECT_EQ(NamePatternProblem(pattern).empty(), usable) << pattern;
}

class BatchLog : public doctest::DocumentTest {};

TEST_F(BatchLog, OpensOnlyRegularFilesAndNeverThroughALink) {
  const fs::path location = home / "out";
  fs::create_directories(location);
  std::string path, why;
  // In the location folder, appended to.
  std::FILE* log = OpenBatchLog(location.string(), path, why);
  ASSERT_NE(log, nullptr) << why;
  std::fputs("one\n", log);
  std::fclose(log);
  log = OpenBatchLog(location.string(), path, why);
  ASSERT_NE(log, nullptr);
  std::fputs("two\n", log);
  std::fclose(log);
  EXPECT_EQ(path, (location / kBatchLogName).string());
  EXPECT_EQ(doctest::ReadBytes(location / kBatchLogName), "one\ntwo\n");

  // A link in the log's place is not followed: the log goes to the user-data folder.
  const fs::path linked = home / "linked";
  fs::create_directories(linked);
  const fs::path target = home / "victim";
  test::WriteWhole(target, "kept");
  fs::create_symlink(target, linked / kBatchLogName);
  log = OpenBatchLog(linked.string(), path, why);
  ASSERT_NE(log, nullptr) << why;
  std::fclose(log);
  EXPECT_EQ(path, (fs::path(UserDataFolder()) / kBatchLogName).string());
  EXPECT_EQ(doctest::ReadBytes(target), "kept");

  // Neither place usable: a folder in the location's place, a link in the user data's.
  fs::remove(fs::path(UserDataFolder()) / kBatchLogName);
  fs::create_symlink(target, fs::path(UserDataFolder()) / kBatchLogName);
  const fs::path folderInPlace = home / "folder";
  fs::create_directories(folderInPlace / kBatchLogName);
  EXPECT_EQ(OpenBatchLog(folderInPlace.string(), path, why), nullptr);
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(doctest::ReadBytes(target), "kept");
  // A pipe is no log either, and opening it does not wait for a reader.
  fs::remove(fs::path(UserDataFolder()) / kBatchLogName);
  ASSERT_EQ(::mkfifo((fs::path(UserDataFolder()) / kBatchLogName).c_str(), 0600), 0);
  EXPECT_EQ(OpenBatchLog({}, path, why), nullptr);
}

// A folder of example equations and the Word fixture below it.
class BatchWindow : public doctest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    in = home / "in";
    out = home / "out";
    fs::create_directories(in);
    fs::create_directories(out);
    for (const char* name : {"01-linear.qxf", "02-quadratic-formula.qxf", "03-sum-with-limits.qxf"})
      if (fs::exists(doctest::Example(name))) fs::copy_file(doctest::Example(name), in / name);
    CPref& prefs = CPref::GetDefault();
    prefs.m_MathMLHTMLHeader = 0;
    NamingGroup& naming = prefs.m_Naming[kNamingBatchConvert];
    naming.m_UseLocation = 1;
    naming.m_LocationPath = out.string();
    ResetBeepCount();
  }
  BatchWindowOutcome Run(std::vector<Step> steps, unsigned jobs = 1) {
    script = std::make_unique<ScriptedMessages>(std::move(steps));
    BatchWindowSession session;
    session.super = app.get();
    session.messages = script.get();
    session.choices = &choices;
    session.jobs = jobs;
    return RunBatchConvertWindow(session);
  }
  std::map<std::string, std::string> Outputs() const {
    std::map<std::string, std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(out))
      if (e.is_regular_file() && e.path().filename() != kBatchLogName)
        found[e.path().filename().string()] = doctest::ReadBytes(e.path());
    return found;
  }
  std::vector<std::string> AlertTexts() {
    std::vector<std::string> texts;
    for (const AlertRecord& a : alerts->Shown()) texts.push_back(a.params[0]);
    return texts;
  }
  // Runs `steps` (ending with Convert), answers Cancel once the alert is
  // gone, and checks that nothing ran, the window stayed and one alert was
  // shown; gives that alert's text.
  std::string RefusedBeforeTheRun(std::vector<Step> steps) {
    bool stayed = false;
    steps.push_back({[&](ui::LWindow& w) { stayed = w.IsVisible(); }, ui::kMessageCancel});
    const BatchWindowOutcome outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.ran);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(Outputs().empty());
    const std::vector<std::string> said = AlertTexts();
    EXPECT_EQ(said.size(), 1u);
    return said.empty() ? std::string() : said[0];
  }
  fs::path in, out;
  BatchWindowChoices choices;
  std::unique_ptr<ScriptedMessages> script;
};

TEST_F(BatchWindow, WordAsReadFormatEnablesPicturesAndLeavesSameFormat) {
  struct Seen {
    bool pictures = false;
    std::int32_t save = 0;
  };
  std::vector<Seen> seen;
  auto look = [&seen](ui::LWindow& w) {
    seen.push_back({w.FindPaneByID(kWordPictures)->IsEnabled(), w.FindPaneByID(kSaveFormat)->GetValue()});
  };
  Run({Set(kSaveFormat, kSaveSameFormatItem),
       {look, ui::kMessageNothing},
       Set(kReadFormat, 12),
       {look, ui::kMessageNothing},
       Set(kReadFormat, 2),
       {look, ui::kMessageNothing},
       Click(ui::kMessageCancel)});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].pictures);
  EXPECT_EQ(seen[0].save, kSaveSameFormatItem);
  EXPECT_TRUE(seen[1].pictures);
  EXPECT_EQ(seen[1].save, kSaveQxfItem);
  EXPECT_FALSE(seen[2].pictures);
  EXPECT_EQ(seen[2].save, kSaveQxfItem);
  // The formats come back at the next opening.
  EXPECT_EQ(choices.readItem, 2);
  EXPECT_EQ(choices.saveItem, kSaveQxfItem);
}

TEST_F(BatchWindow, ControlSettingsBecomeTheRunsParameters) {
  struct Case {
    std::vector<Step> steps;
    std::function<void(const BatchConvert::ConvertParam&)> check;
  };
  using Choice = BatchConvert::StyleChoice;
  const Case cases[] = {
      {{},
       [](const BatchConvert::ConvertParam& p) {
         EXPECT_EQ(p.readFilter, BatchConvert::kAllKinds);
         EXPECT_EQ(p.saveType, FourCharCodeFromText("QXFF"));
         EXPECT_FALSE(p.nameMacro.has_value());  // default naming: no pattern, no counter
         EXPECT_EQ(p.counter, 0);
         EXPECT_EQ(p.styleName, Choice::kNone);
         EXPECT_FALSE(p.renameConflict);
       }},
      {{Set(kUserNaming, 1), Type(kNamePattern, "{DOCNAME}-{#2}"), Type(kCounter, "12abc")},
       [](const BatchConvert::ConvertParam& p) {
         EXPECT_EQ(p.nameMacro, std::optional<std::string>("{DOCNAME}-{#2}"));
         EXPECT_EQ(p.counter, 12);
       }},
      {{Set(kUserNaming, 1), Type(kCounter, "")}, [](const BatchConvert::ConvertParam& p) { EXPECT_EQ(p.counter, 0); }},
      {{Set(kSaveFormat, 5), Set(kReadFormat, 4), Set(kRenameConflict, 1)},
       [](const BatchConvert::ConvertParam& p) {
         EXPECT_EQ(p.saveType, FourCharCodeFromText("PICT"));
         EXPECT_FALSE(p.colour);
         EXPECT_EQ(p.readFilter, BatchConvert::kPicture);
         EXPECT_TRUE(p.renameConflict);
       }},
      {{Set(kSaveFormat, 1)},
       [](const BatchConvert::ConvertParam& p) {
         EXPECT_TRUE(p.sameFormat);
         EXPECT_EQ(p.saveType, 0u);
       }},
      {{Set(kUseStyleSet, 1), Set(kResetStyles, 1)},
       [](const BatchConvert::ConvertParam& p) {
         EXPECT_EQ(p.styleName, Choice::kFactory);
         EXPECT_TRUE(p.resetStyles);
       }},
      // Resetting styles belongs to the style set: without one it is off.
      {{Set(kResetStyles, 1)}, [](const BatchConvert::ConvertParam& p) { EXPECT_FALSE(p.resetStyles); }},
      {{Set(kReadFormat, 12), Set(kWordPictures, 0)},
       [](const BatchConvert::ConvertParam& p) {
         EXPECT_EQ(p.readFilter, BatchConvert::kWordDocument);
         EXPECT_FALSE(p.extractImages);
       }},
      {{Set(kSaveFormat, 16)},
       [&](const BatchConvert::ConvertParam& p) {
         EXPECT_EQ(p.saveType, FourCharCodeFromText("MML "));
         EXPECT_EQ(p.locationPath, out.string());
       }},
  };
  for (const Case& c : cases) {
    choices = {};  // each case starts from a fresh window
    std::vector<Step> steps = c.steps;
    steps.push_back({[&c](ui::LWindow& w) { c.check(ParamFromControls(w)); }, ui::kMessageCancel});
    Run(steps);
  }
}

TEST_F(BatchWindow, DefaultNamingDisablesTheFieldsAndKeepsTheCounter) {
  CPref::GetDefault().m_Naming[kNamingBatchConvert].m_NextValue = 40;
  bool counterEnabled = true, patternEnabled = true;
  dialogs->ScriptChooseFolder(in.string());
  const BatchWindowOutcome outcome = Run({Click(kAddFolder),
                                          Set(kDefaultNaming, 1),
                                          {[&](ui::LWindow& w) {
                                             counterEnabled = w.FindPaneByID(kCounter)->IsEnabled();
                                             patternEnabled = w.FindPaneByID(kNamePattern)->IsEnabled();
                                           },
                                           ui::kMessageOK},
                                          LetRun()});
  EXPECT_FALSE(counterEnabled);
  EXPECT_FALSE(patternEnabled);
  ASSERT_TRUE(outcome.ran);
  EXPECT_EQ(outcome.counts.converted, 3);
  EXPECT_TRUE(fs::exists(out / "01-linear.qxf"));
  EXPECT_EQ(CPref::GetDefault().m_Naming[kNamingBatchConvert].m_NextValue, 40);
}

TEST_F(BatchWindow, ConvertRunsTheChosenItemsAndStoresTheCounterAtOnce) {
  dialogs->ScriptChooseFolder(in.string());
  const BatchWindowOutcome outcome = Run({Click(kAddFolder), Set(kUserNaming, 1), Type(kNamePattern, "eq-{#2}"),
                                          Type(kCounter, "5"), Set(kSaveFormat, 16), Click(ui::kMessageOK), LetRun()});
  ASSERT_TRUE(outcome.ran);
  EXPECT_EQ(outcome.counts.converted, 3);
  EXPECT_EQ(outcome.counts.tried, 3);
  const std::map<std::string, std::string> outputs = Outputs();
  for (const char* name : {"eq-05.xml", "eq-06.xml", "eq-07.xml"}) EXPECT_EQ(outputs.count(name), 1u) << name;
  EXPECT_EQ(outcome.logPath, (out / kBatchLogName).string());
  const std::string log = doctest::ReadBytes(out / kBatchLogName);
  EXPECT_NE(log.find("3 of 3 files converted."), std::string::npos) << log;
  // The summary names the count and the log.
  const std::vector<std::string> said = AlertTexts();
  ASSERT_FALSE(said.empty());
  EXPECT_NE(said.back().find("3 of 3 files converted"), std::string::npos);
  // The counter and the settings are in the preference file already.
  CPref& fresh = CPref::GetDefault();
  fresh.FactorySettings();
  ASSERT_TRUE(fresh.ReadPref_Current());
  EXPECT_EQ(fresh.m_Naming[kNamingBatchConvert].m_NextValue, 8);
  EXPECT_EQ(fresh.m_Naming[kNamingBatchConvert].m_UseDefaultFormat, 0);
  EXPECT_EQ(fresh.m_Naming[kNamingBatchConvert].m_UserFormat, "eq-{#2}");
}

TEST_F(BatchWindow, TheRunWritesWithTheSettingsOfTheThreadThatStartedIt) {
  qxf::QxfEnvironment compact = qxf::CurrentEnvironment();
  compact.shortKeywords = true;
  const qxf::ScopedEnvironment scoped(compact);
  dialogs->ScriptChooseFolder(in.string());
  const BatchWindowOutcome outcome =
      Run({Click(kAddFolder), Set(kSaveFormat, kSaveQxfItem), Click(ui::kMessageOK), LetRun()}, 2);
  ASSERT_TRUE(outcome.ran);
  const std::string written = doctest::ReadBytes(out / "01-linear.qxf");
  EXPECT_NE(written.find("\\st("), std::string::npos) << written;
  EXPECT_EQ(written.find("\\STYLE("), std::string::npos) << written;
}

TEST_F(BatchWindow, StopEndsTheRunAfterTheFirstFileAndTheLogSaysSo) {
  dialogs->ScriptChooseFolder(in.string());
  const BatchWindowOutcome outcome = Run({Click(kAddFolder), Click(ui::kMessageOK), Stop()}, 2);
  ASSERT_TRUE(outcome.ran);
  EXPECT_EQ(outcome.counts.converted, 1);
  EXPECT_EQ(Outputs().size(), 1u);
  EXPECT_NE(doctest::ReadBytes(out / kBatchLogName).find("Conversion Stopped by User"), std::string::npos);
  ASSERT_EQ(script->shown.size(), 3u);
  EXPECT_EQ(script->shown.back(), kBatchProgressDialogID);
}

// Outputs beside their sources under the sources' own names: with renaming
// each source is read before it moves aside, without it each output gives way.
TEST_F(BatchWindow, ASourceIsNeverMovedAsideUnreadAsAConflictingOutput) {
  CPref::GetDefault().m_Naming[kNamingBatchConvert].m_UseLocation = 0;
  const std::string linear = doctest::ReadBytes(in / "01-linear.qxf");
  struct Case {
    std::int32_t saveItem;  // 1: each file's own kind
    std::int32_t rename;
    long converted;
    const char* kept;  // where the source's bytes are afterwards
  };
  const Case cases[] = {{1, 1, 3, "01-linear old 1.qxf"},
                        {kSaveQxfItem, 1, 3, "01-linear old 1.qxf"},
                        {1, 0, 0, "01-linear.qxf"},
                        {kSaveQxfItem, 0, 0, "01-linear.qxf"}};
  for (const Case& c : cases) {
    for (const fs::directory_entry& e : fs::directory_iterator(in))
      if (e.path().filename().string().find(" old ") != std::string::npos) fs::remove(e.path());
    vorne::test::WriteWhole(in / "01-linear.qxf", linear);
    choices = {};
    dialogs->ScriptChooseFolder(in.string());
    const BatchWindowOutcome outcome = Run({Click(kAddFolder), Set(kSaveFormat, c.saveItem),
                                            Set(kRenameConflict, c.rename), Click(ui::kMessageOK), LetRun()});
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.counts.tried, 3) << c.saveItem << c.rename;
    EXPECT_EQ(outcome.counts.converted, c.converted) << c.saveItem << c.rename;
    EXPECT_EQ(doctest::ReadBytes(in / c.kept), linear) << c.saveItem << c.rename;
    EXPECT_TRUE(fs::exists(in / "01-linear.qxf"));
  }
}

TEST_F(BatchWindow, ALogThatCannotBeWrittenIsSaidBeforeTheRun) {
  // Neither the destination nor the user-data folder can take the log.
  fs::create_directories(out / kBatchLogName);
  fs::create_directories(fs::path(UserDataFolder()) / kBatchLogName);
  dialogs->ScriptChooseFolder(in.string());
  alerts->ScriptAnswers({2});  // Cancel: the window stays
  BatchWindowOutcome outcome = Run({Click(kAddFolder), Click(ui::kMessageOK), Click(ui::kMessageCancel)});
  EXPECT_FALSE(outcome.ran);
  EXPECT_TRUE(Outputs().empty());
  ASSERT_EQ(alerts->Shown().size(), 1u);
  EXPECT_NE(alerts->Shown()[0].params[0].find("cannot be written"), std::string::npos);

  alerts->Clear();
  dialogs->ScriptChooseFolder(in.string());
  alerts->ScriptAnswers({1});  // run without a log
  outcome = Run({Click(kAddFolder), Click(ui::kMessageOK), LetRun()});
  EXPECT_TRUE(outcome.ran);
  EXPECT_TRUE(outcome.logPath.empty());
  EXPECT_EQ(Outputs().size(), 3u);
}

TEST_F(BatchWindow, APatternThatWouldLeaveTheFolderIsRefusedBeforeTheRun) {
  dialogs->ScriptChooseFolder(in.string());
  const std::string said = RefusedBeforeTheRun(
      {Click(kAddFolder), Set(kUserNaming, 1), Type(kNamePattern, "../{DOCNAME}"), Click(ui::kMessageOK)});
  EXPECT_NE(said.find("destination folder"), std::string::npos) << said;
}

// The window lists the style sets when it opens: one removed since then is
// said in the alert, naming it and the folder searched, and the window stays.
TEST_F(BatchWindow, AStyleSetGoneSinceTheWindowOpenedRefusesTheRun) {
  ASSERT_TRUE(MakeFolders(DocumentsFolder()));
  std::string styleSets;
  ASSERT_TRUE(getStyleSetFolder(styleSets));
  const fs::path gone = fs::path(styleSets) / "Gone.QXS";
  std::ofstream(gone) << "listed, then removed";
  dialogs->ScriptChooseFolder(in.string());
  constexpr std::int32_t kFirstNamedSetItem = 3;  // after "Factory Settings" and the separator
  const std::string said = RefusedBeforeTheRun({Click(kAddFolder),
                                                Set(kUseStyleSet, 1),
                                                Set(kStyleSet, kFirstNamedSetItem),
                                                {[&](ui::LWindow&) { fs::remove(gone); }, ui::kMessageOK}});
  EXPECT_EQ(said.rfind("The style set \"Gone.QXS\" cannot be used", 0), 0u) << said;
  EXPECT_NE(said.find("searched: " + styleSets + ";"), std::string::npos) << said;
}

TEST_F(BatchWindow, ItemsAreAddedOnceRemovedAndConvertNeedsOne) {
  std::vector<std::string> listed;
  dialogs->ScriptGetFiles({(in / "01-linear.qxf").string(), (in / "02-quadratic-formula.qxf").string()});
  const BatchWindowOutcome outcome =
      Run({Click(ui::kMessageOK),  // nothing chosen yet: a beep
           Click(kAddFiles),
           Click(kAddFiles),
           Set(kItems, 1),
           Click(kRemove),
           {[&](ui::LWindow& w) { listed = w.FindPaneByID(kItems)->Items(); }, ui::kMessageCancel}});
  EXPECT_FALSE(outcome.ran);
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_EQ(listed, std::vector<std::string>{(in / "02-quadratic-formula.qxf").string()});
}

TEST_F(BatchWindow, FilesAndFoldersDroppedFromTheFileManagerJoinTheList) {
  // A name that is not UTF-8 comes percent-encoded and is kept byte for byte.
  const std::string oddName = "odd-\xFF.qxf";
  test::WriteWhole(in / oddName, "x");
  const std::string file = (in / "01-linear.qxf").string();
  const std::vector<std::string> lines = {
      "# dragged from the file manager",
      "file://" + file,
      "file://localhost" + in.string(),
      "file://" + in.string() + "/odd-%FF.qxf",
      "file://" + file,                          // twice: listed once
      "file://" + in.string() + "/missing.qxf",  // no such file
      "file://elsewhere" + file,                 // another machine's
      "https://example.org/a.qxf",
      "file://" + in.string() + "/x%00.qxf",
  };
  std::string list;
  for (const std::string& line : lines) list += line + "\r\n";
  const auto drop = [](const std::string& bytes, ui::DragFlavor flavor, bool* taken) {
    return [bytes, flavor, taken](ui::LWindow& w) {
      const ui::DropData data(
          {flavor}, [bytes](ui::DragFlavor) { return ui::FlavorBytes(bytes.begin(), bytes.end()); }, false);
      *taken = ui::DropOnto(w, data, {});
    };
  };
  bool listTaken = false, nothingTaken = true, textTaken = true;
  std::vector<std::string> listed;
  Run({{drop(list, ui::kFlavorFileList, &listTaken), ui::kMessageNothing},
       {drop("https://example.org/b.qxf\r\n", ui::kFlavorFileList, &nothingTaken), ui::kMessageNothing},
       {drop("file://" + file, FourCharCodeFromText("utf8"), &textTaken), ui::kMessageNothing},
       {[&](ui::LWindow& w) { listed = w.FindPaneByID(kItems)->Items(); }, ui::kMessageCancel}});
  EXPECT_TRUE(listTaken);
  EXPECT_FALSE(nothingTaken) << "a drop that names no local file is refused";
  EXPECT_FALSE(textTaken) << "only file lists";
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_EQ(listed, (std::vector<std::string>{file, in.string(), (in / oddName).string()}));
}

// A log without what differs between two runs: times, the destination and
// the temporary folders' random names.
std::string Comparable(std::string log, const fs::path& out, const fs::path& in) {
  for (const std::string_view stamp : {"Conversion Started: ", "Conversion Ended: "})
    for (std::size_t at = log.find(stamp); at != std::string::npos; at = log.find(stamp, at)) {
      at += stamp.size();
      const std::size_t lineEnd = log.find('\n', at);
      log.replace(at, lineEnd == std::string::npos ? std::string::npos : lineEnd - at, "TIME");
    }
  log = vorne::test::WithScratchFoldersAlike(std::move(log));
  for (const std::string& folder : {out.string(), in.string()})
    for (std::size_t at; (at = log.find(folder)) != std::string::npos;) log.replace(at, folder.size(), "FOLDER");
  return log;
}

// The window's run and qxconvert --batch with the same settings make the
// same files and the same log, Word documents' equations included.
TEST_F(BatchWindow, OutputsAndLogEqualThoseOfTheCommandLineRun) {
  const std::string qxconvert = VORNE_BINARY_DIR "/tools/qxconvert/qxconvert";
  if (!fs::exists(qxconvert)) VORNE_SKIP_FOR_MISSING_TOOL("qxconvert is not built");
  if (!fs::exists(WordFixtures() / "equations.docx")) VORNE_SKIP_FOR_MISSING_TOOL("no Word fixtures");
  fs::copy_file(WordFixtures() / "equations.docx", in / "equations.docx");
  dialogs->ScriptChooseFolder(in.string());
  const BatchWindowOutcome outcome =
      Run({Click(kAddFolder), Set(kUserNaming, 1), Type(kNamePattern, "{DOCNAME}-{#3}"), Type(kCounter, "7"),
           Set(kRenameConflict, 1), Click(ui::kMessageOK), LetRun()});
  ASSERT_TRUE(outcome.ran);
  EXPECT_GT(outcome.counts.converted, 3);
  const fs::path cliOut = home / "cli";
  fs::create_directories(cliOut);
  const fs::path cliLog = home / "cli.log";
  ASSERT_EQ(RunTool({qxconvert, "--batch", "--to", "qxf", "--dest", cliOut.string(), "--name", "{DOCNAME}-{#3}",
                     "--counter", "7", "--rename", "--images", "--log", cliLog.string(), "-j", "1", in.string()},
                    "/dev/null"),
            0);
  std::map<std::string, std::string> cli;
  for (const fs::directory_entry& e : fs::directory_iterator(cliOut))
    if (e.is_regular_file())
      cli[e.path().filename().string()] = vorne::test::WithoutSaveDate(doctest::ReadBytes(e.path()));
  std::map<std::string, std::string> window = Outputs();
  for (auto& [name, bytes] : window) bytes = vorne::test::WithoutSaveDate(bytes);
  EXPECT_EQ(window, cli);
  EXPECT_EQ(Comparable(doctest::ReadBytes(out / kBatchLogName), out, in),
            Comparable(doctest::ReadBytes(cliLog), cliOut, in));
}

TEST(BatchProgressText, CountsFilesDone) {
  EXPECT_EQ(ProgressCountText(0, 1), "0 of 1 file done");
  EXPECT_EQ(ProgressCountText(3, 10), "3 of 10 files done");
}

}  // namespace
