// Shared set-up of the plug-in's tests: a private home folder (QX_HOME) so
// that preference and cache files never touch the real user's, a simulated
// host with the plug-in's strings, and the plug-in's context over it.
#pragma once

#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "platform/pagehost/sim/SimHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vorne::qxplugin::test {

class ScopedHome {
 public:
  ScopedHome() {
    char pattern[] = "/tmp/vorne-plugin-XXXXXX";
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

class PluginTest : public ::testing::Test {
 protected:
  PluginTest() : context(host) { RegisterPluginStrings(host); }

  std::vector<std::string> AlertTexts() const {
    std::vector<std::string> texts;
    for (const auto& alert : host.Alerts()) texts.push_back(alert.text);
    return texts;
  }
  std::string Text(const char* key) const { return host.Translate(key); }

  ScopedHome home;
  pagehost::sim::SimHost host;
  PluginContext context;
};

}  // namespace vorne::qxplugin::test
