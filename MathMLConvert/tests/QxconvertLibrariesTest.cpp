// qxconvert loads the drawing and image libraries only when it makes a
// picture: a text conversion runs without them, a picture conversion loads
// them on its first drawing and still writes its picture. The dynamic
// loader's own report of the files it loads (LD_DEBUG=files) is read back.
// Skips when the command has not been built.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "MathMLConvert/tests/QxconvertRun.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"

namespace fs = std::filesystem;

namespace {

// Libraries a picture needs and a text conversion must not load.
constexpr const char* kDrawingLibraries[] = {"libcairo.so", "libtiff.so", "libjpeg.so", "libminizip.so"};

class QxconvertLibraries : public QxconvertRun {
 protected:
  QxconvertLibraries() : QxconvertRun("qxconvert_libraries_") {}

  // The loader's report of a run of qxconvert with `arguments`.
  std::string LoadedFilesRunning(const std::string& arguments) {
    const fs::path report = folder_ / "loader.txt";
    const std::string command = "cd '" + folder_.string() + "' && LD_DEBUG=files LD_DEBUG_OUTPUT='" + report.string() +
                                "' " + fs::absolute(kQxconvert).string() + " " + arguments + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // The loader adds the process number to the report's name.
    std::string loaded;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
      if (entry.path().filename().string().rfind("loader.txt", 0) == 0) loaded += ReadWholeFile(entry.path());
    return loaded;
  }
};

TEST_F(QxconvertLibraries, OnlyAPictureLoadsTheDrawingLibraries) {
  const fs::path in = folder_ / "in.qxf";
  std::ofstream(in, std::ios::binary) << QxfText("\\B{\\C(x)\\S(187)\\T(11,0){\\B{\\C(2)}\\V(0)}}");
  const std::string quoted = " '" + in.string() + "' ";
  const struct {
    std::string arguments;
    fs::path output;
    bool draws;
  } cases[] = {
      {"--from qxf --to mathml" + quoted + "out.mml", "out.mml", false},
      {"--from qxf --to latex" + quoted + "out.tex", "out.tex", false},
      {"--batch --to png --read qxf --dest pictures" + quoted, fs::path("pictures") / "in.png", true},
  };
  for (const auto& c : cases) {
    const std::string loaded = LoadedFilesRunning(c.arguments);
    ASSERT_NE(loaded.find("file="), std::string::npos) << "no loader report for " << c.arguments;
    std::error_code missing;
    EXPECT_GT(fs::file_size(folder_ / c.output, missing), 0u) << c.arguments;
    EXPECT_EQ(loaded.find(kDrawingLibraries[0]) != std::string::npos, c.draws) << c.arguments;
    if (!c.draws) {
      for (const char* library : kDrawingLibraries) EXPECT_EQ(loaded.find(library), std::string::npos) << library;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
      if (entry.path().filename().string().rfind("loader.txt", 0) == 0) fs::remove(entry.path());
  }
}

}  // namespace
