// qxconvert against hostile input and other users: outputs never written
// through a planted link nor made open to others, special files refused
// before reading, read-only targets kept, deep nesting refused, Word
// documents detected and their bad objects passed over. Each input is made
// here; the Word cases read the public sample document in place and skip
// without it. Skips when the command has not been built.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "MathMLConvert/tests/QxconvertRun.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"
#include "app/word/WordScratchFolder.h"
#include "platform/tests/MissingTool.h"

namespace fs = std::filesystem;

namespace {

fs::path WordSample() {
  const char* named = std::getenv("VORNE_FIXTURES_DIR");
  return fs::path(named ? named : VORNE_FIXTURES_DIR) / "word" / "equations.docx";
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// `inside` within `levels` pairs of `open` and `close`.
std::string Nested(int levels, const std::string& open, const std::string& inside, const std::string& close) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  text += inside;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

class QxconvertHostile : public QxconvertRun {
 protected:
  QxconvertHostile() : QxconvertRun("qxconvert_hostile_") {}
  fs::path Equation(const char* name) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << QxfText("\\B{\\C(x)}");
    return path;
  }
};

TEST_F(QxconvertHostile, WordOutputFoldersKeepTheMaskAndPlantedLinksAreReplaced) {
  if (!fs::exists(WordSample())) VORNE_SKIP_FOR_MISSING_TOOL("no Word fixtures");
  const fs::path out = folder_ / "shared";
  const fs::path images = folder_ / "pictures";
  const fs::path secret = folder_ / "private.txt";
  std::ofstream(secret) << "private";
  const mode_t savedMask = ::umask(022);
  // Another user's link under the first output's name, aimed at a private file.
  fs::create_directories(out);
  fs::create_symlink(secret, out / "equations_1.qxf");
  const fs::path fresh = folder_ / "fresh" / "a";
  const int linked = Run("--from word --to qxf " + Quoted(WordSample()) + " " + Quoted(out));
  const std::string linkedErrors = Errors();
  const int made = Run("--to qxf " + Quoted(WordSample()) + " " + Quoted(fresh) + " --images " + Quoted(images));
  ::umask(savedMask);
  EXPECT_EQ(linked, 0) << linkedErrors;
  EXPECT_EQ(ReadWholeFile(secret), "private");
  EXPECT_FALSE(fs::is_symlink(out / "equations_1.qxf"));
  EXPECT_EQ(made, 0) << Errors();
  for (const fs::path& folder : {folder_ / "fresh", fresh, images})
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms(0755)) << folder;
}

TEST_F(QxconvertHostile, AWordDocumentIsDetectedAndTwoRunsIntoOneFolderDoNotMeet) {
  if (!fs::exists(WordSample())) VORNE_SKIP_FOR_MISSING_TOOL("no Word fixtures");
  const fs::path out = folder_ / "out";
  const std::string command = kQxconvert + " --to qxf " + Quoted(WordSample()) + " " + Quoted(out) + " 2>/dev/null";
  // Two runs at once: each waits for its own, both must succeed.
  const std::string both = "(" + command + ") & (" + command + "); a=$?; wait $!; b=$?; exit $((a + b))";
  const int status = std::system(both.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::size_t outputs = 0;
  for (const auto& entry : fs::directory_iterator(out)) {
    EXPECT_EQ(entry.path().extension(), ".qxf") << entry.path();
    ++outputs;
  }
  EXPECT_EQ(outputs, 37u);  // every equation object of the document
}

// A Word run killed while the equations wait in its scratch folder leaves
// that folder hidden; the next run into the output folder removes it.
TEST_F(QxconvertHostile, AWordRunRemovesTheScratchFolderOfAKilledRun) {
  if (!fs::exists(WordSample())) VORNE_SKIP_FOR_MISSING_TOOL("no Word fixtures");
  const fs::path out = folder_ / "out";
  fs::create_directories(out);
  const pid_t killed = ::fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    const std::string left = MakeWordScratchFolder(out.string());
    if (!left.empty()) std::ofstream(fs::path(left) / "equations_1.qxf") << "\\B{";
    ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
  EXPECT_EQ(Run("--from word --to qxf " + Quoted(WordSample()) + " " + Quoted(out)), 0) << Errors();
  std::size_t outputs = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    ++outputs;
  }
  EXPECT_EQ(outputs, 37u);
}

