#include "app/batch/BatchTarget.h"

#include "app/batch/BatchConvert.h"
#include "app/files/CFileInspector.h"
#include "platform/fs/FinderInfo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace batch {

namespace {

using vorne::FourCharCode;
using vorne::FourCharCodeFromText;

// The creator the desktop gives TIFF files.
constexpr FourCharCode kTiffCreator = FourCharCodeFromText("ogle");

// The type a file of this output kind is marked with: the text kinds are
// plain text, every unknown kind the native document.
FourCharCode FinderTypeOf(FourCharCode saveType) {
  for (const char* kind : {"QXFF", "EPSF", "PDF ", "svg ", "PICT", "TIFF", "PNGf", "JPEG", "GIFf"})
    if (saveType == FourCharCodeFromText(kind)) return saveType;
  for (const char* kind : {"TEXT", "LTeX", "AMTX", "WIKI", "MML ", "AMAT", "SPCH"})
    if (saveType == FourCharCodeFromText(kind)) return FourCharCodeFromText("TEXT");
  return FourCharCodeFromText("QXFF");
}

short CreationError(int error) {
  switch (error) {
    case EEXIST: return kDuplicateFilename;
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return kBadFilename;
    case ENOENT:
    case ENOTDIR: return kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionError;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case ENOMEM: return kOutOfMemory;
    default: return kIoError;
  }
}

}  // namespace

bool IsSingleFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::unique_ptr<Target> Target::Create(const std::string& folder, const std::string& name, FourCharCode saveType,
                                       short& err) {
  if (!IsSingleFileName(name)) {
    err = kBadFilename;
    return nullptr;
  }
  const std::string path = folder + "/" + name;
  // Never through a link planted under the name: the file is made new.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    err = CreationError(errno);
    return nullptr;
  }
  const FourCharCode type = FinderTypeOf(saveType);
  (void)vorne::WriteFinderInfo(path, type, type == FourCharCodeFromText("TIFF") ? kTiffCreator : files::kCreatorCode);
  return std::unique_ptr<Target>(new Target(descriptor, path));
}

Target::~Target() { ::close(m_descriptor); }

void Target::Discard() {
  struct stat made {
  }, named{};
  if (::fstat(m_descriptor, &made) != 0 || ::lstat(m_path.c_str(), &named) != 0) return;
  if (made.st_dev == named.st_dev && made.st_ino == named.st_ino) ::unlink(m_path.c_str());
}

bool Target::Write(std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t wrote = ::write(m_descriptor, bytes.data() + written, bytes.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    written += static_cast<std::size_t>(wrote);
  }
  return ::ftruncate(m_descriptor, static_cast<off_t>(bytes.size())) == 0;
}

}  // namespace batch
