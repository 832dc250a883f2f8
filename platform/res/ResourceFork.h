#pragma once
// The classic resource-map layout, kept in an ordinary file: a 16-byte
// header (data offset, map offset, data length, map length), the data area
// (each resource a 32-bit length and its bytes) and the map (type list,
// reference lists, name list). All values big-endian.
#include "platform/core/FourCharCode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorne {

struct ResourceEntry {
  FourCharCode type = 0;
  std::int16_t id = 0;
  std::uint8_t attributes = 0;
  std::optional<std::string> name;  // bytes of the length-prefixed name
  std::vector<std::uint8_t> data;   // as stored (big-endian fields)
};

struct ResourceForkContents {
  std::uint16_t mapAttributes = 0;
  std::vector<ResourceEntry> entries;
};

// Parses a whole file. Every offset, count and length is checked against the
// bytes held; a bad file gives nullopt and a reason in `error`.
std::optional<ResourceForkContents> ParseResourceFork(const std::uint8_t* bytes, std::size_t size,
                                                      std::string* error = nullptr);

// Lays the contents out; false (with a reason) when they exceed what the map's
// 16-bit offsets and 24-bit data offsets can address.
bool SerializeResourceFork(const ResourceForkContents& contents, std::vector<std::uint8_t>& out,
                           std::string* error = nullptr);

}  // namespace vorne
