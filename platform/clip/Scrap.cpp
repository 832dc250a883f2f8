#include "platform/clip/Scrap.h"

#include <cstring>

namespace vorne {
namespace {

MemoryScrapBackEnd& DefaultScrapBackEnd() {
  static MemoryScrapBackEnd backEnd;
  return backEnd;
}

ScrapBackEnd*& InstalledScrapBackEnd() {
  static ScrapBackEnd* backEnd = nullptr;
  return backEnd;
}

// The handle callers hold; the flavours themselves live in the back end.
OpaqueScrap& CurrentScrap() {
  static OpaqueScrap scrap;
  return scrap;
}

}  // namespace

OSStatus MemoryScrapBackEnd::Clear() {
  m_Scrap.flavors.clear();
  return noErr;
}

OSStatus MemoryScrapBackEnd::Put(ScrapFlavorType type, std::vector<std::uint8_t> bytes) {
  m_Scrap.flavors[type] = std::move(bytes);
  return noErr;
}

std::optional<std::vector<std::uint8_t>> MemoryScrapBackEnd::Get(ScrapFlavorType type) {
  auto it = m_Scrap.flavors.find(type);
  if (it == m_Scrap.flavors.end()) return std::nullopt;
  return it->second;
}

bool MemoryScrapBackEnd::Has(ScrapFlavorType type) { return m_Scrap.flavors.count(type) != 0; }

ScrapBackEnd& CurrentScrapBackEnd() {
  ScrapBackEnd* installed = InstalledScrapBackEnd();
  return installed ? *installed : DefaultScrapBackEnd();
}

void SetScrapBackEnd(ScrapBackEnd* backEnd) { InstalledScrapBackEnd() = backEnd; }

OSStatus GetCurrentScrap(ScrapRef* scrap) {
  if (!scrap) return paramErr;
  *scrap = &CurrentScrap();
  return noErr;
}

OSStatus ClearCurrentScrap() { return CurrentScrapBackEnd().Clear(); }

OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags* flags) {
  if (!scrap) return paramErr;
  if (!CurrentScrapBackEnd().Has(type)) return noTypeErr;
  if (flags) *flags = 0;
  return noErr;
}

OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType type, long* size) {
  if (!scrap || !size) return paramErr;
  const auto data = CurrentScrapBackEnd().Get(type);
  if (!data) return noTypeErr;
  *size = static_cast<long>(data->size());
  return noErr;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType type, long* size, void* destination) {
  if (!scrap || !size || *size < 0 || (*size > 0 && !destination)) return paramErr;
  const auto data = CurrentScrapBackEnd().Get(type);
  if (!data) return noTypeErr;
  long n = *size < static_cast<long>(data->size()) ? *size : static_cast<long>(data->size());
  if (n > 0) std::memcpy(destination, data->data(), n);
  *size = n;
  return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags, long size, const void* data) {
  if (!scrap || size < 0 || (size > 0 && !data)) return paramErr;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return CurrentScrapBackEnd().Put(type, std::vector<std::uint8_t>(bytes, bytes + size));
}

}  // namespace vorne
