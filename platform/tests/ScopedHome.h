// A private home folder for tests: QX_HOME points at a fresh folder for the
// test's lifetime, so that nothing touches the real user's files; the folder
// is given its rights back and removed afterwards. With helpers to read and
// write a file's bytes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace vorne::test {

class ScopedHome {
 public:
  ScopedHome() {
    char pattern[] = "/tmp/vorne-home-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) m_Path = made;
    if (const char* previous = std::getenv("QX_HOME")) m_Previous = previous;
    ::setenv("QX_HOME", m_Path.c_str(), 1);
  }
  ~ScopedHome() {
    if (m_Previous)
      ::setenv("QX_HOME", m_Previous->c_str(), 1);
    else
      ::unsetenv("QX_HOME");
    std::error_code ignored;
    std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_Path, ignored);
  }
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;
  const std::string& Path() const { return m_Path; }

 private:
  std::string m_Path;
  std::optional<std::string> m_Previous;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vorne::test
