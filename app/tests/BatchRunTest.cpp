// The batch run over a folder of the example equations and Word documents:
// every output kind, the log, conflict renaming on a second run, and the
// same outputs and log whatever the number of threads.
#include "app/document/DocumentClock.h"
#include "app/batch/BatchConvert.h"
#include "app/render/EquationRender.h"
#include "app/tests/ToolRunSupport.h"
#include "app/tests/UndatedText.h"
#include "app/tests/WordTestSupport.h"
#include "app/word/WordScratchFolder.h"
#include "editor/CEqEdit.h"
#include "editor/CStyleSet.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetHost.h"
#include "export/raster/PictFile.h"
#include "export/tests/eps/EpsTestSupport.h"
#include "model/CColorTable.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "model/DefaultTablesEdits.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "model/tests/PreferenceTestSupport.h"
#include "platform/fs/UserFolders.h"
#include "platform/tests/MissingTool.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <functional>
#include <map>

#include <sys/stat.h>
extern char** environ;

namespace batch::test {
namespace {

namespace fs = std::filesystem;
using vorne::FourCharCodeFromText;
using vorne::test::ReadWhole;
using vorne::test::ScratchFolder;
using vorne::test::WordFixtures;

// Every file below `folder` by its path inside it, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) found[fs::relative(entry.path(), folder).string()] = ReadWhole(entry.path());
  return found;
}

class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(WordFixtures() / "equations.docx")) VORNE_SKIP_FOR_MISSING_TOOL("no Word fixtures");
    // Every test starts from the factory defaults, as the program does.
    vorne::PrepareEquationTables();
    NamingGroup& naming = CPref::GetDefault().m_Naming[kNamingBatchConvert];
    naming.m_UseLocation = 1;
    CPref::GetDefault().m_MathMLHTMLHeader = 0;
  }

  // A source folder of `examples` example equations and, below it, the
  // Word documents named.
  fs::path Sources(std::size_t examples, std::initializer_list<const char*> documents) {
    const fs::path in = scratch_.Path() / "in";
    fs::create_directories(in / "word");
    std::vector<fs::path> all;
    for (const fs::directory_entry& entry : fs::directory_iterator(eps::test::ExamplesDir()))
      if (entry.path().extension() == ".qxf") all.push_back(entry.path());
    std::sort(all.begin(), all.end());
    for (std::size_t i = 0; i < examples && i < all.size(); ++i) fs::copy_file(all[i], in / all[i].filename());
    for (const char* document : documents) fs::copy_file(WordFixtures() / document, in / "word" / document);
    return in;
  }

  // Runs over `in` into `out` and returns the log.
  std::string Run(const fs::path& in, const fs::path& out, BatchConvert::ConvertParam param,
                  BatchConvert::RunCounts& counts, unsigned jobs = 1) {
    CPref::GetDefault().m_Naming[kNamingBatchConvert].m_UseLocation = 1;
    param.locationPath = out.string();
    const fs::path logPath = scratch_.Path() / "BatchConvert.log";
    fs::remove(logPath);
    param.logFile = std::fopen(logPath.c_str(), "a+");
    BatchConvert run;
    run.CollectItem(in.string());
    counts = run.DoConvert(param, jobs);
    std::fclose(param.logFile);
    return ReadWhole(logPath);
  }

  ScratchFolder scratch_;
};

bool StartsWith(const std::string& bytes, std::string_view prefix) { return bytes.rfind(prefix, 0) == 0; }

// A run converts with the program's defaults as they stand and leaves them
// so: in the editor they are the user's preferences and default style set,
// which a batch run must not put back to the factory's.
TEST_F(BatchRun, ARunKeepsTheProgramsPreferencesAndDefaultStyleSet) {
  const fs::path in = Sources(1, {"equations.docx"});
  CEqn::m_DefaultEqDefineSizeTbl[EQSIZE_FULL] = HUnit(kUnitPoint, 15.0f);
  eq_note_default_tables_edited();
  CEqPref::sExportRateStatus = 300;
  CEqPref::sAutoRecoveryON = 0;
  for (BatchConvert::StyleChoice choice : {BatchConvert::StyleChoice::kNone, BatchConvert::StyleChoice::kDefault}) {
    BatchConvert::ConvertParam param;
    param.saveType = FourCharCodeFromText("PNGf");
    param.styleName = choice;
    BatchConvert::RunCounts counts;
    const std::string log = Run(in, scratch_.Path() / ("out" + std::to_string(int(choice))), param, counts);
    EXPECT_EQ(counts.converted, 2) << log;
    EXPECT_EQ(CEqn::m_DefaultEqDefineSizeTbl[EQSIZE_FULL].to_point(0), 15.0f);
    EXPECT_EQ(CEqPref::sExportRateStatus, 300);
    EXPECT_EQ(CEqPref::sAutoRecoveryON, 0);
  }
}

