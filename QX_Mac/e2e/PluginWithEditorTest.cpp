// The plug-in and the real editor, two processes on a private session bus:
// this test process is the host (the simulated host stepped on a real event
// loop, the plug-in started in it); the editor is the built `vorne`, which
// the plug-in launches itself from the application path. The editor's test
// driver plays the user (type, save, close) from the script this test puts
// in the environment or posts on the bus. Runs under dbus-run-session.
#include "HostEventLoop.h"
#include "QX_Mac/ApplyStyleSetDialog.h"
#include "QX_Mac/EpsHeader.h"
#include "QX_Mac/LayoutChanges.h"
#include "QX_Mac/NewEquationAction.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/PluginInterface.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/QXStartupShutdown.h"
#include "QX_Mac/QXActionIds.h"
#include "QX_Mac/QXSuite.h"
#include "QX_Mac/QuorvitexActionComponent.h"
#include "QX_Mac/RequestStarters.h"
#include "QX_Mac/ResultFolders.h"
#include "export/codec/SixBitText.h"
#include "export/eps/EpsFile.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "platform/core/Memory.h"
#include "platform/link/LinkProtocol.h"
#include "platform/link/dbus/DBusNotificationCenter.h"
#include "platform/pagehost/sim/SimDialogSession.h"
#include "platform/ui/Registrar.h"
#include "platform/tests/MissingTool.h"
#include "platform/tests/PrivateTestHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

// Handed to posix_spawn, so the converter programs inherit the variables set in SetUp, such as
// QX_HOME and the offscreen platform.
extern char** environ;

