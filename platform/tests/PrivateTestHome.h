// The home of a whole test program: HOME and the XDG base folders name a
// fresh, empty folder of its own from its start to its end, so that a test
// run neither reads nor writes the preferences, recent files, fonts, caches
// or editor sockets of whoever runs it, and nothing kept there changes a
// result. The programs a test starts (the editor, Scribus, fc-cache) inherit
// it. Made by the main function of each test program before any test runs;
// a test that needs a home of its own still sets QX_HOME or a variable for
// itself.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace vorne::test {

class PrivateTestHome {
 public:
  PrivateTestHome() {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    std::string pattern = (temp / "vorne-test-home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("test main: no private home folder, the tests use the environment's");
      return;
    }
    m_Path = pattern;
    ::setenv("HOME", m_Path.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (m_Path + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m_Path + "/.local/share").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (m_Path + "/.local/state").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (m_Path + "/.cache").c_str(), 1);
    // The editor's hand-off socket lives here: a test's editor never hands
    // its files to an editor the user has open. Private, as the rules for
    // this folder ask.
    const std::string runtime = m_Path + "/runtime";
    if (::mkdir(runtime.c_str(), S_IRWXU) == 0) ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // The folders the home would otherwise be overridden by.
    for (const char* name : {"QX_HOME", "XDG_DOCUMENTS_DIR", "XDG_DESKTOP_DIR"}) ::unsetenv(name);
  }

  ~PrivateTestHome() {
    // A forked child that ends through exit() leaves the folder to its parent.
    if (m_Path.empty() || ::getpid() != m_Owner) return;
    std::error_code ec;
    if (std::filesystem::remove_all(m_Path, ec) != static_cast<std::uintmax_t>(-1)) return;
    // A test left a folder without rights (to try a read-only home): given
    // back, the rest goes.
    for (auto it = std::filesystem::recursive_directory_iterator(
             m_Path, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec)) std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(m_Path, ec);
  }

  PrivateTestHome(const PrivateTestHome&) = delete;
  PrivateTestHome& operator=(const PrivateTestHome&) = delete;

  const std::string& Path() const { return m_Path; }

 private:
  std::string m_Path;
  pid_t m_Owner = ::getpid();
};

}  // namespace vorne::test
