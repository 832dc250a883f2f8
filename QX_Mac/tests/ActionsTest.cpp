// The plug-in's actions on the simulated host: their states and labels for
// each kind of selection, the context menus a right-click builds, the
// double-click, the text conversions and the export of a document's
// equations.
#include "LayoutFixture.h"
#include "QX_Mac/DocWatch.h"
#include "QX_Mac/EquationExport.h"
#include "QX_Mac/LayoutChanges.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QXActionIds.h"
#include "QX_Mac/QXEventHandler.h"
#include "QX_Mac/QXStyleSetMenu.h"
#include "QX_Mac/QuorvitexActionComponent.h"
#include "QX_Mac/RequestThread.h"
#include "platform/fs/FinderInfo.h"
#include "platform/link/LinkProtocol.h"
#include "platform/pagehost/sim/SimDriver.h"

#include <set>
#include <sys/stat.h>

namespace vorne::qxplugin::test {
namespace {

namespace fs = std::filesystem;
using pagehost::sim::MenuEntry;

// Puts the registered plug-in actions on top of the layout fixture and replaces the request
// threads by ones that are merely collected. The tests can then look at what a command asked for
// without an editor answering.
class ActionsTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    RegisterPluginActions(context);
    QXStyleSetMenu(context).RebuildMenu();
    // Requests are counted, not sent.
    context.makeRequestThread = [this] {
      // The thread is kept here as well as returned, so it outlives the command. Its raw pointer
      // is the key under which context.threads tells the mode, text and placeholder of the
      // request.
      auto thread = std::make_shared<RequestThread>();
      threads.push_back(thread);
      return thread;
    };
  }

  struct SelectionState {
    const char* what;
    std::function<void()> select;
  };
  // The order matters: the expectation tables of the next two tests are matched to these states by
  // index. A state that needs a conversion preference switches it on itself and relies on Prepare
  // having cleared both.
  std::vector<SelectionState> States() {
    return {
        {"nothing", [&] { host.SelectItems({}); }},
        {"caret, text to equation allowed",
         [&] {
           context.eqPref.textToEquation = 1;
           host.SelectText({doc, story, 2, 2});
         }},
        {"caret, text to equation not allowed",
         [&] {
           host.SelectText({doc, story, 2, 2});
         }},
        {"text range",
         [&] {
           host.SelectText({doc, story, 0, 5});
         }},
        {"a graphic frame without equation", [&] { host.SelectItems({pictureFrame}); }},
        {"a free equation frame", [&] { host.SelectItems({freeEq}); }},
        {"an inline equation, equation to text allowed",
         [&] {
           context.eqPref.equationToText = 1;
           host.SelectItems({inlineEq});
         }},
        {"an inline equation, equation to text not allowed", [&] { host.SelectItems({inlineEq}); }},
    };
  }
  // Clears both conversion preferences before selecting, or a row would inherit the setting of the
  // one before. The caret row that allows conversion sets textToEquation to 1, and the next row
  // expects it to be 0.
  void Prepare(const SelectionState& state) {
    context.eqPref.textToEquation = 0;
    context.eqPref.equationToText = 0;
    state.select();
  }

  // In order of creation, so the size is the number of requests made and back() is the latest.
  std::vector<std::shared_ptr<RequestThread>> threads;
};

constexpr pagehost::ActionId kStyleSetEntry = kFirstStyleSetAction;  // "Default Settings"