namespace vorne::qxplugin::e2e {
namespace {

namespace fs = std::filesystem;
using pagehost::ItemRef;

// The editor starts slowly under the sanitizers on a busy machine; every
// exchange below ends within this many seconds or fails.
constexpr int kExchangeSeconds = 120;
// The editor must be gone this long after its final quit request. The
// sanitizer build ends slowly on a busy machine: while the whole suite ran,
// ten seconds were not always enough.
constexpr int kQuitSeconds = 60;

// A file that cannot be opened gives an empty string, not an error, so callers that compare
// contents also check for something non-empty where that matters.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a program to its end; its exit status, or -1.
int RunProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers refer to the strings in `arguments`, which outlive the spawn and the wait.
  // posix_spawn does not search PATH, so the first argument has to be a path to the program.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True once the process has ended (reaped here or by the plug-in).
bool Ended(pid_t pid) {
  int status = 0;
  const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
  // With WNOHANG a running process gives 0, which counts as not ended. ECHILD means the exit
  // status was already collected, so a later call for the same process still answers true.
  return reaped == pid || (reaped < 0 && errno == ECHILD);
}

// Declared ahead because EquationOf uses it before its definition.
std::string EquationTextOf(const std::string& eps);

// The equation an equation EPS carries: the content of its equation text
// (the information and settings before it hold the date it was written).
std::string EquationOf(const std::string& eps) {
  const std::string text = EquationTextOf(eps);
  // Cutting at the marker makes two files comparable even if they were written at different times.
  // Without the marker the result is empty.
  const std::size_t content = text.find("\\CONTENT");
  return content == std::string::npos ? std::string() : text.substr(content);
}

// The equation text an equation EPS carries.
std::string EquationTextOf(const std::string& eps) {
  std::string data;
  // Anything but a complete payload gives an empty text, the same answer as a payload that cannot
  // be decoded.
  if (getQXDataFromQXEPS(eps, data) != QXDataStatus::kComplete) return {};
  char** text = Convert6bitWeb2QXFData(data.data(), static_cast<long>(data.size()));
  if (!text) return {};
  // The text is copied out of the handle before the handle is disposed of.
  std::string equation(*text);
  DisposeHandle(text);
  return equation;
}

// Each test gets a fresh home folder, bus connection, plug-in context and a document with two
// equations: one in a frame of its own, one anchored in a text story. A test sets the driver
// script, starts a request, and lets the loop run until the host has no idle tasks left; only then
// does it look at links, alerts and undo steps. The editor is launched by the first request that
// needs it, so the script has to be in the environment before that.
class PluginWithEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("VORNE_NO_PRIVATE_BUS")) VORNE_SKIP_FOR_MISSING_TOOL("dbus-run-session is not installed");
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
      VORNE_SKIP_FOR_MISSING_TOOL("no session bus (run under dbus-run-session)");
    // Process number and test name together keep the folders of tests running side by side apart.
    home = fs::temp_directory_path() / ("vorne-plugin-e2e-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home);
    ::setenv("QX_HOME", home.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("VORNE_TEST_DRIVER_SCRIPT");
    std::string error;
    center = link::DBusNotificationCenter::ConnectSessionBus(&error);
    ASSERT_TRUE(center) << error;

    context = std::make_unique<PluginContext>(host);
    RegisterPluginStrings(host);
    QXStartupShutdown(*context, center.get()).Startup();
    context->pref.applicationPath = fs::absolute(std::string(VORNE_BINARY_DIR) + "/app/desktop/vorne").string();
    // The sanitizer build of the editor may take longer than a user's to come
    // up while the whole suite runs.
    context->editor.SetStartTicks(kExchangeSeconds * 60);
    // The loop takes the host's current tick and the wall clock as its starting point when it is
    // made, and moves the host's clock on from there.
    loop = std::make_unique<HostEventLoop>(host);

    // WriteEquationEps writes into `folder`, so it has to be filled first.
    ASSERT_TRUE(GetQuorvitexDataDirectoryPathName(folder));
    eq1 = WriteEquationEps("01-linear.qxf", "free.eps");
    eq2 = WriteEquationEps("02-quadratic-formula.qxf", "inline.eps");
    doc = host.NewDocument();
    freeEq = host.PlaceFileInFrame(doc, eq1, {100, 100, 160, 130});
    textFrame = host.AddTextFrame(doc, {0, 200, 300, 400}, U"Hello world\rSecond line\r");
    story = host.StoryOfFrame(textFrame);
    inlineEq = host.ImportFile(doc, eq2);
    // Story position 6 lies just after "Hello ", so the equation stands before "world".
    ASSERT_TRUE(host.AnchorItem({doc, story, kInlineAt, kInlineAt}, inlineEq));
  }

  // Also runs when SetUp skipped or failed early, hence the test for a context. Editors are asked
  // to quit while the plug-in and the bus are still up; then the plug-in shuts down, and the
  // context goes before the connection it was started with.
  void TearDown() override {
    if (context) {
      for (pid_t pid : context->editor.LaunchedProcesses()) {
        if (Ended(pid)) continue;
        center->Post("VORNE_TEST_DRIVER", {{"SCRIPT", std::string("quit")}});
        center->Flush();
        // The loop keeps running during the wait, so bus messages and idle tasks are still served
        // while the editor closes.
        if (!loop->RunUntil([pid] { return Ended(pid); }, kQuitSeconds)) {
          ::kill(pid, SIGKILL);
          ::waitpid(pid, nullptr, 0);
          ADD_FAILURE() << "the editor still ran " << kQuitSeconds << " s after its quit request";
        }
      }
      QXStartupShutdown(*context, center.get()).Shutdown();
      context.reset();
    }
    center.reset();
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }

  // The model's settings are static and shared by the whole process. They are reset before the
  // write so that each example starts from the factory defaults, and again afterwards so that
  // nothing of the example carries over into the test. The writer answers with an error text, so
  // an empty string means success.
  std::string WriteEquationEps(const std::string& example, const std::string& name) {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    CEqn::eq_set_factory_defaults();
    const std::string path = folder + "/" + name;
    EXPECT_EQ(eps::WriteEquationEpsFile(Example(example), path, eps::EpsSettings{}), "") << example;
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    return path;
  }
  static std::string Example(const std::string& name) { return std::string(VORNE_SOURCE_DIR) + "/examples/" + name; }
  static std::string Tool(const std::string& name) {
    return fs::absolute(std::string(VORNE_BINARY_DIR) + "/tools/" + name + "/" + name).string();
  }

  // Runs the host until every request has ended.
  bool RequestsEnd() {
    // A request lives as an idle task of the host, so a count of zero means that none is left. The
    // answer is false when the time runs out first.
    return loop->RunUntil([&] { return host.InstalledTaskCount() == 0; }, kExchangeSeconds);
  }
  void PostDriver(const std::string& script) {
    center->Post("VORNE_TEST_DRIVER", {{"SCRIPT", script}});
    center->Flush();
  }
  // Looked up anew at each call, so it finds whatever item stands first in the document after a
  // replacement or an undo.
  ItemRef FreeEquation() const { return {doc, host.TopLevelItems(doc).at(0)}; }
  // A frame counts as linked only when it has exactly one child; an empty frame, several children
  // or a child without a link give an empty path.
  std::string LinkPath(const ItemRef& frame) const {
    const std::vector<pagehost::ItemId> children = host.Children(frame);
    if (children.size() != 1) return {};
    const std::optional<pagehost::LinkInfo> info = host.LinkOf({frame.document, children[0]});
    return info ? info->path : std::string();
  }
  std::vector<std::string> AlertTexts() const {
    std::vector<std::string> texts;
    for (const auto& alert : host.Alerts()) texts.push_back(alert.text);
    return texts;
  }
  std::string Text(const char* key) const { return host.Translate(key); }

  // A position in the story as it was before the equation was anchored: "Hello " fills 0 to 5.
  static constexpr std::int32_t kInlineAt = 6;
  fs::path home;
  pagehost::sim::SimHost host;
  std::unique_ptr<link::DBusNotificationCenter> center;
  std::unique_ptr<PluginContext> context;
  std::unique_ptr<HostEventLoop> loop;
  std::string folder, eq1, eq2;
  pagehost::DocumentId doc = pagehost::kNoDocument;
  pagehost::StoryId story = pagehost::kNoStory;
  ItemRef freeEq, textFrame, inlineEq;
};

TEST_F(PluginWithEditor, ANewInlineEquationIsTypedSavedAndPlaced) {
  ::setenv("VORNE_TEST_DRIVER_SCRIPT", "next:type x^2,save", 1);
  // An empty range is a caret: the equation goes in after "He".
  host.SelectText({doc, story, 2, 2});
  ASSERT_TRUE(NewEquationAction(*context).addNewEquation());
  // The placeholder is already anchored before the loop has run once. Its path is kept now,
  // because the finished equation takes its position.
  const ItemRef placeholder = host.AnchoredItem(doc, story, 2);
  const std::string placeholderFile = LinkPath(placeholder);
  EXPECT_EQ(context->editor.Launches(), 1);
  ASSERT_TRUE(RequestsEnd());
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{});