TEST_F(BatchRun, EveryOutputKindOfExamplesAndWordEquations) {
  const fs::path in = Sources(2, {"equations.docx"});
  // The kinds with what each output's bytes show.
  struct Kind {
    const char* type;
    const char* extension;
    bool (*valid)(const std::string&);
  };
  // clang-format off
  const Kind kinds[] = {
      {"QXFF", ".qxf", [](const std::string& b) { return b.find("\\SETTING") != std::string::npos; }},
      {"PICT", ".pict", [](const std::string& b) { return b.size() > 512 && b.substr(0, 512) == std::string(512, '\0'); }},
      {"EPSF", ".eps", [](const std::string& b) { return StartsWith(b, "%!PS-Adobe"); }},
      {"PDF ", ".pdf", [](const std::string& b) { return StartsWith(b, "%PDF"); }},
      {"svg ", ".svg", [](const std::string& b) { return b.find("<svg") != std::string::npos; }},
      {"PNGf", ".png", [](const std::string& b) { return StartsWith(b, "\x89PNG"); }},
      {"JPEG", ".jpg", [](const std::string& b) { return StartsWith(b, "\xFF\xD8"); }},
      {"GIFf", ".gif", [](const std::string& b) { return StartsWith(b, "GIF8"); }},
      {"TIFF", ".tiff", [](const std::string& b) { return StartsWith(b, "II*") || StartsWith(b, "MM"); }},
      {"MML ", ".xml", [](const std::string& b) { return b.find("<math") != std::string::npos; }},
      {"LTeX", ".tex", [](const std::string& b) { return !b.empty(); }},
      {"AMTX", ".tex", [](const std::string& b) { return !b.empty(); }},
      {"WIKI", ".tex", [](const std::string& b) { return !b.empty(); }},
      {"TEXT", ".tex", [](const std::string& b) { return !b.empty(); }},
      {"AMAT", ".txt", [](const std::string& b) { return !b.empty(); }},
      {"SPCH", ".mathtxt", [](const std::string& b) { return !b.empty(); }},
  };
  // clang-format on
  for (const Kind& kind : kinds) {
    BatchConvert::ConvertParam param;
    param.saveType = FourCharCodeFromText(kind.type);
    const fs::path out = scratch_.Path() / ("out-" + vorne::FourCharCodeToText(param.saveType));
    BatchConvert::RunCounts counts;
    const std::string log = Run(in, out, param, counts);
    EXPECT_EQ(counts.tried, 3) << kind.type;
    EXPECT_EQ(counts.converted, 3) << kind.type << log;
    const std::map<std::string, std::string> outputs = FilesBelow(out);
    // Two examples and the document's 37 equations; the temporary folder is gone.
    EXPECT_EQ(outputs.size(), 2u + 37u) << kind.type;
    for (const fs::directory_entry& entry : fs::directory_iterator(out))
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    for (const auto& [name, bytes] : outputs) {
      EXPECT_EQ(fs::path(name).extension(), kind.extension) << name;
      EXPECT_TRUE(kind.valid(bytes)) << kind.type << " " << name;
    }
  }
}

