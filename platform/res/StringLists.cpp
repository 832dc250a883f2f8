#include "platform/res/StringLists.h"

#include "platform/core/ByteOrder.h"
#include "platform/res/ResourceManager.h"

#include <cstring>

namespace vorne {

void GetIndString(unsigned char* out, std::int16_t listId, std::int16_t index) {
  if (!out) return;
  out[0] = 0;
  Handle list = GetResource(kStringListType, listId);
  if (!list || index < 1) return;
  long size = GetHandleSize(list);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(*list);
  if (size < 2 || index > ReadBE16(bytes)) return;
  long at = 2;
  for (std::int16_t i = 1; i < index; ++i) {
    if (at >= size) return;
    at += 1 + bytes[at];
  }
  if (at >= size || at + 1 + bytes[at] > size) return;
  std::memcpy(out, bytes + at, 1 + bytes[at]);
}

}  // namespace vorne