TEST_F(ActionsTest, EachActionIsOfferedAsTheSelectionAllows) {
  // The position in this list is the position in the strings of 0 and 1 below, so an action added
  // here needs a digit in every row.
  const pagehost::ActionId actions[] = {kActionNewEquation,
                                        kActionEditEquation,
                                        kActionInertMenuItem,
                                        kActionPreferences,
                                        kActionAbout,
                                        kActionContextNewEquation,
                                        kActionContextEditEquation,
                                        kActionRemovedContextItem,
                                        kActionContextSeparator,
                                        kActionShiftBaselineDialog,
                                        kActionInertDisabledItem,
                                        kActionRemovedContextItem2,
                                        kActionShiftBaselineDialog2,
                                        kActionExportEquations,
                                        kActionConversionPrefDialog,
                                        kActionConvert,
                                        kActionContextConvert,
                                        kStyleSetEntry};
  struct Expected {
    // In the order of `actions`: 1 enabled, 0 disabled.
    std::string enabled;
    // The label is compared with the string key itself, not with the text shown for it.
    const char* convertLabel;
  };
  // Read digit by digit against `actions`. For nothing selected the ones at positions 0 and 5 are
  // the two new-equation actions. The last two rows differ only at positions 15 and 16, the two
  // convert actions, because the preference decides just those.
  const Expected expected[] = {
      {"100001000000000000", kKeyConvertToEq},      // nothing
      {"100001000000000110", kKeyConvertTextToEq},  // caret, allowed
      {"100001000000000000", kKeyConvertToEq},      // caret, not allowed
      {"000000000000000110", kKeyConvertSelToEq},   // text range
      {"000000000000000110", kKeyConvertSelToEq},   // picture frame
      {"010110111101111111", kKeyConvertSelToEq},   // free equation
      {"010110111101111111", kKeyConvertEqToText},  // inline, allowed
      {"010110111101111001", kKeyConvertToEq},      // inline, not allowed
  };
  const auto states = States();
  // Stops a state added without its row from indexing past the end of the table.
  ASSERT_EQ(states.size(), std::size(expected));
  for (std::size_t row = 0; row < states.size(); ++row) {
    SCOPED_TRACE(states[row].what);
    Prepare(states[row]);
    std::string enabled;
    for (pagehost::ActionId id : actions) {
      const std::optional<pagehost::ActionState> state = host.StateOfAction(id);
      ASSERT_TRUE(state) << std::hex << id;
      enabled += state->enabled ? '1' : '0';
    }
    // Comparing the whole string at once shows every wrong action of a row in a single failure.
    EXPECT_EQ(enabled, expected[row].enabled);
    EXPECT_EQ(host.StateOfAction(kActionConvert)->label, expected[row].convertLabel);
    EXPECT_EQ(host.StateOfAction(kActionContextConvert)->label, expected[row].convertLabel);
  }

  // Without a document only the new-equation actions are set; the others
  // keep what they showed.
  host.SelectItems({freeEq});
  // Asking for the state with an equation selected sets the action to enabled. That is the value
  // which must still show after the document is closed.
  host.StateOfAction(kActionEditEquation);
  ASSERT_TRUE(host.CloseDocument(doc));
  EXPECT_TRUE(host.StateOfAction(kActionNewEquation)->enabled);
  EXPECT_TRUE(host.StateOfAction(kActionContextNewEquation)->enabled);
  EXPECT_TRUE(host.StateOfAction(kActionEditEquation)->enabled);
}

