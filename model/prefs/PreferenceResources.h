// Reading and writing single resources of the current (preference) file, and
// the byte layouts of the values they hold. Stored bytes are in the
// machine's order except the fields the type's byte-order flipper converts.
#pragma once

#include "platform/res/ResourceManager.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace prefres {

using Bytes = std::vector<std::uint8_t>;

inline constexpr vorne::ResID kPrefID = 5335;
inline constexpr vorne::ResID kPrefSecondID = 5336;
// Settings tables begin with this version; any other makes the table unused.
inline constexpr std::int32_t kSettingsVersion = 71;
inline constexpr std::size_t kVersionBytes = 4;

// The bytes of a resource of the current file (after its flipper), or
// nullopt when it is absent or cannot be loaded.
std::optional<Bytes> ReadResource(vorne::ResType type, vorne::ResID id);
// Takes any resource of that type and ID out, then adds `bytes` under the
// name and writes it; false when the file refused the new resource.
bool ReplaceResource(vorne::ResType type, vorne::ResID id, const char* name, const Bytes& bytes);
// Replaces the resource only when its stored bytes differ (or it is absent).
bool WriteWhenChanged(vorne::ResType type, vorne::ResID id, const char* name, const Bytes& bytes);

template <typename T>
T Get(const Bytes& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

template <typename T>
void Put(Bytes& bytes, std::size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace prefres
