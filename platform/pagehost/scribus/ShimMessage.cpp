/*
 * Turns a message into one flat run of counted strings and back. Nothing in the bytes marks a
 * string as verb, key or value: position alone decides, so both directions must keep the same
 * order. Decoding collects the strings first and builds the message only once their number fits.
 */
#include "platform/pagehost/scribus/ShimMessage.h"

#include <cstdint>

namespace vorne::pagehost::scribus {

namespace {

// Every count is four bytes, most significant first.
constexpr std::size_t kCountBytes = 4;

void AppendString(std::string& out, std::string_view text) {
  const auto count = static_cast<std::uint32_t>(text.size());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((count >> shift) & 0xFF));
  out.append(text);
}

}  // namespace

std::optional<std::string> ShimMessage::Field(std::string_view key) const {
  for (const auto& [name, value] : fields)
    if (name == key) return value;
  return std::nullopt;
}

// The size is not checked here; ShimChannel::Send compares the result with the limit.
std::string EncodeShimMessage(const ShimMessage& message) {
  std::string out;
  AppendString(out, message.verb);
  for (const auto& [key, value] : message.fields) {
    AppendString(out, key);
    AppendString(out, value);
  }
  return out;
}

DecodedShimMessage DecodeShimMessage(std::string_view bytes) {
  if (bytes.size() > kMaxShimMessageBytes) return {std::nullopt, "the message is larger than 1 MiB"};
  std::vector<std::string> strings;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < kCountBytes) return {std::nullopt, "the message ends inside a count"};
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < kCountBytes; ++i) count = (count << 8) | static_cast<unsigned char>(bytes[at + i]);
    at += kCountBytes;
    // Compared with what is left before substr is called, because substr would quietly shorten the
    // string instead of failing.
    if (count > bytes.size() - at) return {std::nullopt, "a string runs past the end of the message"};
    strings.emplace_back(bytes.substr(at, count));
    at += count;
  }
  if (strings.empty() || strings[0].empty()) return {std::nullopt, "the message has no verb"};
  // A verb and n fields make 2n + 1 strings, three for one field, so an even number means a key
  // without a value.
  if (strings.size() % 2 == 0) return {std::nullopt, "a field of the message has no value"};
  ShimMessage message{strings[0], {}};
  for (std::size_t i = 1; i + 1 < strings.size(); i += 2) message.Set(std::move(strings[i]), std::move(strings[i + 1]));
  return {std::move(message), {}};
}

}  // namespace vorne::pagehost::scribus