TEST_F(ActionsTest, ARightClickFitsTheContextMenusToTheSelection) {
  // The first letter of each name tells the menu: default, layout or text. The expected lists run
  // in ascending order of the number at the end, from 1.0 to 1.9.
  const MenuEntry dNew{kContextMenuDefault, kActionContextNewEquation, 1.0};
  const MenuEntry lNew{kContextMenuLayout, kActionContextNewEquation, 1.0};
  const MenuEntry tNew{kContextMenuText, kActionContextNewEquation, 1.0};
  const MenuEntry lEdit{kContextMenuLayout, kActionContextEditEquation, 1.1};
  const MenuEntry dConv{kContextMenuDefault, kActionContextConvert, 1.4};
  const MenuEntry lConv{kContextMenuLayout, kActionContextConvert, 1.4};
  const MenuEntry tConv{kContextMenuText, kActionContextConvert, 1.4};
  const MenuEntry lSep{kContextMenuLayoutSeparator, kActionContextSeparator, 1.9};
  const MenuEntry tSep{kContextMenuTextSeparator, kActionContextSeparator, 1.9};
  // One row per entry of States(). The edit entry appears in the layout menu alone. In the last
  // row the convert entries are present although the test above finds them disabled, so presence
  // and enabling are decided apart.
  const std::vector<MenuEntry> expected[] = {
      {dNew, lNew, tNew, lSep, tSep},                       // nothing
      {dNew, lNew, tNew, dConv, lConv, tConv, lSep, tSep},  // caret, allowed
      {dNew, lNew, tNew, lSep, tSep},                       // caret, not allowed
      {dConv, lConv, tConv, lSep, tSep},                    // text range
      {dConv, lConv, tConv, lSep, tSep},                    // picture frame
      {lEdit, dConv, lConv, tConv, lSep, tSep},             // free equation
      {lEdit, dConv, lConv, tConv, lSep, tSep},             // inline, allowed
      {lEdit, dConv, lConv, tConv, lSep, tSep},             // inline, not allowed
  };
  // The same handler serves all rows, so each click also has to take out what the previous one put
  // in. The text range row, for one, follows a row with the new-equation entries and must not show
  // them.
  QXEventHandler handler(context);
  // The point is the same for every row, so the differences come from the selection and not from
  // where the click falls.
  const pagehost::PageEvent click{pagehost::PageEventKind::kRightButton, doc, {1000, 1000}};
  const auto states = States();
  for (std::size_t row = 0; row < states.size(); ++row) {
    SCOPED_TRACE(states[row].what);
    Prepare(states[row]);
    EXPECT_FALSE(handler.RButtonDn(&click));  // the host still shows its menu
    EXPECT_EQ(host.ContextMenuItems(), expected[row]);
  }
  // Without a document: the new item alone.
  ASSERT_TRUE(host.CloseDocument(doc));
  // The last row left edit, convert and separator entries behind, and all of them must be gone
  // now.
  handler.RButtonDn(&click);
  EXPECT_EQ(host.ContextMenuItems(), (std::vector<MenuEntry>{dNew, lNew, tNew}));
}

TEST_F(ActionsTest, ADoubleClickOnASelectedEquationEditsEverySelectedEquation) {
  DocWchResponder responder(context);
  host.AddDocumentSignalHandler([&](pagehost::DocumentSignal s, pagehost::DocumentId d) { responder.Respond(s, d); });
  host.NewDocument();  // the first signal installs the handler
  // The new document was needed only for its signal. The selections and clicks below are made in
  // the fixture's document.
  host.BringToFront(doc);
  pagehost::sim::SimDriver driver(host);

  host.SelectItems({freeEq, inlineEq});
  EXPECT_FALSE(driver.DoubleClickAt(doc, {500, 500}));  // empty pasteboard
  EXPECT_TRUE(threads.empty());

  // Selected anew, so that this case does not depend on what the missed click left selected.
  host.SelectItems({freeEq, inlineEq});
  EXPECT_TRUE(driver.DoubleClickAt(doc, {120, 110}));
  // One click, two requests: the whole selection is edited, not just the item under the pointer.
  EXPECT_EQ(threads.size(), 2u);
  EXPECT_TRUE(context.threads.isEditing(freeEq));
  EXPECT_TRUE(context.threads.isEditing(inlineEq));

  // Already being edited: the message, the editor raised, the click taken.
  standIn.Start();
  // The counter is compared with its value before the click, since only the increase matters.
  const int raisedBefore = standIn.raised;
  host.SelectItems({freeEq});
  EXPECT_TRUE(driver.DoubleClickAt(doc, {120, 110}));
  // Still two: the repeated click must not start a second request for the same equation.
  EXPECT_EQ(threads.size(), 2u);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyEditNow)});
  EXPECT_GT(standIn.raised, raisedBefore);
}

