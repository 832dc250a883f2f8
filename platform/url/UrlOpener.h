#pragma once
// Opening a URL in the desktop's handler. The real opener starts xdg-open
// directly (posix_spawn, never a shell); tests install a recording fake.
#include "platform/core/Memory.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorne {

inline constexpr OSStatus kUrlRefused = -50;
inline constexpr OSStatus kUrlLaunchFailed = -1;

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual OSStatus Open(const std::string& url) = 0;
};

// True for a URL we hand to another program: a scheme, then no control
// characters (so it can never be read as an option or split into lines).
bool IsOpenableUrl(std::string_view url);

class XdgOpenUrlOpener : public UrlOpener {
 public:
  OSStatus Open(const std::string& url) override;
};

class RecordingUrlOpener : public UrlOpener {
 public:
  OSStatus Open(const std::string& url) override {
    opened.push_back(url);
    return result;
  }
  std::vector<std::string> opened;
  OSStatus result = noErr;
};

UrlOpener& CurrentUrlOpener();
void SetUrlOpener(UrlOpener* opener);  // null restores xdg-open

// Checks the URL and passes it to the current opener.
OSStatus OpenUrl(std::string_view url);

// Installs a recording opener for the lifetime of the object.
class ScopedRecordingUrlOpener {
 public:
  ScopedRecordingUrlOpener();
  ~ScopedRecordingUrlOpener();
  ScopedRecordingUrlOpener(const ScopedRecordingUrlOpener&) = delete;
  ScopedRecordingUrlOpener& operator=(const ScopedRecordingUrlOpener&) = delete;
  RecordingUrlOpener* operator->() { return &m_Opener; }

 private:
  RecordingUrlOpener m_Opener;
  UrlOpener* m_Previous;
};

}  // namespace vorne