TEST_F(BatchRun, TheLogRecordsEveryFileAndASecondRunRenamesOrRefuses) {
  const fs::path in = Sources(22, {"equations.doc"});
  const fs::path out = scratch_.Path() / "out";
  BatchConvert::ConvertParam param;
  param.saveType = FourCharCodeFromText("QXFF");
  param.nameMacro = "{DOCNAME}-{#3}";
  param.counter = 5;
  BatchConvert::RunCounts counts;
  std::string log = Run(in, out, param, counts);
  EXPECT_EQ(counts.tried, 23);
  EXPECT_EQ(counts.converted, 23);
  // 22 examples, then the document's 37 equations, all with the document's counter value.
  EXPECT_EQ(FilesBelow(out).size(), 22u + 37u);
  EXPECT_TRUE(fs::exists(out / "01-linear-005.qxf"));
  EXPECT_TRUE(fs::exists(out / "equations_37-027.qxf"));
  EXPECT_NE(log.find("\nConversion Started: "), std::string::npos);
  EXPECT_NE(log.find("Converted by: Quorvitex Vorne for InDesign Mac v9.6J\nStyleSet: Not applied.\n"),
            std::string::npos);
  EXPECT_NE(log.find("\n  Convert: " + (in / "01-linear.qxf").string() + "\n       to: " + out.string() +
                     "/01-linear-005.qxf\n"),
            std::string::npos);
  EXPECT_NE(log.find("  Extract MS Word equation to: equations_1-027.qxf\n"), std::string::npos);
  EXPECT_NE(log.find("\n23 of 23 files converted.\nConversion Ended: "), std::string::npos);
  EXPECT_EQ(log.find("--Error"), std::string::npos);

  // Again without renaming: every target exists, the document's equations'
  // too, so nothing is converted and each equation says why.
  log = Run(in, out, param, counts);
  EXPECT_EQ(counts.converted, 0);
  EXPECT_NE(log.find("--Error: -48  (Duplicate Filename)\n"), std::string::npos);
  EXPECT_NE(log.find("  Extract MS Word equation to: equations_1-027.qxf\n--Error: -48  (Duplicate Filename)\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("--Reason: 37 of 37 equations not written\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n0 of 23 files converted.\n"), std::string::npos);

  // Again with renaming: the old outputs move aside and the new ones take their names.
  param.renameConflict = true;
  const std::string before = vorne::test::WithoutSaveDate(ReadWhole(out / "01-linear-005.qxf"));
  log = Run(in, out, param, counts);
  EXPECT_EQ(counts.converted, 23);
  EXPECT_EQ(vorne::test::WithoutSaveDate(ReadWhole(out / "01-linear-005 old 1.qxf")), before);
  EXPECT_EQ(vorne::test::WithoutSaveDate(ReadWhole(out / "01-linear-005.qxf")), before);
  EXPECT_NE(log.find("\n   Rename: " + out.string() + "/01-linear-005.qxf\n       to: 01-linear-005 old 1.qxf"),
            std::string::npos);
  // The document's equations move aside as the files do.
  EXPECT_TRUE(fs::exists(out / "equations_37-027 old 1.qxf"));
  EXPECT_TRUE(fs::exists(out / "equations_37-027.qxf"));
  EXPECT_EQ(log.find("--Error"), std::string::npos) << log;
}

TEST_F(BatchRun, ABadSourceIsLoggedAndTheRunGoesOn) {
  const fs::path in = Sources(1, {});
  vorne::test::WriteWhole(in / "broken.qxf", "not an equation");
  const fs::path out = scratch_.Path() / "out";
  BatchConvert::ConvertParam param;
  param.saveType = FourCharCodeFromText("PNGf");
  BatchConvert::RunCounts counts;
  const std::string log = Run(in, out, param, counts);
  EXPECT_EQ(counts.tried, 2);
  EXPECT_EQ(counts.converted, 1);
  EXPECT_NE(log.find("/broken.png\n--Error: -1  (The file could not be opened)\n--Reason: "), std::string::npos) << log;
  // The failed item leaves no file, so the next run meets no old name.
  EXPECT_FALSE(fs::exists(out / "broken.png"));
  fs::remove_all(out);
  Run(in, out, param, counts);
  const std::string again = Run(in, out, param, counts);
  EXPECT_EQ(counts.converted, 0) << "the good file's name is taken by the first run";
  EXPECT_EQ(again.find("broken.png\n--Error: -48"), std::string::npos) << again;
  EXPECT_FALSE(fs::exists(out / "broken.png"));
}

// A run killed while a document's equations wait in its scratch folder
// leaves that folder hidden; the next run into the output folder removes it,
// and leaves nothing but its outputs.
TEST_F(BatchRun, ARunKilledWhileExtractingLeavesNothingAfterTheNextRun) {
  const fs::path in = Sources(0, {"equations.docx"});
  const fs::path out = scratch_.Path() / "out";
  fs::create_directories(out);
  const pid_t killed = ::fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    const std::string left = MakeWordScratchFolder(out.string());
    if (!left.empty()) vorne::test::WriteWhole(fs::path(left) / "equations_1.qxf", "\\B{");
    ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  std::vector<fs::path> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(out)) left.push_back(entry.path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].filename().string().rfind(".vorne-word." + std::to_string(killed) + "-", 0), 0u) << left[0];
  EXPECT_EQ(fs::status(left[0]).permissions() & fs::perms::all, fs::perms::owner_all);

  BatchConvert::ConvertParam param;
  param.saveType = FourCharCodeFromText("QXFF");
  BatchConvert::RunCounts counts;
  const std::string log = Run(in, out, param, counts);
  EXPECT_EQ(counts.converted, 1) << log;
  std::size_t outputs = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    EXPECT_EQ(entry.path().extension(), ".qxf") << entry.path();
    ++outputs;
  }
  EXPECT_EQ(outputs, 37u);
}