TEST_F(ActionsTest, ConvertingASelectedRangeTakesTheTextAwayInOneStepAndAsksForItsEquation) {
  const auto before = Snapshot();
  host.SelectText({doc, story, 0, 5});  // "Hello"
  ASSERT_TRUE(host.RunAction(kActionConvert));
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(context.threads.getMode(threads[0].get()), kModeTextToEquation);
  std::string sent;
  ASSERT_TRUE(context.threads.getSelectedText(threads[0].get(), sent));
  EXPECT_EQ(sent, "Hello");
  EquationInfo placeholder;
  ASSERT_TRUE(context.threads.getUIDRef(threads[0].get(), placeholder));
  // The placeholder recorded with the request is the very item now anchored where the text began.
  EXPECT_EQ(host.AnchoredItem(doc, story, 0), placeholder);
  // The five letters have become one object character. The second one, after the space, is the
  // fixture's inline equation, moved from offset 6 to offset 2.
  EXPECT_EQ(host.StoryText(doc, story), U"\uFFFC \uFFFCworld\rSecond line\r");
  EXPECT_EQ(host.UndoNames(doc), std::vector<std::string>{kConvertTextStep});
  ASSERT_TRUE(host.Undo(doc));
  // Removing the text and inserting the placeholder share one undo step, so a single undo must
  // bring back the entire state.
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(ActionsTest, WhenThePlaceholderCannotBeInsertedTheTextStays) {
  const auto before = Snapshot();
  int failures = 0;
  // Lets the host fail at a later step on each round, to try every point at which the conversion
  // can break off. The loop has no bound of its own and ends once a round finishes without
  // reaching the planned failure.
  for (int step = 0;; ++step) {
    SCOPED_TRACE(step);
    // The range is selected again each round, so that every attempt starts from the same
    // selection.
    host.SelectText({doc, story, 0, 5});
    host.FailHostStepAfter(step);
    host.RunAction(kActionConvert);
    if (host.FailureIsPending()) {  // every step passed: the conversion ran
      // The unused failure is withdrawn, or it would strike a later host call.
      host.CancelFailure();
      break;
    }
    ++failures;
    // Wherever the failure fell, nothing of the attempt may remain: neither a changed document nor
    // a request.
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_TRUE(threads.empty());
  }
  // Guards against a loop that proves nothing: at least three different steps must really have
  // failed.
  EXPECT_GT(failures, 2);
  // The one request comes from the last round, in which the conversion went through.
  EXPECT_EQ(threads.size(), 1u);
}

TEST_F(ActionsTest, AConversionWithoutEquationPutsTheTextBack) {
  context.makeRequestThread = nullptr;  // the real request threads, to the stand-in
  standIn.Start();
  const auto before = Snapshot();
  host.SelectText({doc, story, 0, 5});
  ASSERT_TRUE(host.RunAction(kActionConvert));
  while (standIn.requests.empty() && host.InstalledTaskCount() > 0) host.RunIdleTasks(1);
  ASSERT_EQ(standIn.requests.size(), 1u);
  EXPECT_EQ(*link::GetString(standIn.requests[0].userInfo, link::kKeyText), "Hello");
  // An answer without a usable equation, given while the placeholder already stands in the text.
  standIn.Answer(link::kAnswerInvalidData);
  EXPECT_TRUE(host.RunIdleTasks(100000));
  EXPECT_EQ(host.StoryText(doc, story), U"Hello \uFFFCworld\rSecond line\r");
  // The restored text is selected as it was before the command, so the user can simply try again.
  EXPECT_EQ(host.TextSelection(), (pagehost::TextRange{doc, story, 0, 5}));
  // The text comes back through a step of its own, not by undoing the first, so both names stand
  // in the history.
  EXPECT_EQ(host.UndoNames(doc), (std::vector<std::string>{kConvertTextStep, kRestoreTextStep}));
  const auto restored = Snapshot();
  EXPECT_EQ(restored.stories.at(story).text, before.stories.at(story).text);
}

TEST_F(ActionsTest, TextToEquationFromTheCaretSelectsConvertsAndIsOneStep) {
  context.eqPref.textToEquation = 1;
  // The pair gives the opening and closing marks and switches the pair on. The story below has
  // only the opening mark.
  context.eqPref.pairs[kPairPlainTeX] = {"$", "$", 1};
  const pagehost::ItemRef frame = host.AddTextFrame(doc, {0, 500, 300, 600}, U"so $x^2");
  const pagehost::StoryId own = host.StoryOfFrame(frame);
  const auto before = Snapshot();
  // The text is seven characters long, so the caret stands at its end, with no range selected.
  host.SelectText({doc, own, 7, 7});
  EXPECT_EQ(host.StateOfAction(kActionConvert)->label, kKeyConvertTextToEq);
  ASSERT_TRUE(host.RunAction(kActionConvert));
  ASSERT_EQ(threads.size(), 1u);
  std::string sent;
  context.threads.getSelectedText(threads[0].get(), sent);
  // The conversion goes back from the caret to the opening mark at offset 3 and supplies the
  // missing closing mark in what it sends.
  EXPECT_EQ(sent, "$x^2$");
  // Only the four characters from the opening mark to the caret are replaced. The "so " before
  // them stays.
  EXPECT_EQ(host.StoryText(doc, own), U"so \uFFFC");
  EXPECT_EQ(host.UndoNames(doc), std::vector<std::string>{kConvertTextStep});
  ASSERT_TRUE(host.Undo(doc));
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(ActionsTest, OtherConversionsFollowTheLabel) {
  context.eqPref.equationToText = 1;
  host.SelectItems({pictureFrame});
  ASSERT_TRUE(host.RunAction(kActionContextConvert));
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(context.threads.getMode(threads.back().get()), kModeGraphicToEquation);
  host.SelectItems({inlineEq});
  ASSERT_TRUE(host.RunAction(kActionConvert));
  ASSERT_EQ(threads.size(), 2u);
  EXPECT_EQ(context.threads.getMode(threads.back().get()), kModeEquationToText);
  // A style-set entry sends its set for the selected equation, alone.
  context.link.batch.total = 5;
  host.SelectItems({freeEq});
  ASSERT_TRUE(host.RunAction(kStyleSetEntry));
  EXPECT_EQ(context.threads.getMode(threads.back().get()), kModeStyleSet);
  EXPECT_EQ(context.link.styleName, link::kDefaultStyleSetName);
  EXPECT_EQ(context.link.batch.total, 0);
}

TEST_F(ActionsTest, ASecondRequestForAnItemWhoseFirstRunsIsRefusedWithAWord) {
  context.eqPref.equationToText = 1;
  // Both runs are expected to return true: the second is handled by showing the message, not by
  // reporting that the action failed.
  const auto twice = [&](const pagehost::ItemRef& item, pagehost::ActionId action) {
    host.SelectItems({item});
    ASSERT_TRUE(host.RunAction(action));
    ASSERT_TRUE(host.RunAction(action));
  };
  twice(pictureFrame, kActionConvert);
  twice(freeEq, kStyleSetEntry);
  twice(inlineEq, kActionConvert);
  // Six commands on three items give three requests and three messages. The style set is guarded
  // in the same way as the conversions.
  EXPECT_EQ(threads.size(), 3u);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>(3, Text(kKeyRequestUnderWay)));
  // Once the first request has ended, the item takes a new one.
  context.threads.stopSelf(threads.front().get());
  host.SelectItems({pictureFrame});
  ASSERT_TRUE(host.RunAction(kActionConvert));
  EXPECT_EQ(threads.size(), 4u);
}

TEST(PluginRegistration, ListsEveryImplementationOnce) {
  std::set<std::int32_t> ids;
  // A set drops repeated ids, so its size equals that of the list only when no id occurs twice.
  for (const ImplementationId& impl : kImplementations) ids.insert(impl.id);
  EXPECT_EQ(ids.size(), kImplementations.size());
  EXPECT_EQ(kImplementations.front().id, 0x7D200);
  EXPECT_EQ(ids.count(0x7D201), 0u);
  EXPECT_EQ(ids.count(0x7D217), 0u);
}

// ---- Export

class ExportTest : public ActionsTest {
 protected:
  void SetUp() override {
    ActionsTest::SetUp();
    target = fs::path(home.Path()) / "export";
    fs::create_directories(target);
  }
  // Names only, sorted by the set, so the order in which the folder is read does not matter.
  std::set<std::string> Exported() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(target)) names.insert(entry.path().filename().string());
    return names;
  }
  fs::path target;
};