  const ItemRef placed = host.AnchoredItem(doc, story, 2);
  ASSERT_TRUE(placed.IsValid());
  // A different path shows that the placeholder's file was not simply overwritten, so it can still
  // be read for the comparison below.
  ASSERT_NE(LinkPath(placed), placeholderFile);
  EXPECT_EQ(fs::path(LinkPath(placed)).parent_path(), fs::path(folder));
  const std::string equation = EquationOf(ReadBytes(LinkPath(placed)));
  EXPECT_NE(equation.find('x'), std::string::npos) << equation;
  EXPECT_NE(equation, EquationOf(ReadBytes(placeholderFile)));
  EXPECT_TRUE(host.BaselineShift(placed).has_value());
  // The anchored equation takes up one character, so the caret at 2 ends up at 3, just behind it.
  EXPECT_EQ(host.TextSelection(), (pagehost::TextRange{doc, story, 3, 3}));
  // One undo takes back only the replacement and leaves the placeholder, not the untouched text.
  ASSERT_TRUE(host.Undo(doc));
  EXPECT_EQ(LinkPath(host.AnchoredItem(doc, story, 2)), placeholderFile);
}

TEST_F(PluginWithEditor, AnEditReplacesTheEquationAndASecondEditWaits) {
  ::setenv("VORNE_TEST_DRIVER_SCRIPT", "next:type +1,save", 1);
  host.SelectItems({freeEq});
  QXSuiteASB suite(*context);
  ASSERT_EQ(suite.EditEquation(), 0);
  // With no request under way the first free slot is 0. Any other answer means that slot 0 is
  // taken, so the second edit below meets a request in progress.
  ASSERT_TRUE(loop->RunUntil([&] { return context->link.FreeSlot() != 0; }, kExchangeSeconds));
  // The call answers 0 here as well, so the refusal shows only in the alert checked next.
  EXPECT_EQ(suite.EditEquation(), 0);  // refused while the first is open
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyEditNow)});
  ASSERT_TRUE(RequestsEnd());
  const std::string edited = LinkPath(FreeEquation());
  EXPECT_NE(edited, eq1);
  EXPECT_NE(EquationOf(ReadBytes(edited)), EquationOf(ReadBytes(eq1)));
  // The edited equation is a new file and the old one stays, so a single undo can point the link
  // back to it.
  ASSERT_TRUE(host.Undo(doc));
  EXPECT_EQ(LinkPath(FreeEquation()), eq1);
}

