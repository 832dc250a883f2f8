#pragma once
// Where a recovered equation came from: beside each recovery file a small
// file names the file its document was bound to and the kind it saves as,
// so that a recovered document keeps its file's name and place.
#include "platform/core/FourCharCode.h"

#include <optional>
#include <string>

namespace vorne {

struct RecoveryOrigin {
  std::string path;  // the document's file
  FourCharCode kind = 0;
};

// The origin file beside the recovery file `recoveryPath`.
std::string RecoveryOriginPath(const std::string& recoveryPath);
// Written whole (replaced atomically); empty, or the reason it could not be.
std::string WriteRecoveryOrigin(const std::string& recoveryPath, const RecoveryOrigin& origin);
// None when there is no origin file or it is not one (too long, no path).
std::optional<RecoveryOrigin> ReadRecoveryOrigin(const std::string& recoveryPath);
void RemoveRecoveryOrigin(const std::string& recoveryPath);

}  // namespace vorne