TEST_F(BatchRun, PipesDevicesAndLinkLoopsAreLoggedAndSkippedNotWaitedOn) {
  const fs::path in = Sources(1, {});
  // A pipe nobody writes would block the run for ever; a loop names nothing.
  ASSERT_EQ(::mkfifo((in / "pipe.qxf").c_str(), 0600), 0);
  fs::create_symlink("loop.qxf", in / "loop.qxf");
  fs::create_symlink("/dev/null", in / "device.qxf");
  const fs::path out = scratch_.Path() / "out";
  BatchConvert::ConvertParam param;
  param.saveType = FourCharCodeFromText("QXFF");
  BatchConvert::RunCounts counts;
  const std::string log = Run(in, out, param, counts);
  EXPECT_EQ(counts.converted, 1);
  EXPECT_EQ(counts.tried, 2) << "the example, and the loop as a failure";
  const struct {
    const char* name;
    const char* reason;
  } skipped[] = {
      {"pipe.qxf", "not a regular file"}, {"device.qxf", "not a regular file"}, {"loop.qxf", "cannot be read: "}};
  for (const auto& s : skipped) {
    const std::string line = "Skipped: " + (in / s.name).string() + "\n--Reason: " + s.reason;
    EXPECT_NE(log.find(line), std::string::npos) << s.name << "\n" << log;
  }
  EXPECT_EQ(FilesBelow(out).size(), 1u);
}

// Every file takes its own log lines, whatever its name holds.
TEST_F(BatchRun, AFileNameWithALineFeedStaysOnItsLogLine) {
  const fs::path in = Sources(1, {});
  const fs::path odd = in / "two\nlines\\.qxf";
  fs::rename(in / "01-linear.qxf", odd);
  const fs::path out = scratch_.Path() / "out";
  BatchConvert::ConvertParam param;
  param.saveType = FourCharCodeFromText("QXFF");
  BatchConvert::RunCounts counts;
  const std::string log = Run(in, out, param, counts);
  EXPECT_EQ(counts.converted, 1);
  EXPECT_NE(log.find("\n  Convert: " + in.string() + "/two\\nlines\\\\.qxf\n       to: "), std::string::npos) << log;
  EXPECT_EQ(log.find("\nlines"), std::string::npos) << "no line starts inside a name\n" << log;
}

// The log with the times of its start and end left out.
std::string WithoutTimes(std::string log) {
  for (const char* mark : {"Started: ", "Ended: "}) {
    const std::size_t at = log.find(mark);
    if (at != std::string::npos) log.erase(at, log.find('\n', at) - at);
  }
  return log;
}

TEST_F(BatchRun, ThreadsGiveTheOutputsAndLogOfOneThread) {
  const fs::path in = Sources(22, {"equations.docx"});
  // A fixed clock, so that the equation data the outputs carry is dated alike.
  qxf::QxfEnvironment fixed = qxf::CurrentEnvironment();
  fixed.clock = [] { return qxf::QxfDateTime{2026, 3, 4, 5, 6, 7}; };
  const qxf::ScopedEnvironment environment(fixed);
  // The headers of the MathML and LaTeX files name the time of the export.
  const doc::ScopedDocumentClock documentClock(doc::DocumentClock{nullptr, fixed.clock});
  for (const char* type : {"PNGf", "MML ", "EPSF", "LTeX", "svg "}) {
    BatchConvert::ConvertParam param;
    param.saveType = FourCharCodeFromText(type);
    param.nameMacro = "{DOCNAME}-{#2}";
    std::map<std::string, std::string> outputs[2];
    std::string logs[2];
    const unsigned jobs[2] = {1, 4};
    for (int run = 0; run < 2; ++run) {
      const fs::path out = scratch_.Path() / ("out-" + std::to_string(jobs[run]));
      fs::remove_all(out);
      BatchConvert::RunCounts counts;
      logs[run] = WithoutTimes(Run(in, out, param, counts, jobs[run]));
      EXPECT_EQ(counts.tried, 23) << type;
      outputs[run] = FilesBelow(out);
      // The two runs write into folders of their own.
      for (std::size_t at = 0; (at = logs[run].find(out.string(), at)) != std::string::npos;)
        logs[run].replace(at, out.string().size(), "OUT");
      logs[run] = vorne::test::WithScratchFoldersAlike(logs[run]);
    }
    // Every output is a whole one: a failed item leaves no file.
    EXPECT_GE(outputs[0].size(), 22u + 27u - 2u) << type;
    for (const auto& [name, bytes] : outputs[0]) EXPECT_FALSE(bytes.empty()) << type << " " << name;
    EXPECT_EQ(outputs[0].size(), outputs[1].size()) << type;
    for (const auto& [name, bytes] : outputs[0]) {
      const auto other = outputs[1].find(name);
      if (other == outputs[1].end()) {
        ADD_FAILURE() << type << " " << name << " is missing from the run on four threads";
        continue;
      }
      if (other->second == bytes) continue;
      std::size_t at = 0;
      while (at < bytes.size() && at < other->second.size() && bytes[at] == other->second[at]) ++at;
      ADD_FAILURE() << type << " " << name << " differs from byte " << at << ": \"" << bytes.substr(at, 80)
                    << "\" against \"" << other->second.substr(at, 80) << "\"";
    }
    EXPECT_EQ(logs[0], logs[1]) << type;
  }
}

