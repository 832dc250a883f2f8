#include "platform/pagehost/HostFiles.h"

#include "platform/fs/FinderInfo.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorne::pagehost {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_Fd(fd) {}
  ~FileDescriptor() {
    if (m_Fd >= 0) ::close(m_Fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_Fd; }

 private:
  int m_Fd;
};

}  // namespace

bool WriteNewFile(const std::string& path, std::string_view bytes) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
  std::string temp = folder + "/.vorne-new-XXXXXX";
  const FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t wrote = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(wrote);
  }
  ok = ok && ::fchmod(fd.get(), 0644) == 0 && ::fsync(fd.get()) == 0;
  // link() fails with EEXIST when the name appeared meanwhile: nothing is
  // ever replaced, whoever wrote it.
  ok = ok && ::link(temp.c_str(), path.c_str()) == 0;
  ::unlink(temp.c_str());
  return ok;
}

bool CopyRegularFileToNew(const std::string& from, const std::string& to, std::size_t maxBytes) {
  const FileReadResult source = ReadRegularFile(from, maxBytes);
  if (!source.ok() || !WriteNewFile(to, source.bytes)) return false;
  if (const std::optional<FinderInfo> info = ReadFinderInfo(from)) WriteFinderInfo(to, info->type, info->creator);
  return true;
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool EntryExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace vorne::pagehost
