// Where a batch run writes: file names from the name pattern, destination
// folders from the location pattern, and moving an existing target aside.
#include "app/batch/BatchConvert.h"
#include "app/batch/BatchTarget.h"
#include "app/tests/WordTestSupport.h"
#include "model/CPref.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

namespace batch::test {
namespace {

namespace fs = std::filesystem;
using vorne::FourCharCodeFromText;
using vorne::test::ReadWhole;
using vorne::test::ScratchFolder;
using vorne::test::WriteWhole;

// 2026-03-04 05:06:07, local time.
std::tm FixedTime() {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 5;
  when.tm_min = 6;
  when.tm_sec = 7;
  return when;
}

TEST(BatchNames, FileNamesFollowThePattern) {
  CPref::GetDefault().m_MathMLHTMLHeader = 1;
  struct Case {
    const char* source;
    std::optional<std::string> pattern;
    long counter;
    const char* type;  // empty: the source's own kind
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {"/a/Sum.qxf", "{DOCNAME}-Converted-{#3}", 7, "EPSF", "Sum-Converted-007.eps"},
      {"/a/Sum.qxf", "{DOCNAME}-Converted-{#3}", 8, "EPSF", "Sum-Converted-008.eps"},
      {"/a/x.qxf", "n{#}", 42, "PNGf", "n42.png"},
      {"/a/x.qxf", "{#12}-{#2}", 5, "PNGf", "{#12}-{#2}.png"},  // a malformed counter ends the counter macros
      {"/a/x.qxf", "{#2}{#2}", 3, "QXFF", "0303.qxf"},
      {"/a/x.qxf", "{Y}{M2}{D2}-{H2}{m2}{S2}-{Y2}{M}{D}{H}{m}{S}", 1, "QXFF", "20260304-050607-2634567.qxf"},
      {"/a/a.tex", std::nullopt, 1, "MML ", "a.html"},
      {"/a/a.tex", std::nullopt, 1, "", "a.tex"},
      {"/a/noext", std::nullopt, 1, "", "noext"},
      {"/a/x.qxf", "{UNKNOWN}-{DOCNAME", 1, "TIFF", "{UNKNOWN}-{DOCNAME.tiff"},
      // A source's name is never read for macros again.
      {"/a/{#3}.qxf", "{DOCNAME}", 9, "AMAT", "{#3}.txt"},
      {"/a/....qxf", "{DOCNAME}", 1, "QXFF", "___.qxf"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const vorne::FourCharCode type = c.type[0] ? FourCharCodeFromText(c.type) : 0;
    EXPECT_EQ(BatchConvert::GetDestFileName(c.source, c.pattern, c.counter, type, FixedTime()), c.expected)
        << c.source << " " << c.pattern.value_or("(default)");
  }
  CPref::GetDefault().m_MathMLHTMLHeader = 0;
  EXPECT_EQ(BatchConvert::FileTypeToExtName(FourCharCodeFromText("MML ")), ".xml");
  EXPECT_EQ(BatchConvert::FileTypeToExtName(FourCharCodeFromText("DOCX")), "");
}

// The home folder of the location macros, for the length of one test.
class TestHome {
 public:
  explicit TestHome(const fs::path& home) { ::setenv("QX_HOME", home.c_str(), 1); }
  ~TestHome() { ::unsetenv("QX_HOME"); }
};

TEST(BatchNames, DestinationFoldersAreMadeWithTheirParents) {
  ScratchFolder scratch;
  const TestHome home(scratch.Path());
  const std::string source = (scratch.Path() / "docs" / "Sum.qxf").string();
  const std::string home_ = scratch.Path().string();
  struct Case {
    const char* pattern;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"{DOCUMENTS}/Out/{Y}{M2}", home_ + "/Documents/Out/202603"},
      {"{DOCDIR}/{DOCNAME}", home_ + "/docs/Sum"},
      {"{DOCPARENTDIR}/up", home_ + "/up"},
      // Only the first location macro is replaced.
      {"{DESKTOP}/{USERHOME}", home_ + "/Desktop/{USERHOME}"},
      {"{USERHOME}/{D}", home_ + "/4"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::optional<std::string> folder = BatchConvert::GetDestFolder(source, c.pattern, FixedTime());
    ASSERT_TRUE(folder) << c.pattern;
    EXPECT_EQ(*folder, c.expected) << c.pattern;
    EXPECT_TRUE(fs::is_directory(*folder)) << c.pattern;
  }
  // A source whose name is made of dots does not lead out of the folder.
  const std::optional<std::string> dots =
      BatchConvert::GetDestFolder(home_ + "/docs/....qxf", home_ + "/x/{DOCNAME}", FixedTime());
  ASSERT_TRUE(dots);
  EXPECT_EQ(*dots, home_ + "/x/___");
  // A folder that cannot be made.
  WriteWhole(scratch.Path() / "file", "x");
  EXPECT_FALSE(BatchConvert::GetDestFolder(source, home_ + "/file/sub", FixedTime()));
}

TEST(BatchNames, TargetNamesStayInTheirFolder) {
  ScratchFolder scratch;
  const std::string folder = scratch.Path().string();
  for (const char* name : {"../escape.png", "sub/x.png", ".", "..", ""}) {
    short err = kNoError;
    EXPECT_FALSE(Target::Create(folder, name, FourCharCodeFromText("PNGf"), err)) << name;
    EXPECT_EQ(err, kBadFilename) << name;
  }
  EXPECT_FALSE(fs::exists(scratch.Path().parent_path() / "escape.png"));
  short err = kNoError;
  std::unique_ptr<Target> target = Target::Create(folder, "ok.png", FourCharCodeFromText("PNGf"), err);
  ASSERT_TRUE(target);
  EXPECT_TRUE(target->Write("bytes"));
  EXPECT_FALSE(fs::exists(scratch.Path() / "ok.png")) << "no output under its name before it is whole";
  EXPECT_TRUE(target->Commit(false, nullptr, err));
  target.reset();
  EXPECT_EQ(ReadWhole(scratch.Path() / "ok.png"), "bytes");
  EXPECT_FALSE(Target::Create(folder, "ok.png", FourCharCodeFromText("PNGf"), err));
  EXPECT_EQ(err, kDuplicateFilename);
  // A link planted under the name is not written through.
  fs::create_symlink(scratch.Path() / "elsewhere", scratch.Path() / "link.png");
  EXPECT_FALSE(Target::Create(folder, "link.png", FourCharCodeFromText("PNGf"), err));
  EXPECT_FALSE(fs::exists(scratch.Path() / "elsewhere"));
}

// A run that stops before an output is whole (killed, or its conversion
// failed) leaves nothing under the output's name, and nothing else either
// once its targets are gone; a name taken meanwhile is refused, not replaced.
TEST(BatchNames, AnOutputTakesItsNameOnlyWhenWholeAndNeverReplacesOne) {
  ScratchFolder scratch;
  const std::string folder = scratch.Path().string();
  short err = kNoError;
  std::unique_ptr<Target> dropped = Target::Create(folder, "a.eps", FourCharCodeFromText("EPSF"), err);
  ASSERT_TRUE(dropped);
  EXPECT_TRUE(dropped->Write("half an"));
  dropped.reset();
  EXPECT_TRUE(fs::is_empty(scratch.Path()));

  std::unique_ptr<Target> late = Target::Create(folder, "a.eps", FourCharCodeFromText("EPSF"), err);
  ASSERT_TRUE(late);
  EXPECT_TRUE(late->Write("late"));
  WriteWhole(scratch.Path() / "a.eps", "taken meanwhile");
  EXPECT_FALSE(late->Commit(false, nullptr, err));
  EXPECT_EQ(err, kDuplicateFilename);
  late.reset();
  EXPECT_EQ(ReadWhole(scratch.Path() / "a.eps"), "taken meanwhile");
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
}

// Runs side by side into one folder, each moving the other's outputs aside:
// every output written is kept under a name of its own.
TEST(BatchNames, RunsSideBySideNeverRenameOverEachOther) {
  ScratchFolder scratch;
  const std::string folder = scratch.Path().string();
  constexpr int kRuns = 8, kOutputs = 25;
  std::vector<std::thread> runs;
  std::atomic<int> committed{0};
  for (int run = 0; run < kRuns; ++run)
    runs.emplace_back([&, run] {
      for (int i = 0; i < kOutputs; ++i) {
        short err = kNoError;
        BatchConvert::RenameConflict(folder, "x.txt", nullptr);
        std::unique_ptr<Target> target = Target::Create(folder, "x.txt", FourCharCodeFromText("TEXT"), err);
        if (!target) continue;  // taken meanwhile by another run: refused, as a run refuses it
        target->Write(std::to_string(run) + "-" + std::to_string(i));
        if (target->Commit(true, nullptr, err)) ++committed;
      }
    });
  for (std::thread& run : runs) run.join();
  std::set<std::string> kept;
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch.Path())) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file is left";
    kept.insert(ReadWhole(entry.path()));
  }
  EXPECT_EQ(static_cast<int>(kept.size()), committed.load());
  EXPECT_GT(committed.load(), 0);
}

