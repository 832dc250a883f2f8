#pragma once
// An alert template: the message (with ^0 to ^3 standing for the parameter
// texts) and the buttons, with the items that Return and Escape choose.
// Stored as resource type 'ALRT', big-endian:
//   int16 default item, int16 cancel item (0: none), uint8 button count,
//   the buttons' length-prefixed texts, then the message's.
#include "platform/core/FourCharCode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorne {

inline constexpr FourCharCode kAlertTemplateType = MakeFourCharCode('A', 'L', 'R', 'T');
// Classic alerts have at most this many buttons.
inline constexpr std::size_t kMaxAlertButtons = 4;

struct AlertTemplate {
  std::string message;               // Mac OS Roman
  std::vector<std::string> buttons;  // Mac OS Roman, item 1 first
  std::int16_t defaultItem = 1;
  std::int16_t cancelItem = 0;
};

std::vector<std::uint8_t> EncodeAlertTemplate(const AlertTemplate& alert);
// Nullopt for bytes that do not hold one well-formed template: no buttons,
// too many, a default or cancel item that names no button, or a short block.
std::optional<AlertTemplate> DecodeAlertTemplate(const std::uint8_t* bytes, std::size_t size);

}  // namespace vorne
