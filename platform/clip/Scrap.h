#pragma once
// The clipboard: one current scrap holding data by four-character flavour.
// The data lives in a back end: in memory unless the desktop installs its
// own (the Qt one keeps the system clipboard, a MIME type per flavour).
#include "platform/core/FourCharCode.h"
#include "platform/core/Memory.h"

#include <cstdint>
#include <map>
#include <optional>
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

// Where the flavours are kept.
class ScrapBackEnd {
 public:
  virtual ~ScrapBackEnd() = default;
  virtual OSStatus Clear() = 0;
  virtual OSStatus Put(ScrapFlavorType type, std::vector<std::uint8_t> bytes) = 0;
  // The flavour's bytes; nothing when the clipboard has no such flavour.
  virtual std::optional<std::vector<std::uint8_t>> Get(ScrapFlavorType type) = 0;
  virtual bool Has(ScrapFlavorType type) = 0;
};

// Keeps the flavours in the process (the default back end).
class MemoryScrapBackEnd : public ScrapBackEnd {
 public:
  OSStatus Clear() override;
  OSStatus Put(ScrapFlavorType type, std::vector<std::uint8_t> bytes) override;
  std::optional<std::vector<std::uint8_t>> Get(ScrapFlavorType type) override;
  bool Has(ScrapFlavorType type) override;

 private:
  OpaqueScrap m_Scrap;
};

ScrapBackEnd& CurrentScrapBackEnd();
void SetScrapBackEnd(ScrapBackEnd* backEnd);  // null restores the in-memory one

OSStatus GetCurrentScrap(ScrapRef* scrap);
// Empties the clipboard (the current scrap reference stays valid).
OSStatus ClearCurrentScrap();
OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags* flags);
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType type, long* size);
// Copies at most *size bytes and sets *size to the number copied.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType type, long* size, void* destination);
OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags flags, long size, const void* data);

}  // namespace vorne