TEST(BatchNames, AnExistingTargetIsMovedAsideUnderTheNextFreeName) {
  ScratchFolder scratch;
  const std::string folder = scratch.Path().string();
  WriteWhole(scratch.Path() / "a.eps", "first");
  BatchConvert::RenameConflict(folder, "a.eps", nullptr);
  EXPECT_EQ(ReadWhole(scratch.Path() / "a old 1.eps"), "first");
  WriteWhole(scratch.Path() / "a.eps", "second");
  BatchConvert::RenameConflict(folder, "a.eps", nullptr);
  EXPECT_EQ(ReadWhole(scratch.Path() / "a old 2.eps"), "second");
  EXPECT_FALSE(fs::exists(scratch.Path() / "a.eps"));
  WriteWhole(scratch.Path() / "b", "plain");
  BatchConvert::RenameConflict(folder, "b", nullptr);
  EXPECT_EQ(ReadWhole(scratch.Path() / "b old 1."), "plain");
  // A free name: nothing happens.
  BatchConvert::RenameConflict(folder, "free.eps", nullptr);
  EXPECT_FALSE(fs::exists(scratch.Path() / "free old 1.eps"));
}

// A name so long that its "old N" name cannot be had: the output is refused
// with that reason, not taken for a name in use, and the file stays.
TEST(BatchNames, ATargetWhoseOldNameWouldBeTooLongIsRefusedForItsLength) {
  ScratchFolder scratch;
  const std::string folder = scratch.Path().string();
  const std::string longName = std::string(250, 'n') + ".eps";  // room for no " old 1"
  WriteWhole(scratch.Path() / longName, "kept");
  EXPECT_EQ(BatchConvert::RenameConflict(folder, longName, nullptr), ENAMETOOLONG);
  short err = kNoError;
  std::unique_ptr<Target> target = Target::Create(folder, longName, FourCharCodeFromText("EPSF"), err, true);
  ASSERT_TRUE(target);
  ASSERT_TRUE(target->Write("new"));
  std::string reason;
  EXPECT_FALSE(target->Commit(true, nullptr, err, &reason));
  EXPECT_EQ(err, kBadFilename);
  EXPECT_EQ(reason.rfind("the name is too long", 0), 0u) << reason;
  target.reset();
  EXPECT_EQ(ReadWhole(scratch.Path() / longName), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace batch::test