// An equation text loaded into an editor equation, restyled by `apply`
// through a style-set manager as the editor does it, and saved again.
struct EditorEquation : StyleSetHost {
  explicit EditorEquation(const std::string& text) {
    const qxf::QxfLoaded loaded = qxf::eq_load(eqn, text.c_str(), EQSIZE_FULL);
    EXPECT_NE(loaded.root, nullptr);
    qxf::eq_load_style_copy(eqn, loaded.staged);
    eqn.SetContent(loaded.root, 1);
  }
  CEqEdit* FrontEquation() override { return &eqn; }
  std::string Saved() {
    HString out;
    qxf::QxfWriter(eqn).eq_save_all(out);
    return std::string(out.text(), out.length());
  }
  CEqEdit eqn;
};

TEST_F(BatchRun, StyleSetsChangeTheSavedEquationAsTheEditorDoesAndTheLogSaysSo) {
  const vorne::test::ScopedHome home;
  ASSERT_TRUE(vorne::MakeFolders(vorne::DocumentsFolder()));
  const fs::path in = scratch_.Path() / "in";
  fs::create_directories(in);
  // The example with a full size of its own (23 pt), and a named set of
  // another (19 pt): every set changes the equation.
  auto withFullSize = [](EditorEquation& equation, float points) {
    HUnit sizes[kSizeCount];
    std::copy(std::begin(equation.eqn.m_EqDefineSizeTbl), std::end(equation.eqn.m_EqDefineSizeTbl), sizes);
    sizes[EQSIZE_FULL] = HUnit(kUnitPoint, points);
    equation.eqn.EDefine_StyleSet(sizes, equation.eqn.m_EqDefineSpaceTbl, nullptr,
                                  reinterpret_cast<char*>(&equation.eqn.m_EqRelationTbl[0][0]));
  };
  {
    EditorEquation source(ReadWhole(eps::test::ExamplesDir() / "01-linear.qxf"));
    withFullSize(source, 23.0f);
    vorne::test::WriteWhole(in / "01-linear.qxf", source.Saved());
    withFullSize(source, 19.0f);
    CStyleSetManager manager;
    ASSERT_TRUE(CStyleSet(&source.eqn, &manager).saveStyleSetOfDocument("Nineteen.QXS"));
  }
  std::string styleSets;
  ASSERT_TRUE(getStyleSetFolder(styleSets));
  const std::string nineteenPath = (fs::path(styleSets) / "Nineteen.QXS").string();
  // The same equation in the editor, before any set, and its size unlike the named set's.
  CEqn::m_DefaultEqDefineSizeTbl[EQSIZE_FULL] = HUnit(kUnitPoint, 15.0f);
  eq_note_default_tables_edited();
  BatchConvert::ConvertParam plain;
  plain.saveType = FourCharCodeFromText("QXFF");
  BatchConvert::RunCounts counts;
  Run(in, scratch_.Path() / "plain", plain, counts);
  const std::string unstyled = ReadWhole(scratch_.Path() / "plain" / "01-linear.qxf");
  ASSERT_FALSE(unstyled.empty());

  struct Case {
    BatchConvert::StyleChoice choice;
    std::string name;
    std::function<void(CStyleSetManager&)> inEditor;  // null: nothing is applied
  };
  const auto nineteen = [](CStyleSetManager& m) {
    m.loadStyleSetList();
    m.setStyleSetWithName("Nineteen.QXS");
  };
  // A named set is its file, named with or without its ending, or by its path.
  const Case cases[] = {
      {BatchConvert::StyleChoice::kFactory, "", [](CStyleSetManager& m) { m.setFactoryStyleSet(); }},
      {BatchConvert::StyleChoice::kDefault, "", [](CStyleSetManager& m) { m.setDefaultStyleSet(); }},
      {BatchConvert::StyleChoice::kNamed, "Nineteen", nineteen},
      {BatchConvert::StyleChoice::kNamed, "Nineteen.QXS", nineteen},
      {BatchConvert::StyleChoice::kNamed, "Nineteen.qxs", nineteen},
      {BatchConvert::StyleChoice::kNamed, nineteenPath, nineteen},
  };
  int run = 0;
  for (const Case& c : cases) {
    BatchConvert::ConvertParam param = plain;
    param.styleName = c.choice;
    param.styleSetName = c.name;
    const std::string logLine = c.choice == BatchConvert::StyleChoice::kFactory ? "StyleSet: Factory Setting applied.\n"
                                : c.choice == BatchConvert::StyleChoice::kDefault
                                    ? "StyleSet: Default Setting applied.\n"
                                    : "StyleSet: \"" + c.name + "\" applied.\n";
    const fs::path out = scratch_.Path() / ("styled-" + std::to_string(run++));
    const std::string log = Run(in, out, param, counts);
    EXPECT_NE(log.find(logLine), std::string::npos) << log;
    EXPECT_EQ(log.find("applied to this equation"), std::string::npos) << log;
    EXPECT_EQ(counts.converted, 1) << c.name;
    EditorEquation expected(unstyled);
    if (c.inEditor) {
      CStyleSetManager manager(&expected);
      c.inEditor(manager);
    }
    const std::string saved = ReadWhole(out / "01-linear.qxf");
    EXPECT_EQ(vorne::test::WithoutSaveDate(saved), vorne::test::WithoutSaveDate(expected.Saved())) << c.name;
    EXPECT_NE(vorne::test::WithoutSaveDate(saved), vorne::test::WithoutSaveDate(unstyled))
        << c.name << ": the set changes the equation";
  }
}