TEST_F(ExportTest, NamesTakenBecomeNumberedAndEmbeddedAndLinkedAreCountedApart) {
  // Three equations named e.eps: one embedded, two linked.
  const std::string e = folder + "/e.eps";
  fs::copy_file(eq1, e);
  const pagehost::DocumentId other = host.NewDocument();
  const pagehost::ItemRef a = host.PlaceFileInFrame(other, e, {0, 0, 10, 10});
  const pagehost::ItemRef b = host.PlaceFileInFrame(other, e, {20, 0, 30, 10});
  const pagehost::ItemRef c = host.PlaceFileInFrame(other, e, {40, 0, 50, 10});
  // Only the third picture is embedded. All three still carry the name e.eps, so they compete for
  // the same file name.
  ASSERT_TRUE(host.EmbedLink({other, host.Children(c).at(0)}));
  (void)a, (void)b;
  // A file already in the target folder also counts as taken. It must keep its content, which
  // pushes the three exports to the numbers 1 to 3.
  WriteBytes((target / "e.eps").string(), "someone's file");
  host.ScriptChooser(target.string());
  host.RunAction(kActionExportEquations);  // the default rule: needs an equation selected
  host.SelectItems({a});
  ASSERT_TRUE(host.RunAction(kActionExportEquations));
  EXPECT_EQ(Exported(), (std::set<std::string>{"e.eps", "e#1.eps", "e#2.eps", "e#3.eps"}));
  EXPECT_EQ(ReadBytes((target / "e.eps").string()), "someone's file");
  EXPECT_EQ(ReadBytes((target / "e#1.eps").string()), ReadBytes(eq1));
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyExportTotal) + "3\n" + Text(kKeyExportEmbedded) + "1, " +
                                                   Text(kKeyExportCopied) + "2\n"});
  // Finder information cannot be read everywhere, so the creator is checked only where there is
  // some.
  const std::optional<FinderInfo> info = ReadFinderInfo((target / "e#3.eps").string());
  if (info) {
    EXPECT_EQ(info->creator, kEditorCreator);
  }
}

