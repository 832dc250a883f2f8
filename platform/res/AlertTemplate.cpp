/*
 * Turns an alert's message, button texts and item numbers into one big-endian block and back. The
 * encoder checks nothing beyond text length, while the decoder refuses a block whose item numbers
 * or texts do not fit. Both walk the fields in the same order, so a change to one needs the same
 * change in the other.
 */
#include "platform/res/AlertTemplate.h"

#include "platform/core/ByteOrder.h"

namespace vorne {
namespace {

// Two int16 items and the button count come before the texts.
constexpr std::size_t kAlertHeaderBytes = 5;

// The length has one byte, so a longer text is cut to its first 255 bytes.
void AppendPString(std::vector<std::uint8_t>& out, const std::string& text) {
  const std::size_t n = text.size() > 255 ? 255 : text.size();
  out.push_back(static_cast<std::uint8_t>(n));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
}

// Moves `at` past the text only on success, so calls in a row read neighbouring texts. The first
// test must come first, as it guards the read of the length byte.
bool ReadPString(const std::uint8_t* bytes, std::size_t size, std::size_t& at, std::string& out) {
  if (at >= size || at + 1 + bytes[at] > size) return false;
  out.assign(reinterpret_cast<const char*>(bytes + at + 1), bytes[at]);
  at += 1 + bytes[at];
  return true;
}

bool NamesButton(std::int16_t item, std::size_t buttons) {
  return item >= 1 && static_cast<std::size_t>(item) <= buttons;
}

}  // namespace

std::vector<std::uint8_t> EncodeAlertTemplate(const AlertTemplate& alert) {
  std::vector<std::uint8_t> out(kAlertHeaderBytes);
  WriteBE16(out.data(), static_cast<std::uint16_t>(alert.defaultItem));
  WriteBE16(out.data() + 2, static_cast<std::uint16_t>(alert.cancelItem));
  out[4] = static_cast<std::uint8_t>(alert.buttons.size());
  for (const std::string& button : alert.buttons) AppendPString(out, button);
  AppendPString(out, alert.message);
  return out;
}

std::optional<AlertTemplate> DecodeAlertTemplate(const std::uint8_t* bytes, std::size_t size) {
  if (!bytes || size < kAlertHeaderBytes) return std::nullopt;
  AlertTemplate alert;
  alert.defaultItem = static_cast<std::int16_t>(ReadBE16(bytes));
  alert.cancelItem = static_cast<std::int16_t>(ReadBE16(bytes + 2));
  const std::size_t count = bytes[4];
  if (count == 0 || count > kMaxAlertButtons) return std::nullopt;
  if (!NamesButton(alert.defaultItem, count)) return std::nullopt;
  // Zero is accepted here but not for the default item: an alert may lack a cancel button.
  if (alert.cancelItem != 0 && !NamesButton(alert.cancelItem, count)) return std::nullopt;
  std::size_t at = kAlertHeaderBytes;
  alert.buttons.resize(count);
  for (std::string& button : alert.buttons)
    if (!ReadPString(bytes, size, at, button)) return std::nullopt;
  if (!ReadPString(bytes, size, at, alert.message)) return std::nullopt;
  return alert;
}

}  // namespace vorne
