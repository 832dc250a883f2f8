// Feeds arbitrary font names, as documents bring them, to the rules that
// split a full name into family and face and that find the installed full
// name again. The first byte is the face; the rest is split at newlines into
// the name and the entries of the font list it is matched against.
// Run it as the tests run, with FONTCONFIG_FILE set to the build's
// generated/fonts/fonts.conf: fontconfig itself leaks a few allocations while
// it reads some machines' own configuration, which LeakSanitizer reports at exit.
#include "foundation/OpenTypeFontNames.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// A list entry: a full entry has no room for the NUL that follows shorter names.
void ToEntry(std::string_view text, OpenTypeFontEntry& entry) {
  std::size_t n = text.size() > kOpenTypeFontNameMax ? kOpenTypeFontNameMax : text.size();
  entry.name[0] = static_cast<unsigned char>(n);
  std::memcpy(entry.name + 1, text.data(), n);
}

// A written name always stays inside its 256-byte buffer and ends in a NUL.
void CheckWritten(const unsigned char* name) {
  if (name[0] > 254 || name[1 + name[0]] != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const short face = static_cast<short>(data[0] & 0x7F);
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    std::size_t end = input.find('\n', start);
    pieces.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos || pieces.size() > 64) break;
    start = end + 1;
  }

  OpenTypeFontList list;
  list.Create(kOpenTypeFontListInitial);
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    OpenTypeFontEntry entry{};
    ToEntry(pieces[i], entry);
    list.Append(&entry, 1);
  }
  list.Sort();
  SetApplicationOpenTypeFontList(&list);

  // A full 255-byte name, with no room for a NUL after it, must be taken too.
  unsigned char name[256], family[256], full[256];
  std::size_t n = pieces[0].size() > 255 ? 255 : pieces[0].size();
  name[0] = static_cast<unsigned char>(n);
  std::memcpy(name + 1, pieces[0].data(), n);

  short outFace = -1;
  if (Simplify_OTF_FullName_Into_FamilyAndFace(name, face, family, outFace)) CheckWritten(family);
  if (outFace != -1 && (outFace & ~(face | 0x03))) __builtin_trap();

  short expandFace = face;
  std::memset(full, 0, sizeof full);
  if (Expand_OTF_FamilyAndStyle_Into_Fullname(name, expandFace, full)) CheckWritten(full);
  if (name[0] > n) __builtin_trap();

  SetApplicationOpenTypeFontList(nullptr);
  return 0;
}
