#include "app/batch/BatchTarget.h"

#include "app/batch/BatchConvert.h"
#include "app/files/CFileInspector.h"
#include "platform/core/FileReplace.h"
#include "platform/fs/FinderInfo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace batch {

namespace {

using vorne::FourCharCode;
using vorne::FourCharCodeFromText;

// The start of a temporary file's name in the destination folder: hidden,
// and swept away by the next run into the folder when its run was killed.
const std::string kBatchTemporaryName = std::string(vorne::kTemporaryStem) + "batch";
// Outputs are readable by all (less the user's mask), as files the user makes usually are.
constexpr mode_t kOutputFileMode = 0644;
// Rounds of moving an output taken meanwhile aside before the name is given up.
constexpr int kCommitAttempts = 100;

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
                                       short& err, bool nameMayBeTaken) {
  if (!IsSingleFileName(name)) {
    err = kBadFilename;
    return nullptr;
  }
  const std::string path = folder + "/" + name;
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0) {
    if (!nameMayBeTaken) {
      err = kDuplicateFilename;
      return nullptr;
    }
  } else if (errno != ENOENT) {
    err = CreationError(errno);
    return nullptr;
  }
  // A hidden name of its own: runs into one folder never share one.
  std::string temporary;
  const int descriptor = vorne::CreateTemporary(folder + "/" + kBatchTemporaryName, kOutputFileMode, temporary);
  if (descriptor < 0) {
    err = CreationError(errno);
    return nullptr;
  }
  const FourCharCode type = FinderTypeOf(saveType);
  (void)vorne::WriteFinderInfo(temporary, type,
                               type == FourCharCodeFromText("TIFF") ? kTiffCreator : files::kCreatorCode);
  return std::unique_ptr<Target>(new Target(descriptor, folder, name, std::move(temporary)));
}

Target::~Target() {
  Discard();
  ::close(m_descriptor);
}

void Target::Discard() {
  if (m_temporary.empty()) return;
  ::unlink(m_temporary.c_str());
  m_temporary.clear();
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

bool Target::Commit(bool renameConflict, std::FILE* log, short& err, std::string* reason) {
  if (m_temporary.empty()) return false;
  const std::string path = m_folder + "/" + m_name;
  // Another run may take the name again between a move aside and the
  // rename; each round moves its file aside in turn.
  for (int attempt = 0; attempt < kCommitAttempts; ++attempt) {
    const int error = vorne::RenameWithoutReplacing(m_temporary, path);
    if (error == 0) {
      m_temporary.clear();
      return true;
    }
    if (error != EEXIST || !renameConflict) {
      err = CreationError(error);
      return false;
    }
    if (const int moveFailure = BatchConvert::RenameConflict(m_folder, m_name, log); moveFailure != 0) {
      err = CreationError(moveFailure);
      if (reason) *reason = BatchConvert::MoveAsideFailure(m_name, moveFailure);
      return false;
    }
  }
  err = kDuplicateFilename;
  return false;
}

}  // namespace batch