TEST_F(QxconvertHostile, SpecialFilesAreRefusedBeforeReading) {
  const fs::path fifo = folder_ / "pipe.qxf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A device that never ends and a pipe nobody writes: either would block
  // or fill the memory if it were read.
  for (const fs::path& input : {fs::path("/dev/zero"), fifo}) {
    EXPECT_EQ(Run("--to qxf " + Quoted(input) + " " + Quoted(folder_ / "out.qxf")), 1) << input;
    EXPECT_NE(Errors().find("not a regular file"), std::string::npos) << Errors();
    EXPECT_FALSE(fs::exists(folder_ / "out.qxf"));
  }
}

TEST_F(QxconvertHostile, FolderWalksSkipPipesAndSurviveLinkLoops) {
  const fs::path in = folder_ / "in";
  fs::create_directories(in / "sub");
  std::ofstream(in / "a.tex") << "$x^2$";
  ASSERT_EQ(::mkfifo((in / "pipe.tex").c_str(), 0600), 0);
  fs::create_symlink("loop.tex", in / "sub" / "loop.tex");
  fs::create_symlink("..", in / "sub" / "up");
  const int status = Run("--from latex --to qxf " + Quoted(in) + " " + Quoted(folder_ / "out"));
  EXPECT_EQ(status, 1) << "the loop is a failure; nothing aborts";
  const std::string errors = Errors();
  EXPECT_NE(errors.find("skipped " + (in / "pipe.tex").string() + ": not a regular file"), std::string::npos) << errors;
  EXPECT_NE(errors.find("cannot read " + (in / "sub" / "loop.tex").string()), std::string::npos) << errors;
  EXPECT_NE(errors.find("1 of 2 converted"), std::string::npos) << errors;
  EXPECT_TRUE(fs::exists(folder_ / "out" / "a.qxf"));
}

// A run killed before it renamed its files leaves them under hidden names of
// the program's own; the next run into each output folder removes them, and
// leaves nothing but its outputs there.
TEST_F(QxconvertHostile, AFolderRunRemovesWhatAKilledRunLeftInItsOutputFolders) {
  const pid_t killed = ::fork();
  if (killed == 0) ::_exit(0);
  ASSERT_GT(killed, 0);
  int ended = 0;
  ASSERT_EQ(::waitpid(killed, &ended, 0), killed);
  const fs::path in = folder_ / "in", out = folder_ / "out";
  fs::create_directories(in / "sub");
  fs::create_directories(out / "sub");
  std::ofstream(in / "a.tex") << "$x^2$";
  std::ofstream(in / "sub" / "b.tex") << "$y$";
  std::ofstream(out / "a.mml") << "an earlier run's output";
  const std::string left = ".vorne-write." + std::to_string(killed) + "-0-7.tmp";
  for (const fs::path& folder : {out, out / "sub"}) std::ofstream(folder / left) << "<math";
  EXPECT_EQ(Run("--from latex --to mathml " + Quoted(in) + " " + Quoted(out)), 0) << Errors();
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(out))
    entries.push_back(fs::relative(entry.path(), out).string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"a.mml", "sub", "sub/b.mml"}));
}

TEST_F(QxconvertHostile, ALinkedFileIsWrittenAtTheLinksPlaceNeverBesideWhatItNames) {
  const fs::path in = folder_ / "in";
  const fs::path elsewhere = folder_ / "elsewhere";
  fs::create_directories(in / "sub");
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "real.tex") << "$x^2$";
  fs::create_symlink(elsewhere / "real.tex", in / "sub" / "linked.tex");
  EXPECT_EQ(Run("--from latex --to qxf " + Quoted(in) + " " + Quoted(folder_ / "out")), 0) << Errors();
  EXPECT_NE(Errors().find("sub/linked.tex\n"), std::string::npos) << Errors();
  EXPECT_TRUE(fs::exists(folder_ / "out" / "sub" / "linked.qxf"));
  EXPECT_FALSE(fs::exists(elsewhere / "real.qxf")) << "written outside the output folder";
}