TEST_F(PluginWithEditor, ClosingWithoutAChangeReplacesNothing) {
  ::setenv("VORNE_TEST_DRIVER_SCRIPT", "next:close", 1);
  host.SelectItems({freeEq});
  ASSERT_EQ(QXSuiteASB(*context).EditEquation(), 0);
  ASSERT_TRUE(RequestsEnd());
  EXPECT_EQ(LinkPath(FreeEquation()), eq1);
  // Not even an empty step may be left behind: the document's undo list stays as it was.
  EXPECT_TRUE(host.UndoNames(doc).empty());
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
}

TEST_F(PluginWithEditor, AStyleSetAppliedToThreeEquationsEndsWithOneSummary) {
  // The third equation beside the free and the inline one, which gives the count of 3 expected
  // below.
  host.PlaceFileInFrame(doc, WriteEquationEps("03-sum-with-limits.qxf", "third.eps"), {300, 100, 360, 130});
  ui::URegistrar::RegisterStandardClasses();
  RegisterPluginDialogs();
  // With nothing selected, the choice of the whole document decides which equations are meant.
  host.SelectItems({});
  // The script has to be waiting before the dialog opens, because the dialog is played through
  // inside RunApplyStyleSetDialog.
  host.ScriptDialog([](pagehost::sim::SimDialogSession& s) {
    s.Choose(apply_style_widget::kStyleSetList, 1);  // the factory settings
    s.Click(apply_style_widget::kWholeDocument);
    s.PressOK();
  });
  ASSERT_TRUE(RunApplyStyleSetDialog(*context));
  // The count is complete as soon as the dialog returns, before any of the requests has been run
  // by the loop.
  EXPECT_EQ(context->link.batch.tried, 3);
  ASSERT_TRUE(RequestsEnd());
  const std::string total = Text(kKeyStyleSetTotal) + " 3\n" + Text(kKeyStyleSetTried) + " 3\n";
  std::vector<std::string> summaries;
  // Alerts are picked out by how they begin, so other messages do not disturb the count of
  // summaries.
  for (const std::string& text : AlertTexts())
    if (text.rfind(Text(kKeyStyleSetTotal), 0) == 0) summaries.push_back(text);
  ASSERT_EQ(summaries.size(), 1u) << ::testing::PrintToString(AlertTexts());
  EXPECT_EQ(summaries[0].rfind(total, 0), 0u) << summaries[0];
  const auto& batch = context->link.batch;
  // How many succeed is left open; what must hold is that each of the three tried equations is
  // counted once, as applied or as not applied.
  EXPECT_EQ(batch.applied + batch.notApplied, 3);
  // Windows, window descriptions and registered classes are kept for the whole process, so they
  // are cleared here for the tests that follow.
  ui::UDesktop::DestroyAll();
  ui::UReanimator::ResetWindowDescriptions();
  ui::URegistrar::Reset();
}

// The lines of a LaTeX text without its comment lines and empty lines.
std::vector<std::string> LatexLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  // The added line end flushes a last line that has none. Either end character closes a line, so
  // "%a\r\nx" gives one line, "x": the comment is dropped, and so is the empty line between \r and
  // \n.
  for (char c : text + "\n") {
    if (c != '\n' && c != '\r') {
      line.push_back(c);
      continue;
    }
    if (!line.empty() && line[0] != '%') lines.push_back(line);
    line.clear();
  }
  return lines;
}

