#include "platform/fs/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorne {

namespace {

class OpenedFile {
 public:
  explicit OpenedFile(int fd) : m_Fd(fd) {}
  ~OpenedFile() {
    if (m_Fd >= 0) ::close(m_Fd);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  int get() const { return m_Fd; }

 private:
  int m_Fd;
};

// Without O_NONBLOCK, opening a FIFO nobody writes to would wait forever.
int OpenWithoutBlocking(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// The file's status, or why it is not read: missing or no regular file.
bool IsOpenRegularFile(int fd, struct stat& info, FileReadResult& result) {
  if (fd < 0 || ::fstat(fd, &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) {
    result.status = FileReadStatus::kNotRegular;
    return false;
  }
  return true;
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  const OpenedFile fd(OpenWithoutBlocking(path));
  struct stat info {};
  if (!IsOpenRegularFile(fd.get(), info, result)) return result;
  if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > maxBytes) {
    result.status = FileReadStatus::kTooLarge;
    return result;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  // One byte more than the file holds is asked for: a file read whole ends
  // short of it, so its end is seen without a second read, and a byte there
  // means the file grew since fstat: refused rather than cut.
  result.bytes.resize(size + 1);
  std::size_t done = 0;
  while (done <= size) {
    const ssize_t got = ::read(fd.get(), result.bytes.data() + done, size + 1 - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
    if (done == size) break;
  }
  if (done != size) {
    result.bytes.clear();
    result.status = FileReadStatus::kFailed;
    return result;
  }
  result.bytes.resize(size);
  result.status = FileReadStatus::kRead;
  return result;
}

FileReadResult ReadRegularFileHead(const std::string& path, std::size_t headBytes) {
  FileReadResult result;
  const OpenedFile fd(OpenWithoutBlocking(path));
  struct stat info {};
  if (!IsOpenRegularFile(fd.get(), info, result)) return result;
  result.bytes.resize(headBytes);
  std::size_t done = 0;
  while (done < headBytes) {
    const ssize_t got = ::read(fd.get(), result.bytes.data() + done, headBytes - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.bytes.clear();
      result.status = FileReadStatus::kFailed;
      return result;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  result.bytes.resize(done);
  result.status = FileReadStatus::kRead;
  return result;
}

std::string SpecialFileKind(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  if (S_ISFIFO(info.st_mode)) return "a pipe";
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return "a device";
}

}  // namespace vorne
