#pragma once
// One message between the page-layout plug-in's process and the script that
// runs inside the layout program: a verb and named text fields. On the wire
// a message is a sequence of strings, each a 32-bit big-endian byte count and
// that many UTF-8 bytes: the verb first, then each field's key and value. The
// receiving side never evaluates what it reads; it looks fields up by name.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorne::pagehost::scribus {

// No message may be larger: a peer that sends more is refused, so neither
// side ever holds more than this for one message.
inline constexpr std::size_t kMaxShimMessageBytes = std::size_t{1} << 20;

struct ShimMessage {
  std::string verb;
  std::vector<std::pair<std::string, std::string>> fields;

  ShimMessage& Set(std::string key, std::string value) {
    fields.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  // The value of the first field of that key; nothing when it is missing.
  std::optional<std::string> Field(std::string_view key) const;
  bool operator==(const ShimMessage&) const = default;
};

// The message's bytes without the frame's length prefix.
std::string EncodeShimMessage(const ShimMessage& message);

// The message the bytes hold, or an error text: an empty verb, a count that
// runs past the end or a key without its value is refused.
struct DecodedShimMessage {
  std::optional<ShimMessage> message;
  std::string error;
};
DecodedShimMessage DecodeShimMessage(std::string_view bytes);

}  // namespace vorne::pagehost::scribus