TEST_F(PluginWithEditor, AnInlineEquationBecomesTheLaTeXOfTheConverter) {
  context->eqPref.conversionTarget = kTargetLaTeX;
  ASSERT_EQ(ConvertEqToText(*context, inlineEq), 1);
  ASSERT_TRUE(RequestsEnd());
  // The equation itself has to be gone from its position, not merely joined by text.
  EXPECT_FALSE(host.AnchoredItem(doc, story, kInlineAt).IsValid());
  const fs::path latex = home / "expected.tex";
  // The expected lines come from the stand-alone converter, run on the same example that the
  // inline equation was made from.
  ASSERT_EQ(RunProgram({Tool("qxconvert"), "--from", "qxf", "--to", "latex", "--document",
                        Example("02-quadratic-formula.qxf"), latex.string()}),
            0);
  const std::vector<std::string> expected = LatexLines(ReadBytes(latex));
  ASSERT_FALSE(expected.empty());
  // The converted text stands where the equation stood, up to the rest of the story.
  std::string text;
  // Each character is cut to one byte, which is enough for comparing with the 8-bit text of the
  // converter.
  for (char32_t c : host.StoryText(doc, story).substr(kInlineAt)) text.push_back(static_cast<char>(c));
  const std::string rest = "world\rSecond line\r";
  // Checked first, because the subtraction below is unsigned and would wrap around for a shorter
  // text.
  ASSERT_GE(text.size(), rest.size());
  // The 18 characters after the equation's old position must still close the story; whatever
  // stands before them is the converted text.
  ASSERT_EQ(text.substr(text.size() - rest.size()), rest);
  // The editor's text carries its own comments (translator, equation data).
  EXPECT_EQ(LatexLines(text.substr(0, text.size() - rest.size())), expected) << text;
}

TEST_F(PluginWithEditor, AGraphicCarryingAnEquationBecomesThatEquation) {
  // The editor's own pictures, placed: an image, and an SVG with its glyphs
  // as text in embedded fonts and as outlines.
  const struct {
    const char* file;
    std::vector<std::string> options;
  } graphics[] = {{"linear.png", {}}, {"linear-fonts.svg", {"--embed-fonts"}}, {"linear-outlines.svg", {}}};
  // Frames are 40 wide and set 50 apart, from 400 to 440, 450 to 490 and 500 to 540, so they do
  // not overlap.
  double left = 400;
  for (const auto& graphic : graphics) {
    SCOPED_TRACE(graphic.file);
    const fs::path path = home / graphic.file;
    std::vector<std::string> render = {Tool("qxrender"), Example("01-linear.qxf"), path.string()};
    render.insert(render.end(), graphic.options.begin(), graphic.options.end());
    // The picture has to exist before it can be placed, so a failed rendering ends the test here.
    ASSERT_EQ(RunProgram(render), 0);
    const ItemRef picture = host.PlaceFileInFrame(doc, path.string(), {left, 10, left + 40, 40});
    left += 50;
    ASSERT_EQ(ConvertSelectedGraphicObjToEq(*context, picture), 1);
    ASSERT_TRUE(RequestsEnd());
    // The result is read from the last top-level item, since the conversion need not keep the
    // picture's own item.
    const ItemRef placed{doc, host.TopLevelItems(doc).back()};
    const std::string file = LinkPath(placed);
    EXPECT_NE(file, path.string());
    // The first equation file was written from the same example as the pictures, so the content
    // must agree exactly.
    EXPECT_EQ(EquationOf(ReadBytes(file)), EquationOf(ReadBytes(eq1)));
    // EquationOf gives an empty string on failure, and two failures would compare as equal; this
    // rules that out.
    EXPECT_NE(EquationOf(ReadBytes(file)), "");
  }
}

TEST_F(PluginWithEditor, AnEditorKilledDuringAnEditEndsTheRequest) {
  // No driver script is set for this test, so nothing closes the editor and the edit stays open
  // until the kill.
  host.SelectItems({freeEq});
  ASSERT_EQ(QXSuiteASB(*context).EditEquation(), 0);
  // The kill has to hit a request that is under way, so its slot must be taken first.
  ASSERT_TRUE(loop->RunUntil([&] { return context->link.FreeSlot() != 0; }, kExchangeSeconds));
  ASSERT_EQ(context->editor.LaunchedProcesses().size(), 1u);
  ::kill(context->editor.LaunchedProcesses()[0], SIGKILL);
  // No closing message can come from a killed process, so the plug-in has to notice the loss
  // itself for its tasks to end.
  ASSERT_TRUE(RequestsEnd());
  // Slot 0 is free again and the item is no longer marked as being edited, so a new edit of it
  // could start.
  EXPECT_EQ(context->link.FreeSlot(), 0);
  EXPECT_FALSE(context->threads.isEditing(freeEq));
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyEditorNotRunning)});
  EXPECT_EQ(LinkPath(FreeEquation()), eq1);
}