TEST_F(QxconvertHostile, AReadOnlyTargetIsKept) {
  const fs::path in = Equation("in.qxf");
  const fs::path out = folder_ / "out.mml";
  std::ofstream(out) << "kept";
  fs::permissions(out, fs::perms(0444));
  EXPECT_EQ(Run("--from qxf --to mathml " + Quoted(in) + " " + Quoted(out)), 1);
  EXPECT_NE(Errors().find("the file is read-only"), std::string::npos) << Errors();
  EXPECT_EQ(ReadWholeFile(out), "kept");
}

TEST_F(QxconvertHostile, HostileTextsAreRefusedWithTheReadersError) {
  std::string carets;
  for (int i = 0; i < 10000; ++i) carets += '^';
  const struct {
    const char* from;
    std::string text;
  } cases[] = {
      {"latex", "$x" + carets + "$"},
      {"tex", "$\xa2($"},
  };
  for (const auto& c : cases) {
    const fs::path in = folder_ / "in.tex";
    std::ofstream(in, std::ios::binary) << c.text;
    EXPECT_EQ(Run(std::string("--from ") + c.from + " --to qxf " + Quoted(in) + " " + Quoted(folder_ / "out.qxf")), 1)
        << c.from << ": " << Errors();
    EXPECT_FALSE(fs::exists(folder_ / "out.qxf")) << c.from;
  }
}

// A refusal says why: a size, a depth or a count the input went past, in
// the user's words, never only that it cannot be read.
TEST_F(QxconvertHostile, RefusalsForSizeAndDepthSayWhy) {
  std::string deepFraction = "$";
  for (int i = 0; i < 100; ++i) deepFraction += "\\frac{1}{";
  deepFraction += "x";
  for (int i = 0; i < 100; ++i) deepFraction += "}";
  deepFraction += "$";
  std::string manyLineBreaks = "$";
  for (int i = 0; i < 10001; ++i) manyLineBreaks += "a\\\\";
  manyLineBreaks += "a$";
  const struct {
    const char* name;
    const char* options;
    std::string text;
    const char* says;
  } cases[] = {
      {"a TeX formula nested too deeply", "--from tex --to qxf", deepFraction, "nests too deeply"},
      {"a LaTeX text of too many lines", "--from latex --to qxf", manyLineBreaks, "more than 10000 lines"},
      {"a QXF text too large", "--from qxf --to mathml", std::string(5 << 20, 'x'), "too large"},
      {"MathML nested deeper than it is read", "--from mathml --to qxf",
       "<math>" + Nested(150, "<mrow>", "<mi>x</mi>", "</mrow>") + "</math>",
       "the MathML is nested too deeply (more than 100 elements)"},
      {"AsciiMath with a control character", "--from asciimath --to qxf", "x + \x01 y",
       "the text holds a control character (U+0001)"},
      {"spoken math nested deeper than it is read", "--from spoken --to qxf",
       Nested(150, "the square root of open parenthesis ", "x", " close parenthesis"),
       "the text is nested too deeply (more than 100 levels)"},
      {"cases nested deeper than the editor opens", "--from latex --to mathml",
       "$" + Nested(51, "\\begin{cases}", "x", "\\end{cases}") + "$", "nested too deeply for the editor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path in = folder_ / "in.txt";
    std::ofstream(in, std::ios::binary) << c.text;
    EXPECT_EQ(Run(std::string(c.options) + " " + Quoted(in) + " " + Quoted(folder_ / "out")), 1);
    EXPECT_NE(Errors().find(c.says), std::string::npos) << Errors();
    EXPECT_FALSE(fs::exists(folder_ / "out"));
  }
}

}  // namespace