TEST_F(ExportTest, ADocumentWithoutEquationsStillGetsItsSummary) {
  const pagehost::DocumentId empty = host.NewDocument();
  (void)empty;
  host.ScriptChooser(target.string());
  // Called directly, because the menu action needs a selected equation and this document has none.
  QuorvitexActionComponent(context).DoExport();
  EXPECT_TRUE(Exported().empty());
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyExportTotal) + "0\n" + Text(kKeyExportEmbedded) + "0, " +
                                                   Text(kKeyExportCopied) + "0\n"});
  // Cancelling the folder choice ends silently.
  host.ClearAlerts();
  // The scripted answer was used up by the first export, so this time the chooser yields no
  // folder.
  QuorvitexActionComponent(context).DoExport();
  EXPECT_TRUE(host.Alerts().empty());
}

TEST_F(ExportTest, LinksNamingOtherFoldersOrSpecialFilesAreNotFollowed) {
  const pagehost::DocumentId other = host.NewDocument();
  const pagehost::ItemRef dotted = host.PlaceFileInFrame(other, eq1, {0, 0, 10, 10});
  const pagehost::ItemRef named = host.PlaceFileInFrame(other, eq2, {20, 0, 30, 10});
  // The host hands the plug-in whatever names its document holds.
  auto& state = const_cast<pagehost::sim::SimDocumentState&>(*host.StateOf(other));
  // The first name tries to climb out of the target folder, the second is nothing but a step
  // upwards. Both are planted in the simulated document, since placing a file would not give them.
  state.items.at(host.Children(dotted).at(0)).link->shortName = "../x.eps";
  state.items.at(host.Children(named).at(0)).link->shortName = "..";
  const std::string pipe = folder + "/pipe.eps";
  // A named pipe has no content of its own, and opening one for reading normally waits for a
  // writer. An export that followed it could hang.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const pagehost::ItemRef piped = host.PlaceFileInFrame(other, eq3, {40, 0, 50, 10});
  auto& pipedLink = state.items.at(host.Children(piped).at(0)).link;
  pipedLink->path = pipe;
  pipedLink->shortName = "pipe.eps";
  const ExportCounts counts = ExportEquationsTo(context, target.string());
  EXPECT_EQ(counts.copied, 2);
  // Of "../x.eps" only the last part is used. ".." leaves no file name, so the substitute name
  // takes its place. The pipe is neither copied nor counted.
  EXPECT_EQ(Exported(), (std::set<std::string>{"x.eps", kUnnamedEquationFile}));
  EXPECT_FALSE(fs::exists(target.parent_path() / "x.eps"));
}