TEST_F(PluginWithEditor, DelimitedTextBecomesAnEquationThatFollowsItsDocument) {
  const PluginInterface plugin = InstallPluginInterface(*context);
  context->eqPref.textToEquation = 1;
  // The pair is an opening and a closing delimiter followed by a switch that turns it on.
  context->eqPref.pairs[kPairPlainTeX] = {"$", "$", 1};
  const pagehost::StoryId own = host.StoryOfFrame(host.AddTextFrame(doc, {0, 500, 300, 600}, U"so $x^2+1"));
  // The text has 9 characters, so the caret stands at its end. There is no closing "$": the
  // equation runs from the "$" at 3 up to the caret.
  host.SelectText({doc, own, 9, 9});
  ASSERT_TRUE(host.RunAction(kActionConvert));
  ASSERT_TRUE(RequestsEnd());
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
  // The delimiter and the five characters after it have become one anchored object, shown as
  // U+FFFC at position 3.
  EXPECT_EQ(host.StoryText(doc, own), U"so \uFFFC");
  const ItemRef placed = host.AnchoredItem(doc, own, 3);
  ASSERT_TRUE(placed.IsValid());
  const std::string file = LinkPath(placed);
  EXPECT_EQ(fs::path(file).parent_path(), fs::path(folder));
  const std::string equation = EquationOf(ReadBytes(file));
  EXPECT_NE(equation.find('x'), std::string::npos) << equation;
  // Taking the text out and putting the finished equation in are two separate undo steps, in this
  // order.
  EXPECT_EQ(host.UndoNames(doc), (std::vector<std::string>{kConvertTextStep, kReplaceEquationStep}));

  // Saved under a name: the equation's file follows into the document's folder.
  const fs::path saved = home / "layout.vpage";
  ASSERT_TRUE(host.SaveDocumentAs(doc, saved.string()));
  const std::string moved = LinkPath(host.AnchoredItem(doc, own, 3));
  // The folder takes the document's name with another extension: layout.vpage gives layout.eqdb
  // beside it.
  EXPECT_EQ(fs::path(moved).parent_path(), home / "layout.eqdb");
  EXPECT_EQ(ReadBytes(moved), ReadBytes(file));
  // Equations placed before the conversion move too, and keep their file names.
  EXPECT_EQ(LinkPath(FreeEquation()), (home / "layout.eqdb" / "free.eps").string());
  // The document on disk must already name the new place, not just the open document.
  EXPECT_NE(ReadBytes(saved).find(moved), std::string::npos);
}

TEST_F(PluginWithEditor, TextTheEditorCannotConvertIsPutBack) {
  const PluginInterface plugin = InstallPluginInterface(*context);
  // The text breaks off inside the closing tag of the fraction and lacks the end of the math
  // element, so it is not well-formed XML.
  const std::u32string broken = U"<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mfrac><mi>a</mi></mfrac";
  const std::u32string text = U"see " + broken + U" here\r";
  const pagehost::StoryId own = host.StoryOfFrame(host.AddTextFrame(doc, {0, 500, 300, 600}, text));
  // "see " takes up positions 0 to 3, so the broken part begins at 4.
  const auto start = std::int32_t{4};
  const auto end = start + static_cast<std::int32_t>(broken.size());
  host.SelectText({doc, own, start, end});
  ASSERT_EQ(host.StateOfAction(kActionConvert)->label, kKeyConvertSelToEq);
  ASSERT_TRUE(host.RunAction(kActionConvert));
  // The text gives way to an anchored object at once, before the editor has answered.
  EXPECT_EQ(host.StoryText(doc, own), U"see \uFFFC here\r");
  ASSERT_TRUE(RequestsEnd());
  // The failure brings back the exact characters, and the selection too, so the user can correct
  // the text and try again.
  EXPECT_EQ(host.StoryText(doc, own), text);
  EXPECT_EQ(host.TextSelection(), (pagehost::TextRange{doc, own, start, end}));
  // The restoring is a step of its own after the conversion; the conversion's step is not removed
  // from the list.
  EXPECT_EQ(host.UndoNames(doc), (std::vector<std::string>{kConvertTextStep, kRestoreTextStep}));
}

}  // namespace
}  // namespace vorne::qxplugin::e2e

int main(int argc, char** argv) {
  // The editors the tests start inherit it.
  const vorne::test::PrivateTestHome home;
  // The event loop the bus connection needs, made before any connection.
  vorne::link::LoopbackEventLoop events;
  ::testing::InitGoogleTest(&argc, argv);
  // Both local objects live until the tests have returned; the event loop is destroyed before the
  // home folder object, in reverse order of their making.
  return RUN_ALL_TESTS();
}
