#include "app/word/CWDUtil.h"
#include "platform/core/FileReplace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/word/CWDReport.h"

namespace {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CanOpen(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

// Folders made here are open to everyone, as the creation mask would not
// have them.
constexpr mode_t kFolderMode = 0777;

}  // namespace

bool CWDUtil::CreateDirectory(const std::string& path) {
  if (IsFolder(path)) return true;
  std::string prefix;
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    const std::size_t slash = path.find('/', start);
    const std::string component = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (component.empty()) {
      if (!first) return true;
      prefix = "/";
    } else {
      prefix += component;
      if (!IsFolder(prefix)) {
        if (mkdir(prefix.c_str(), kFolderMode) != 0 || chmod(prefix.c_str(), kFolderMode) != 0 || !IsFolder(prefix))
          return false;
      }
      prefix += "/";
    }
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

bool CWDUtil::RenameFileIfExist(const std::string& path, bool allowed, CWDReport* report) {
  if (!CanOpen(path)) return true;
  if (!allowed) return false;
  const std::size_t dot = path.rfind('.');
  const std::string base = dot == std::string::npos ? path : path.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : path.substr(dot);
  std::string freeName = base + "_Old" + extension;
  for (unsigned long n = 1; CanOpen(freeName); ++n) freeName = base + "_Old" + std::to_string(n) + extension;
  if (report) report->OutputRenameLog(path, freeName);
  return std::rename(path.c_str(), freeName.c_str()) == 0;
}

bool CWDUtil::WriteOutputFile(const std::string& path, const char* bytes, std::size_t length, CWDReport* report) {
  // Written whole or not at all: a failure leaves no half-written picture.
  const std::string failure = vorne::ReplaceFileContents(path, std::string_view(bytes, length));
  if (!failure.empty()) {
    // A folder that takes no new file is "cannot create"; anything else is a failed write.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const bool creatable = ::access(folder.c_str(), W_OK | X_OK) == 0;
    report->OutputMessage((creatable ? "Cannot write " : "Cannot create ") + path + ": " + failure);
    report->m_iFailureCode = creatable ? kWordShortWrite : kWordCannotCreate;
    return false;
  }
  return true;
}