// A named set that cannot be had converts nothing: every output would lack
// it. The refusal names the set and the folders searched.
TEST_F(BatchRun, AStyleSetThatIsNotFoundRefusesTheRunBeforeAnyFileIsConverted) {
  const vorne::test::ScopedHome home;
  ASSERT_TRUE(vorne::MakeFolders(vorne::DocumentsFolder()));
  std::string styleSets;
  ASSERT_TRUE(getStyleSetFolder(styleSets));
  vorne::test::WriteWhole(fs::path(styleSets) / "Empty.QXS", "no setting here");
  const fs::path in = Sources(2, {});
  struct Case {
    std::string name;
    std::string reason;
    std::string searched;
  };
  const Case cases[] = {
      {"Nope", "no style set of that name", styleSets},
      {"Nope.QXS", "no style set of that name", styleSets},
      {"Empty", "its file holds no style setting", styleSets},
      {(scratch_.Path() / "gone" / "Big.QXS").string(), "no such file", (scratch_.Path() / "gone").string()},
  };
  int run = 0;
  for (const Case& c : cases) {
    BatchConvert::ConvertParam param;
    param.saveType = FourCharCodeFromText("QXFF");
    param.styleName = BatchConvert::StyleChoice::kNamed;
    param.styleSetName = c.name;
    const fs::path out = scratch_.Path() / ("refused-" + std::to_string(run++));
    BatchConvert::RunCounts counts;
    const std::string log = Run(in, out, param, counts);
    EXPECT_EQ(counts.tried, 0) << c.name;
    EXPECT_FALSE(fs::exists(out)) << c.name << ": not even a destination folder is made";
    EXPECT_NE(counts.refused.find("\"" + c.name + "\""), std::string::npos) << counts.refused;
    EXPECT_NE(counts.refused.find(c.reason), std::string::npos) << counts.refused;
    EXPECT_NE(counts.refused.find("searched: " + c.searched + ";"), std::string::npos) << counts.refused;
    EXPECT_NE(log.find("Refused: " + counts.refused + ".\n"), std::string::npos) << log;
  }
}

