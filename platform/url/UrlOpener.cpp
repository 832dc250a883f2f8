#include "platform/url/UrlOpener.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vorne {
namespace {

XdgOpenUrlOpener& DefaultOpener() {
  static XdgOpenUrlOpener opener;
  return opener;
}

UrlOpener* gCurrent = nullptr;

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

OSStatus XdgOpenUrlOpener::Open(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return kUrlLaunchFailed;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return kUrlLaunchFailed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? noErr : kUrlLaunchFailed;
}

UrlOpener& CurrentUrlOpener() { return gCurrent ? *gCurrent : DefaultOpener(); }
void SetUrlOpener(UrlOpener* opener) { gCurrent = opener; }

OSStatus OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) return kUrlRefused;
  return CurrentUrlOpener().Open(std::string(url));
}

ScopedRecordingUrlOpener::ScopedRecordingUrlOpener() : m_Previous(gCurrent) { gCurrent = &m_Opener; }
ScopedRecordingUrlOpener::~ScopedRecordingUrlOpener() { gCurrent = m_Previous; }

}  // namespace vorne
