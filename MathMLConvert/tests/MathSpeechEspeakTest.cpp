// espeak-ng, the speech synthesiser of the desktop, speaks the spoken-math
// text of every example equation into a sound file: the file is written,
// and a longer text gives a longer sound. Skips when espeak-ng is absent.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "platform/tests/MissingTool.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The size of the sound file espeak-ng makes of the text; 0 when it failed.
std::uintmax_t SpokenBytes(const fs::path& folder, const std::string& text) {
  const fs::path input = folder / "speech.txt";
  const fs::path output = folder / "speech.wav";
  std::ofstream(input, std::ios::binary) << text;
  fs::remove(output);
  const std::string command = "espeak-ng -f '" + input.string() + "' -w '" + output.string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0 || !fs::exists(output)) return 0;
  return fs::file_size(output);
}

TEST(MathSpeechEspeak, SpeaksEveryExample) {
  if (std::system("espeak-ng --version >/dev/null 2>&1") != 0)
    VORNE_SKIP_FOR_MISSING_TOOL("espeak-ng is not installed");
  const fs::path folder = fs::temp_directory_path() / ("spoken_math_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(VORNE_SOURCE_DIR "/examples"))
    if (entry.path().extension() == ".qxf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  const st_export_param_mathspeech factory{0, 1, 1, 0, 0, 1};
  for (const fs::path& file : files) {
    std::string text;
    ASSERT_TRUE(ExportToMathSpeech(ReadFile(file), text, factory)) << file;
    if (text.empty()) continue;  // nothing of it can be spoken
    const std::uintmax_t once = SpokenBytes(folder, text);
    EXPECT_GT(once, 0u) << file;
    EXPECT_GT(SpokenBytes(folder, text + " newline " + text), once) << file;
  }
  fs::remove_all(folder);
}

}  // namespace