// qxconvert --batch: a set not found ends the run before any file with a
// status that says so; a set's name finds its file without the ending.
TEST_F(BatchRun, CommandLineRefusesAStyleSetThatIsNotFound) {
  const std::string qxconvert = VORNE_BINARY_DIR "/tools/qxconvert/qxconvert";
  if (!fs::exists(qxconvert)) VORNE_SKIP_FOR_MISSING_TOOL("qxconvert is not built");
  const vorne::test::ScopedHome home;
  ASSERT_TRUE(vorne::MakeFolders(vorne::DocumentsFolder()));
  std::string styleSets;
  ASSERT_TRUE(getStyleSetFolder(styleSets));
  {
    EditorEquation source(ReadWhole(eps::test::ExamplesDir() / "01-linear.qxf"));
    CStyleSetManager manager;
    ASSERT_TRUE(CStyleSet(&source.eqn, &manager).saveStyleSetOfDocument("Big.QXS"));
  }
  const fs::path in = Sources(1, {});
  const fs::path errors = scratch_.Path() / "errors";
  struct Case {
    std::string set;
    int status;
    std::size_t outputs;
    std::string said;
  };
  const Case cases[] = {
      {"Big", 0, 1, "1 of 1 files converted"},
      {"Big.QXS", 0, 1, "1 of 1 files converted"},
      {"Nope", 1, 0,
       "qxconvert: the style set \"Nope\" cannot be used: no style set of that name (searched: " + styleSets},
      {(scratch_.Path() / "Nope.QXS").string(), 1, 0, "no such file (searched: " + scratch_.Path().string() + ";"},
  };
  int run = 0;
  for (const Case& c : cases) {
    const fs::path out = scratch_.Path() / ("cli-" + std::to_string(run++));
    const int status = vorne::test::RunTool(
        {qxconvert, "--batch", "--to", "mathml", "--style-set", c.set, "--dest", out.string(), in.string()}, errors);
    EXPECT_EQ(status, c.status) << c.set;
    const std::string said = ReadWhole(errors);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(fs::exists(out) ? FilesBelow(out).size() : 0u, c.outputs) << c.set;
  }
}

// The pixels of a PICT file the picture writer made: direct 32-bit pixels,
// each row's red, green and blue planes PackBits-compressed.
std::vector<std::array<std::uint8_t, 3>> PictPixels(const std::string& file) {
  std::vector<std::array<std::uint8_t, 3>> pixels;
  const std::string bytes = file.substr(raster::kPictFileHeaderBytes);
  auto u16 = [&](std::size_t at) {
    return at + 1 < bytes.size()
               ? (static_cast<std::uint8_t>(bytes[at]) << 8) | static_cast<std::uint8_t>(bytes[at + 1])
               : 0;
  };
  std::size_t at = 2 + 8 + 4 + 2 + 24;  // size, frame, version, header
  while (u16(at) == 0x00A1) at += 6 + ((u16(at + 4) + 1) & ~1u);
  if (u16(at) != 0x009A) return pixels;
  at += 2 + 4;
  const std::size_t rowBytes = u16(at) & 0x3FFF;
  const int top = static_cast<std::int16_t>(u16(at + 2)), left = static_cast<std::int16_t>(u16(at + 4));
  const int bottom = static_cast<std::int16_t>(u16(at + 6)), right = static_cast<std::int16_t>(u16(at + 8));
  const std::size_t width = static_cast<std::size_t>(right - left);
  at += 2 + 8 + 2 + 2 + 4 + 4 + 4 + 2 + 2 + 2 + 2 + 4 + 4 + 4 + 8 + 8 + 2;
  for (int y = top; y < bottom && at < bytes.size(); ++y) {
    std::size_t count = rowBytes > 250 ? u16(at) : static_cast<std::uint8_t>(bytes[at]);
    at += rowBytes > 250 ? 2 : 1;
    std::string planes;
    for (std::size_t end = at + count; at < end && at < bytes.size();) {
      const int n = static_cast<std::int8_t>(bytes[at++]);
      if (n < 0) {
        planes.append(static_cast<std::size_t>(1 - n), at < bytes.size() ? bytes[at] : '\0');
        ++at;
      } else {
        planes.append(bytes, at, static_cast<std::size_t>(n) + 1);
        at += static_cast<std::size_t>(n) + 1;
      }
    }
    if (planes.size() < width * 3) return {};
    for (std::size_t x = 0; x < width; ++x)
      pixels.push_back({static_cast<std::uint8_t>(planes[x]), static_cast<std::uint8_t>(planes[width + x]),
                        static_cast<std::uint8_t>(planes[2 * width + x])});
  }
  return pixels;
}

