#pragma once
// The document's handle on its file: the data fork (the file's bytes) read
// and written whole, the resource fork (a typed-resource file beside it,
// named with ".rsrc"), and the type and creator codes.
#include "platform/core/FourCharCode.h"

#include <string>
#include <string_view>

namespace files {

class QXFile {
 public:
  explicit QXFile(std::string path) : m_Path(std::move(path)) {}
  // Open forks stay open: their owner closes them first.
  virtual ~QXFile() = default;
  QXFile(const QXFile&) = delete;
  QXFile& operator=(const QXFile&) = delete;

  std::string CopyName() const;
  const std::string& GetSpecifier() const { return m_Path; }
  // True when `path` names the same file (the same device and inode, or the same path when neither exists).
  bool UsesSpecifier(const std::string& path) const;

  // Sets the type and creator, the flags and the rest cleared; creates the
  // resource fork when asked. Returns 0 or an errno value.
  int SetFileInfo(vorne::FourCharCode creator, vorne::FourCharCode type, bool makeResourceFork);

  // The data fork's descriptor, or -1. O_RDONLY, O_WRONLY or O_RDWR; a write
  // permission creates the file.
  int OpenDataFork(int permission);
  int CloseDataFork();
  // The whole data fork from its start. Throws std::system_error on a file
  // system error, and for a fork larger than the memory limit.
  std::string ReadDataFork();
  // Writes the bytes from the start (while WriteFromStart is set) and cuts
  // the fork after them; returns the bytes written.
  long WriteDataFork(const void* bytes, long count);

  // Replaces the whole data fork, as every save does: the bytes go under a
  // temporary name beside the file, which is renamed over it, so a failure
  // leaves the old file as it was. Empty, or the reason.
  std::string ReplaceDataFork(std::string_view bytes) const;

  // The resource fork's path once opened, or empty. Throws std::system_error
  // when it cannot be opened.
  const std::string& OpenResourceFork(int permission);
  int CloseResourceFork();

  bool m_WriteFromStart = true;

 private:
  std::string ResourcePath() const { return m_Path + ".rsrc"; }

  std::string m_Path;
  int m_DataFork = -1;
  int m_ResourceFork = -1;
  std::string m_OpenResourcePath;
};

}  // namespace files
