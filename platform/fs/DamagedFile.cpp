#include "platform/fs/DamagedFile.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>

namespace vorne {
namespace {

// Names tried before giving up: far more damaged copies than anyone keeps.
constexpr int kMaxDamagedCopies = 1000;

}  // namespace

std::string MoveDamagedFileAside(const std::string& path) {
  for (int copy = 1; copy <= kMaxDamagedCopies; ++copy) {
    const std::string aside = path + ".damaged" + (copy == 1 ? std::string() : "-" + std::to_string(copy));
    // Taken only when free: an earlier copy is never replaced, even by a
    // copy made at the same moment by another process.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace vorne
