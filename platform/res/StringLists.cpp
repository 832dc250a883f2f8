#include "platform/res/StringLists.h"

#include "platform/core/ByteOrder.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ResourceManager.h"
#include "platform/text/MacRoman.h"

#include <cstring>
#include <vector>

namespace vorne {
namespace {

void CopyItem(unsigned char* out, const std::uint8_t* bytes, long size, std::int16_t index) {
  if (size < 2 || index > ReadBE16(bytes)) return;
  long at = 2;
  for (std::int16_t i = 1; i < index; ++i) {
    if (at >= size) return;
    at += 1 + bytes[at];
  }
  if (at >= size || at + 1 + bytes[at] > size) return;
  std::memcpy(out, bytes + at, 1 + bytes[at]);
}

}  // namespace

void GetIndString(unsigned char* out, std::int16_t listId, std::int16_t index) {
  if (!out) return;
  out[0] = 0;
  if (index < 1) return;
  // The program's own texts are read-only and safe on any thread; the open
  // resource files are searched only for lists the program does not ship.
  std::vector<std::uint8_t> shipped;
  if (ProgramTextResource(kStringListType, listId, shipped)) {
    CopyItem(out, shipped.data(), static_cast<long>(shipped.size()), index);
    return;
  }
  Handle list = GetResource(kStringListType, listId);
  if (!list) return;
  CopyItem(out, reinterpret_cast<const std::uint8_t*>(*list), GetHandleSize(list), index);
}

std::string IndStringForScreen(std::int16_t listId, std::int16_t index) {
  unsigned char text[256];
  GetIndString(text, listId, index);
  return MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(text + 1), text[0]));
}

}  // namespace vorne
