/*
 * Wraps platform calls for character conversion, opening URLs and reading the clipboard. Arguments
 * are checked here first, and failures come back as status codes or, for characters, as 0. The
 * clipboard reader asks for the size, allocates a block of that size and then fills it.
 */
#include "foundation/UtilSystem.h"

#include "foundation/HMemory.h"
#include "platform/text/MacRoman.h"
#include "platform/url/UrlOpener.h"

#include <string_view>

unsigned short Unicode2MacRoman(unsigned short value) {
  // The first 128 codes are the same in both sets and need no table.
  if (value < 128) return value;
  return vorne::UnicodeToMacRoman(value);
}

unsigned short MacRoman2Unicode(unsigned short value) {
  if (value < 128) return value;
  // Without this test the cast to one byte would turn 321 into 65.
  if (value > 255) return 0;
  return vorne::MacRomanToUnicode(static_cast<std::uint8_t>(value));
}

long LaunchURL(const char* url, long length) {
  if (!url || length < 0) return vorne::paramErr;
  return vorne::OpenUrl(std::string_view(url, static_cast<std::size_t>(length)));
}

long LaunchURL(const unsigned char* url) {
  if (!url) return vorne::paramErr;
  return LaunchURL(reinterpret_cast<const char*>(url + 1), url[0]);
}

vorne::OSStatus ScrapHasFlavor(vorne::ScrapRef scrap, vorne::ScrapFlavorType type, unsigned char* has) {
  vorne::ScrapFlavorFlags flags = 0;
  vorne::OSStatus err = vorne::GetScrapFlavorFlags(scrap, type, &flags);
  if (err == vorne::noErr) {
    if (has) *has = 1;
    return vorne::noErr;
  }
  // A missing flavour is an answer, not a failure, so the error becomes noErr.
  if (err == vorne::noTypeErr) {
    if (has) *has = 0;
    return vorne::noErr;
  }
  return err;
}

vorne::OSStatus GetScrapFlavorDataH(vorne::ScrapRef scrap, vorne::ScrapFlavorType type, char*** data) {
  if (!data) return vorne::paramErr;
  long size = 0;
  vorne::OSStatus err = vorne::GetScrapFlavorSize(scrap, type, &size);
  if (err != vorne::noErr) return err;
  char** block = vorne::NewHandle(size);
  if (!block) return vorne::MemError();
  // The raw address `*block` is handed out below, so the block is locked until the read is over.
  vorne::HLock(block);
  long read = size;
  err = vorne::GetScrapFlavorData(scrap, type, &read, *block);
  vorne::HUnlock(block);
  // The block is freed here and `data` set to null; the earlier error returns leave `data`
  // untouched.
  if (err != vorne::noErr) {
    dispose_handle(block);
    *data = nullptr;
    return err;
  }
  *data = block;
  return vorne::noErr;
}
