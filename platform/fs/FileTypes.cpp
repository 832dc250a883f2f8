#include "platform/fs/FileTypes.h"

#include <sys/xattr.h>

namespace vorne {
namespace {

constexpr const char* kTypeAttribute = "user.vorne.type";
constexpr const char* kCreatorAttribute = "user.vorne.creator";
constexpr std::size_t kCodeBytes = 4;

bool Store(const std::string& path, const char* attribute, FourCharCode code) {
  char bytes[kCodeBytes] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
                            static_cast<char>(code)};
  return ::setxattr(path.c_str(), attribute, bytes, kCodeBytes, 0) == 0;
}

}  // namespace

bool SetFileTypeAndCreator(const std::string& path, FourCharCode type, FourCharCode creator) {
  bool typeStored = Store(path, kTypeAttribute, type);
  bool creatorStored = Store(path, kCreatorAttribute, creator);
  return typeStored && creatorStored;
}

FourCharCode GetFileType(const std::string& path) {
  unsigned char bytes[kCodeBytes] = {};
  if (::getxattr(path.c_str(), kTypeAttribute, bytes, kCodeBytes) != static_cast<ssize_t>(kCodeBytes)) return 0;
  return MakeFourCharCode(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace vorne
