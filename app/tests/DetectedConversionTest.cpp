// qxconvert and qxrender from outside: every picture kind qxrender writes is
// read back by qxconvert without --from, to QXF and on to MathML; inputs
// without equation data are refused with a message. Skips when the tools are
// not built.
#include "export/tests/eps/EpsTestSupport.h"
#include "model/CPref.h"
#include "platform/prefs/PreferenceDomain.h"
#include "platform/tests/MissingTool.h"
#include "app/tests/ToolRunSupport.h"

#include <cstdlib>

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

using vorne::test::RunTool;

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

// qxrender writes a picture only of the equation it read whole: content the
// reader dropped, and pictures past the size limit, fail the run with a
// message and leave no file behind.
TEST_F(DetectedConversion, QxrenderRefusesWhatItCannotDrawWhole) {
  const std::string example = Slurp(eps::test::ExamplesDir() / "02-quadratic-formula.qxf");
  const std::string header = example.substr(0, example.find("\\CONTENT"));
  auto nestedRoots = [](int depth) {
    std::string content;
    for (int i = 0; i < depth; ++i) content += "\\T(12,0){\\B{";
    content += "\\C(x)";
    for (int i = 0; i < depth; ++i) content += "}\\B{}\\V(0)}";
    return content;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"root of 130 levels", header + "\\CONTENT{\\M(1,1){\\B{" + nestedRoots(130) + "}}}", "cannot be read"},
      {"unknown template kind", header + "\\CONTENT{\\M(1,1){\\B{\\T(99999){\\B{\\C(x)}}}}}", "cannot be read"},
      {"root without its sign", header + "\\CONTENT{\\M(1,1){\\B{\\T(12,0){\\B{\\C(x)}\\B{}}}}}", "cannot be read"},
      {"empty template", header + "\\CONTENT{\\M(1,1){\\B{\\C(y)\\T(12,0){}}}}", "cannot be read"},
      {"picture past the limit", "\\SETTING{\\SIZE(0,3,22000)}\\CONTENT{\\B{\\C(x)}}", "largest picture"},
  };
  const fs::path log = dir_ / "log";
  for (const Case& c : cases) {
    const fs::path input = dir_ / "in.qxf", output = dir_ / "out.png";
    std::ofstream(input, std::ios::binary) << c.text;
    EXPECT_EQ(RunTool({kQxrender, input.string(), output.string()}, log), 1) << c.name;
    EXPECT_NE(Slurp(log).find(c.message), std::string::npos) << c.name << ": " << Slurp(log);
    EXPECT_FALSE(fs::exists(output)) << c.name;
  }
  // The same root nested 60 levels deep is within the limits and drawn.
  const fs::path input = dir_ / "in.qxf", output = dir_ / "out.png";
  std::ofstream(input, std::ios::binary) << header + "\\CONTENT{\\M(1,1){\\B{" + nestedRoots(60) + "}}}";
  EXPECT_EQ(RunTool({kQxrender, input.string(), output.string()}, log), 0) << Slurp(log);
  EXPECT_TRUE(fs::exists(output));
}

// A tool tells on standard error what the program would show in an alert:
// here the option file's value out of range, read by the batch run.
TEST_F(DetectedConversion, ToolsWriteAlertsToStandardError) {
  const fs::path config = dir_ / "config";
  {
    vorne::PreferenceDomain domain(kOptionsDomainName,
                                   (config / "Quorvitex" / (std::string(kOptionsDomainName) + ".prefs")).string());
    domain.SetNumber("Image resolution info", -1);
    ASSERT_TRUE(domain.Synchronize());
  }
  const fs::path source = dir_ / "a.qxf";
  fs::copy_file(eps::test::ExamplesDir() / "01-linear.qxf", source);
  const fs::path log = dir_ / "log";
  const char* previous = std::getenv("XDG_CONFIG_HOME");
  const std::string kept = previous ? previous : "";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const int status = RunTool({kQxconvert, "--batch", "--to", "mathml", "-j", "1", source.string()}, log);
  if (previous)
    setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(status, 0) << Slurp(log);
  const std::string said = Slurp(log);
  EXPECT_NE(said.find("qxconvert: "), std::string::npos) << said;
  EXPECT_NE(said.find("\"Image resolution info\""), std::string::npos) << said;
}

}  // namespace
}  // namespace picture::test
