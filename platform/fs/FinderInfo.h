#pragma once
// A file's type and creator codes, kept as a user.* extended attribute (the
// 32 bytes of the old Finder information, big-endian), and a file's kind
// told from its first bytes where the attribute is missing.
#include "platform/core/FourCharCode.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorne {

inline constexpr const char* kFinderInfoAttribute = "user.vorne.finderinfo";
inline constexpr std::size_t kFinderInfoBytes = 32;

struct FinderInfo {
  FourCharCode type = 0;
  FourCharCode creator = 0;
  std::uint16_t flags = 0;
};

// The file's Finder information; nothing when the file has none or it cannot be read.
std::optional<FinderInfo> ReadFinderInfo(const std::string& path);

// The file's type code, or 0 when it has none.
FourCharCode ReadFileType(const std::string& path);

// Sets the type and creator with the flags, location and the rest zeroed.
// Returns 0, or the errno of the failure (ENOTSUP where the file system keeps
// no user attributes).
int WriteFinderInfo(const std::string& path, FourCharCode type, FourCharCode creator);

// The file type the first bytes show ('EPSF', 'PDF ', 'PNGf', 'JPEG', 'GIFf',
// 'TIFF', 'PICT', 'WMF ', 'svg ', 'MML ', 'QXFF'), or 0 when they show none.
FourCharCode SniffFileType(std::string_view firstBytes);

// How many first bytes SniffFileType looks at (a PICT file's picture starts after 512).
inline constexpr std::size_t kSniffBytes = 1024;

}  // namespace vorne
