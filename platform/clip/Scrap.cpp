#include "platform/clip/Scrap.h"

#include <cstring>

namespace vorne {
namespace {

OpaqueScrap& Current() {
  static OpaqueScrap scrap;
  return scrap;
}

const std::vector<std::uint8_t>* Find(ScrapRef scrap, ScrapFlavorType type) {
  if (!scrap) return nullptr;
  auto it = scrap->flavors.find(type);
  return it == scrap->flavors.end() ? nullptr : &it->second;
}

}  // namespace

OSStatus GetCurrentScrap(ScrapRef* scrap) {
  if (!scrap) return paramErr;
  *scrap = &Current();
  return noErr;
}

OSStatus ClearCurrentScrap() {
  Current().flavors.clear();
  return noErr;
}

OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags* flags) {
  if (!scrap) return paramErr;
  if (!Find(scrap, type)) return noTypeErr;
  if (flags) *flags = 0;
  return noErr;
}

OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType type, long* size) {
  if (!scrap || !size) return paramErr;
  const auto* data = Find(scrap, type);
  if (!data) return noTypeErr;
  *size = static_cast<long>(data->size());
  return noErr;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType type, long* size, void* destination) {
  if (!scrap || !size || *size < 0 || (*size > 0 && !destination)) return paramErr;
  const auto* data = Find(scrap, type);
  if (!data) return noTypeErr;
  long n = *size < static_cast<long>(data->size()) ? *size : static_cast<long>(data->size());
  if (n > 0) std::memcpy(destination, data->data(), n);
  *size = n;
  return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags, long size, const void* data) {
  if (!scrap || size < 0 || (size > 0 && !data)) return paramErr;
  auto& stored = scrap->flavors[type];
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  stored.assign(bytes, bytes + size);
  return noErr;
}

}  // namespace vorne
