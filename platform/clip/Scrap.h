#pragma once
// The clipboard: one current scrap holding data by four-character flavour.
// Kept in memory; a desktop bridge can be added behind the same calls.
#include "platform/core/FourCharCode.h"
#include "platform/core/Memory.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vorne {

using ScrapFlavorType = FourCharCode;
using ScrapFlavorFlags = std::uint32_t;

struct OpaqueScrap {
  std::map<ScrapFlavorType, std::vector<std::uint8_t>> flavors;
};
using ScrapRef = OpaqueScrap*;

inline constexpr OSStatus noTypeErr = -102;
inline constexpr OSStatus internalScrapErr = -4988;

OSStatus GetCurrentScrap(ScrapRef* scrap);
// Empties the clipboard (the current scrap reference stays valid).
OSStatus ClearCurrentScrap();
OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags* flags);
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType type, long* size);
// Copies at most *size bytes and sets *size to the number copied.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType type, long* size, void* destination);
OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags flags, long size, const void* data);

}  // namespace vorne
