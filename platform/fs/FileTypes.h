#pragma once
// The four-character type and creator of a file, kept in the file's
// extended attributes ("user.vorne.type", "user.vorne.creator"). File
// systems without user attributes keep no type: callers then recognise the
// file by its name or content.
#include "platform/core/FourCharCode.h"

#include <string>

namespace vorne {

// True when both attributes were stored.
bool SetFileTypeAndCreator(const std::string& path, FourCharCode type, FourCharCode creator);
// The stored type, or 0 when the file has none.
FourCharCode GetFileType(const std::string& path);

}  // namespace vorne
