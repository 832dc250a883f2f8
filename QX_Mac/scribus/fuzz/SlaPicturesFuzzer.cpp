// The reader of a saved Scribus document's picture frames, over any bytes.
#include "QX_Mac/scribus/SlaPictures.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const vorne::qxplugin::SlaPictures read = vorne::qxplugin::ParseSlaPictures(text, "/docs");
  // Every file named is absolute, whatever the document said.
  for (const vorne::qxplugin::SlaPicture& picture : read.pictures)
    if (picture.file.empty() || picture.file[0] != '/') __builtin_trap();
  return 0;
}