// Equations anchored in text that only the saved document names (Scribus)
// are exported from there; other pictures in text are not; a saved
// document that cannot be read is said so.
TEST_F(ExportTest, EquationsThatOnlyTheSavedDocumentNamesAreExportedFromThere) {
  const std::string picture = folder + "/photo.eps";
  WriteBytes(picture, "%!PS-Adobe-3.0 EPSF-3.0\n%%EOF\n");
  // What the host itself lists, exported without the saved document.
  const int listed = ExportEquationsTo(context, target.string()).copied;
  fs::remove_all(target);
  fs::create_directories(target);
  // Three entries, of which one adds to the export: the photo is in text but no equation, and eq1
  // is marked as not standing in text.
  SavedLinks saved{{{eq3, true}, {picture, true}, {eq1, false}}, {}};
  // `saved` is captured by reference, so the error set further down reaches the plug-in without
  // installing the function again.
  context.savedLinks = [&](pagehost::DocumentId) { return saved; };
  host.ClearAlerts();
  const ExportCounts counts = ExportEquationsTo(context, target.string());
  EXPECT_EQ(counts.copied, listed + 1);
  EXPECT_TRUE(fs::exists(target / fs::path(eq3).filename()));
  EXPECT_FALSE(fs::exists(target / "photo.eps"));
  EXPECT_TRUE(host.Alerts().empty());

  saved.error = "The Scribus document is not well-formed XML.";
  fs::remove_all(target);
  fs::create_directories(target);
  // The list of pictures is still filled, yet the count falls back to the baseline: with an error
  // set, the saved links are not used, and the host's own equations are exported all the same.
  EXPECT_EQ(ExportEquationsTo(context, target.string()).copied, listed);
  ASSERT_EQ(host.Alerts().size(), 1u);
  EXPECT_EQ(host.Alerts()[0].text, std::string(kAnchoredNotExportedText) + saved.error);
}

TEST(ExportNames, TheNumberedNamesAreBounded) {
  ScopedHome home;
  const std::string folder = home.Path();
  std::string path;
  const std::string name = "e.eps";
  // 0 means a free name was found and 1 that none was. A null folder or name gives 1 as well.
  EXPECT_EQ(getUniqueFileName(nullptr, &name, path), 1);
  EXPECT_EQ(getUniqueFileName(&folder, nullptr, path), 1);
  ASSERT_EQ(getUniqueFileName(&folder, &name, path), 0);
  EXPECT_EQ(path, folder + "/e.eps");
  WriteBytes(folder + "/e.eps", "x");
  // Takes every numbered name up to the limit. With e.eps itself taken too, the search has to give
  // up rather than go on counting.
  for (int n = 1; n <= kMaxExportNumberedNames; ++n) WriteBytes(folder + "/e#" + std::to_string(n) + ".eps", "");
  EXPECT_EQ(getUniqueFileName(&folder, &name, path), 1);
  const std::string plain = "noext";
  ASSERT_EQ(getUniqueFileName(&folder, &plain, path), 0);
  // Creating the file just named takes the name, so the same question must now lead to the next
  // one.
  WriteBytes(path, "");
  ASSERT_EQ(getUniqueFileName(&folder, &plain, path), 0);
  // Without an extension the number goes to the very end. With one it stands before the dot, as in
  // e#1.eps.
  EXPECT_EQ(path, folder + "/noext#1");
}

}  // namespace
}  // namespace vorne::qxplugin::test
