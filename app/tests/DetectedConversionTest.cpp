// qxconvert and qxrender from outside: every picture kind qxrender writes is
// read back by qxconvert without --from, to QXF and on to MathML; inputs
// without equation data are refused with a message. Skips when the tools are
// not built.
#include "export/tests/eps/EpsTestSupport.h"
#include "platform/tests/MissingTool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace picture::test {
namespace {

namespace fs = std::filesystem;
using eps::test::Slurp;

const std::string kQxrender = VORNE_BINARY_DIR "/tools/qxrender/qxrender";
const std::string kQxconvert = VORNE_BINARY_DIR "/tools/qxconvert/qxconvert";

int RunTool(std::vector<std::string> args, const fs::path& log) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The tools' sanitizer runtime is not asked about the font library's own leaks.
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) environment.emplace_back(*e);
  environment.emplace_back("ASAN_OPTIONS=detect_leaks=0");
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DetectedConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kQxrender) || !fs::exists(kQxconvert)) VORNE_SKIP_FOR_MISSING_TOOL("the tools are not built");
    dir_ = fs::temp_directory_path() / ("vorne-detect-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  fs::path dir_;
};

TEST_F(DetectedConversion, EveryPictureKindConvertsWithoutNamingItsFormat) {
  const std::string example = (eps::test::ExamplesDir() / "02-quadratic-formula.qxf").string();
  const fs::path log = dir_ / "log";
  std::string first;
  for (const char* extension : {".png", ".jpg", ".gif", ".pict", ".eps"}) {
    const fs::path picture = dir_ / (std::string("q") + extension);
    ASSERT_EQ(RunTool({kQxrender, example, picture.string()}, log), 0) << extension << Slurp(log);
    // A misleading name does not matter: the bytes tell the kind.
    const fs::path renamed = dir_ / (std::string("q") + extension + ".dat");
    fs::copy_file(picture, renamed);
    const fs::path qxf = dir_ / (std::string("back") + extension + ".qxf");
    ASSERT_EQ(RunTool({kQxconvert, "--to", "qxf", renamed.string(), qxf.string()}, log), 0) << extension << Slurp(log);
    const std::string text = Slurp(qxf);
    const std::string content = text.substr(text.find("\\CONTENT"));
    if (first.empty()) first = content;
    EXPECT_EQ(content, first) << extension;
    const fs::path mathml = dir_ / (std::string("back") + extension + ".mml");
    ASSERT_EQ(RunTool({kQxconvert, "--to", "mathml", picture.string(), mathml.string()}, log), 0) << Slurp(log);
    EXPECT_NE(Slurp(mathml).find("<msqrt>"), std::string::npos) << extension;
  }
}

TEST_F(DetectedConversion, FilesWithoutEquationDataAreRefused) {
  const std::string example = (eps::test::ExamplesDir() / "02-quadratic-formula.qxf").string();
  const fs::path log = dir_ / "log";
  const fs::path tiff = dir_ / "q.tif";
  ASSERT_EQ(RunTool({kQxrender, example, tiff.string()}, log), 0) << Slurp(log);
  const fs::path unknown = dir_ / "notes.bin";
  std::ofstream(unknown) << "nothing to see";
  for (const fs::path& input : {tiff, unknown, dir_ / "missing.png"}) {
    EXPECT_EQ(RunTool({kQxconvert, "--to", "qxf", input.string(), (dir_ / "out.qxf").string()}, log), 1) << input;
    EXPECT_NE(Slurp(log).find("qxconvert: "), std::string::npos) << input;
    EXPECT_FALSE(fs::exists(dir_ / "out.qxf"));
  }
  EXPECT_EQ(RunTool({kQxconvert, "--to", "qxf", "-", (dir_ / "out.qxf").string()}, log), 1);
  EXPECT_NE(Slurp(log).find("--from"), std::string::npos);
}

}  // namespace
}  // namespace picture::test
