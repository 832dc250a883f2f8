#include "QX_Mac/ResultFolders.h"

#include "QX_Mac/PluginContext.h"
#include "QX_Mac/ResultNames.h"
#include "platform/fs/UserFolders.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vorne::qxplugin {

namespace {

// Only the user may list or change the temporary results.
constexpr mode_t kPrivateFolderMode = 0700;

}  // namespace

bool GetQuorvitexDataDirectoryPathName(std::string& path) {
  const std::string base = ProgramCacheFolder();
  if (base.empty() || !MakeFolders(base)) return false;
  const std::string folder = JoinPath(base, kTempResultFolderName);
  if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) return false;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
  if ((info.st_mode & 0777) != kPrivateFolderMode && ::chmod(folder.c_str(), kPrivateFolderMode) != 0) return false;
  path = folder;
  return true;
}

std::string DocumentResultFolder(const std::string& documentPath, const std::string& documentExtension) {
  std::string stem = documentPath;
  if (!documentExtension.empty() && stem.size() > documentExtension.size() &&
      stem.compare(stem.size() - documentExtension.size(), documentExtension.size(), documentExtension) == 0)
    stem.resize(stem.size() - documentExtension.size());
  return stem + kDocumentFolderExtension;
}

bool GetEqdbDir(const PluginContext& context, std::string& folder, bool create) {
  return GetEqdbDirOf(context, context.host.FrontDocument(), folder, create);
}

bool GetEqdbDirOf(const PluginContext& context, pagehost::DocumentId document, std::string& folder, bool create) {
  if (context.host.IsDocumentSaved(document)) {
    if (context.pref.resultsBesideDocument || context.pref.epsFolder.empty()) {
      const std::optional<std::string> file = context.host.DocumentFile(document);
      if (!file) return false;
      folder = DocumentResultFolder(*file, context.host.DocumentExtension());
    } else {
      folder = MakeEPSFolderPath(context, context.pref.epsFolder);
    }
  } else if (!GetQuorvitexDataDirectoryPathName(folder)) {
    return false;
  }
  if (folder.empty()) return false;
  return !create || MakeFolders(folder);
}

}  // namespace vorne::qxplugin