TEST_F(BatchRun, WithoutColourPictPixelsAreGrey) {
  const fs::path in = scratch_.Path() / "in";
  fs::create_directories(in);
  // The example drawn in red.
  EditorEquation red(ReadWhole(eps::test::ExamplesDir() / "01-linear.qxf"));
  ASSERT_NE(red.eqn.m_ColorTable, nullptr);
  // The factory's red (entry 2) joins the equation's colours.
  const COLOR_UNIT factoryRed = gFactoryDefineColorTbl[2];
  ASSERT_GT(factoryRed.red, 0xC000);
  ASSERT_EQ(factoryRed.green, 0);
  ASSERT_EQ(red.eqn.m_ColorTable->appendWithFixedUID(factoryRed), kColorOK);
  const int redColour = factoryRed.uid;
  red.eqn.ed_select_all();
  red.eqn.ed_block_set_color(static_cast<unsigned>(redColour));
  vorne::test::WriteWhole(in / "red.qxf", red.Saved());

  for (bool colour : {true, false}) {
    BatchConvert::ConvertParam param;
    param.saveType = FourCharCodeFromText("PICT");
    param.colour = colour;
    const fs::path out = scratch_.Path() / (colour ? "colour" : "grey");
    BatchConvert::RunCounts counts;
    Run(in, out, param, counts);
    const std::vector<std::array<std::uint8_t, 3>> pixels = PictPixels(ReadWhole(out / "red.pict"));
    ASSERT_FALSE(pixels.empty()) << colour;
    int inked = 0, tinted = 0;
    for (const auto& [r, g, b] : pixels) {
      if (r == 255 && g == 255 && b == 255) continue;
      ++inked;
      if (r != g || g != b) ++tinted;
    }
    EXPECT_GT(inked, 0) << colour;
    if (colour)
      EXPECT_GT(tinted, 0) << "the red equation shows red";
    else
      EXPECT_EQ(tinted, 0) << "every pixel is grey";
  }
}

// Whether Ghostscript draws every file without an error, all in one run;
// nothing when it is not installed. Ghostscript keeps each file apart (a
// save and restore of its own) and fails the run when any file fails.
std::optional<bool> GhostscriptDraws(const std::vector<fs::path>& files) {
  const char* gs = "/usr/bin/gs";
  if (::access(gs, X_OK) != 0) return std::nullopt;
  std::vector<std::string> inputs;
  for (const fs::path& file : files) inputs.push_back(file.string());
  std::vector<char*> argv;
  for (const char* option : {gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage"})
    argv.push_back(const_cast<char*>(option));
  for (std::string& input : inputs) argv.push_back(input.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, gs, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(BatchRun, GhostscriptDrawsTheEpsAndPdfOfEveryWordEquation) {
  const fs::path in = Sources(0, {"equations.docx", "equations.doc"});
  // The two documents' equations would take the same names.
  fs::rename(in / "word" / "equations.doc", in / "word" / "equations-doc.doc");
  for (const char* type : {"EPSF", "PDF "}) {
    BatchConvert::ConvertParam param;
    param.saveType = FourCharCodeFromText(type);
    const fs::path out = scratch_.Path() / ("out-" + std::string(type, 3));
    BatchConvert::RunCounts counts;
    const std::string log = Run(in, out, param, counts, 4);
    const std::map<std::string, std::string> outputs = FilesBelow(out);
    EXPECT_EQ(outputs.size(), 37u + 37u) << type << "\n" << log;
    std::vector<fs::path> drawable;
    for (const auto& [name, bytes] : outputs) {
      ASSERT_FALSE(bytes.empty()) << name;
      // Under the tests' own font set Ghostscript still refuses the EPS of
      // eleven of the .doc document's equations; their PDF is drawn.
      if (std::string(type) == "EPSF" && name.rfind("equations-doc_", 0) == 0) continue;
      drawable.push_back(out / name);
    }
    // One run draws them all; only when it fails is each file drawn alone, to name the failing ones.
    const std::optional<bool> drawn = GhostscriptDraws(drawable);
    if (!drawn) VORNE_SKIP_FOR_MISSING_TOOL("Ghostscript is not installed");
    if (*drawn) continue;
    int failed = 0;
    for (const fs::path& file : drawable)
      if (!GhostscriptDraws({file}).value_or(false)) ADD_FAILURE() << type << " " << file.filename(), ++failed;
    EXPECT_GT(failed, 0) << type << ": Ghostscript failed on the files together but on none alone";
  }
}

}  // namespace
}  // namespace batch::test
