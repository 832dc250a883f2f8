#include "app/word/CWDUtil.h"
#include "platform/core/FileReplace.h"
#include "platform/fs/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/word/CWDReport.h"

namespace {

bool IsWordFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CanOpen(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

bool CWDUtil::CreateDirectory(const std::string& path) {
  // Made as the creation mask allows and never opened wider: a folder others
  // may write is a folder where they can put links in place of our outputs.
  return IsWordFolder(path) || vorne::MakeFolders(path);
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
