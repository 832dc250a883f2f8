// Outside bytes read as a math clip file: no crash, no hang, and a clip that
// comes out has a name that fits the file's field and text within the limit.
#include "editor/MathClipFiles.h"
#include "platform/core/Limits.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<MacroEntry> clip = ReadClipFile(bytes);
  if (!clip) return 0;
  if (clip->name.size() > clipfile::kLongestName || clip->text.size() > vorne::limits::kMaxQxfTextBytes ||
      (clip->key.modifiers & ~kHotKeyModifierMask) != 0) {
    std::fprintf(stderr, "broken clip from a file\n");
    std::abort();
  }
  // What is read writes back to the same header.
  const std::optional<clipfile::Header> header = ReadClipIndexAndName(ClipFileBytes(*clip, 0));
  if (!header || header->name != clip->name) std::abort();
  return 0;
}
