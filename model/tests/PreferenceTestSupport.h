// A private home folder for preference tests: QX_HOME points at a fresh
// folder for the test's lifetime, so that nothing touches the real user's
// files, and the alerts of the test are recorded.
#pragma once

#include "platform/ui/Alerts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vorne::test {

class ScopedHome {
 public:
  ScopedHome() {
    char pattern[] = "/tmp/vorne-home-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made) m_Path = made;
    const char* previous = std::getenv("QX_HOME");
    if (previous) m_Previous = previous;
    ::setenv("QX_HOME", m_Path.c_str(), 1);
  }
  ~ScopedHome() {
    if (m_Previous)
      ::setenv("QX_HOME", m_Previous->c_str(), 1);
    else
      ::unsetenv("QX_HOME");
    std::error_code ignored;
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
