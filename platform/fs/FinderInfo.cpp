#include "platform/fs/FinderInfo.h"

#include <sys/xattr.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace vorne {

namespace {

constexpr std::size_t kPictFileHeader = 512;
// A PICT picture's version opcode and version 2 after its size and frame.
constexpr std::string_view kPictVersion2("\x00\x11\x02\xFF", 4);
constexpr std::size_t kPictVersionOffset = 10;
// Version 1 pictures: the one-byte version opcode and version 1.
constexpr std::string_view kPictVersion1 = "\x11\x01";

FourCharCode Code(std::string_view four) {
  return (FourCharCode{static_cast<unsigned char>(four[0])} << 24) |
         (FourCharCode{static_cast<unsigned char>(four[1])} << 16) |
         (FourCharCode{static_cast<unsigned char>(four[2])} << 8) | FourCharCode{static_cast<unsigned char>(four[3])};
}

void PutCode(std::array<unsigned char, kFinderInfoBytes>& info, std::size_t at, FourCharCode code) {
  for (std::size_t i = 0; i < 4; ++i) info[at + i] = static_cast<unsigned char>(code >> (24 - 8 * i));
}

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

bool IsPict(std::string_view bytes, std::size_t at) {
  if (bytes.size() < at + kPictVersionOffset + kPictVersion2.size()) return false;
  const std::string_view version = bytes.substr(at + kPictVersionOffset, kPictVersion2.size());
  return version == kPictVersion2 || StartsWith(version, kPictVersion1);
}

// The first non-blank text, for the XML and equation-text kinds.
std::string_view TextStart(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view{} : bytes.substr(first);
}

}  // namespace

std::optional<FinderInfo> ReadFinderInfo(const std::string& path) {
  std::array<unsigned char, kFinderInfoBytes> info{};
  const ssize_t got = getxattr(path.c_str(), kFinderInfoAttribute, info.data(), info.size());
  if (got != static_cast<ssize_t>(info.size())) return std::nullopt;
  auto code = [&](std::size_t at) {
    return Code(std::string_view(reinterpret_cast<const char*>(info.data()) + at, 4));
  };
  return FinderInfo{code(0), code(4), static_cast<std::uint16_t>((info[8] << 8) | info[9])};
}

FourCharCode ReadFileType(const std::string& path) {
  const std::optional<FinderInfo> info = ReadFinderInfo(path);
  return info ? info->type : 0;
}

int WriteFinderInfo(const std::string& path, FourCharCode type, FourCharCode creator) {
  std::array<unsigned char, kFinderInfoBytes> info{};
  PutCode(info, 0, type);
  PutCode(info, 4, creator);
  return setxattr(path.c_str(), kFinderInfoAttribute, info.data(), info.size(), 0) == 0 ? 0 : errno;
}

FourCharCode SniffFileType(std::string_view bytes) {
  if (StartsWith(bytes, "%PDF-")) return FourCharCodeFromText("PDF ");
  if (StartsWith(bytes, "%!PS") || StartsWith(bytes, "\xC5\xD0\xD3\xC6")) return FourCharCodeFromText("EPSF");
  if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) return FourCharCodeFromText("PNGf");
  if (StartsWith(bytes, "\xFF\xD8\xFF")) return FourCharCodeFromText("JPEG");
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return FourCharCodeFromText("GIFf");
  if (StartsWith(bytes, std::string_view("II*\0", 4)) || StartsWith(bytes, std::string_view("MM\0*", 4)))
    return FourCharCodeFromText("TIFF");
  // Placeable metafiles start with their key; plain ones with a header of type 1 or 2 and size 9.
  if (StartsWith(bytes, "\xD7\xCD\xC6\x9A") || StartsWith(bytes, std::string_view("\x01\x00\x09\x00", 4)) ||
      StartsWith(bytes, std::string_view("\x02\x00\x09\x00", 4)))
    return FourCharCodeFromText("WMF ");
  if (IsPict(bytes, kPictFileHeader) || IsPict(bytes, 0)) return FourCharCodeFromText("PICT");
  const std::string_view text = TextStart(bytes);
  if (StartsWith(text, "\\INFORMATION{") || StartsWith(text, "\\SETTING{") || StartsWith(text, "\\CONTENTS{"))
    return FourCharCodeFromText("QXFF");
  if (text.find("<svg") != std::string_view::npos) return FourCharCodeFromText("svg ");
  if (text.find("<math") != std::string_view::npos || text.find(":math") != std::string_view::npos)
    return FourCharCodeFromText("MML ");
  return 0;
}

}  // namespace vorne
