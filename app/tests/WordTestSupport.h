// Shared pieces of the word-document tests: a scratch folder, small zip
// packages made on the spot, and file reading.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorne::test {

namespace fs = std::filesystem;

inline fs::path WordFixtures() {
  const char* named = std::getenv("VORNE_FIXTURES_DIR");
  return fs::path(named ? named : VORNE_FIXTURES_DIR) / "word";
}

inline std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteWhole(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A log with the Word extraction's scratch folders named alike: each has the
// process number and a count of its run's own (".vorne-word.PID-N-SALT.tmp").
inline std::string WithScratchFoldersAlike(std::string log) {
  constexpr std::string_view kStem = ".vorne-word.", kEnding = ".tmp";
  for (std::size_t at = log.find(kStem); at != std::string::npos; at = log.find(kStem, at + 1)) {
    const std::size_t numbers = at + kStem.size();
    const std::size_t ending = log.find(kEnding, numbers);
    if (ending != std::string::npos) log.replace(numbers, ending - numbers, "N");
  }
  return log;
}

// A fresh folder per test, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = fs::temp_directory_path() /
             ("vorne-word-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~ScratchFolder() { fs::remove_all(m_path); }
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

// A zip archive holding the given (name, bytes) entries, deflated.
inline void WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  zipFile archive = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : entries) {
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_DEFAULT_COMPRESSION, 1),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(archive), ZIP_OK);
  }
  ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
}

}  // namespace vorne::test
