#include "platform/link/NotificationCenter.h"

namespace vorne::link {

namespace {

template <typename T>
const T* Get(const Dictionary& info, const std::string& key) {
  const auto found = info.find(key);
  if (found == info.end()) return nullptr;
  return std::get_if<T>(&found->second);
}

}  // namespace

const std::string* GetString(const Dictionary& info, const std::string& key) { return Get<std::string>(info, key); }

std::optional<std::int16_t> GetInt16(const Dictionary& info, const std::string& key) {
  if (const std::int16_t* value = Get<std::int16_t>(info, key)) return *value;
  return std::nullopt;
}

std::optional<std::uint32_t> GetUInt32(const Dictionary& info, const std::string& key) {
  if (const std::uint32_t* value = Get<std::uint32_t>(info, key)) return *value;
  return std::nullopt;
}

}  // namespace vorne::link
