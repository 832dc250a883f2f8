/*
 * Packs dragged button records into 16 bytes and reads them back, checks clip indexes, and picks
 * local paths out of a URL list. The record and index readers test the byte count first, copy the
 * fields out with memcpy, then test the values, and return nothing at the first failure. The list
 * reader instead drops a line it cannot use and goes on. LocalPath strips scheme and host, then
 * Decoded undoes the percent escapes. No state is kept between calls.
 */
#include "app/application/DropRecords.h"

#include <cstring>

namespace vorne {

namespace {

constexpr char kFileScheme[] = "file://";
// A file URL names this machine by no host or by this name.
constexpr char kLocalHost[] = "localhost";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoded; nothing for a broken escape or a decoded zero byte.
std::optional<std::string> Decoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must be there: "%4" at the end is refused, while "%20" gives 2 * 16 + 0 = 32, a
    // blank.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::optional<std::string> LocalPath(std::string url) {
  if (url.compare(0, std::strlen(kFileScheme), kFileScheme) != 0) return std::nullopt;
  url.erase(0, std::strlen(kFileScheme));
  const std::size_t slash = url.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string host = url.substr(0, slash);
  if (!host.empty() && host != kLocalHost) return std::nullopt;
  return Decoded(url.substr(slash));
}

}  // namespace

ui::FlavorBytes ButtonRecordBytes(const ButtonRecord& record) {
  // Bytes 10 and 11 belong to no field and stay zero. Fields are copied one by one to offsets that
  // ReadButtonRecord must share.
  ui::FlavorBytes bytes(kButtonRecordBytes, 0);
  std::memcpy(bytes.data(), &record.group, 4);
  std::memcpy(bytes.data() + 4, &record.item, 4);
  std::memcpy(bytes.data() + 8, &record.kind, 2);
  std::memcpy(bytes.data() + 12, &record.palette, 4);
  return bytes;
}

std::optional<ButtonRecord> ReadButtonRecord(const ui::FlavorBytes& bytes,
                                             const std::function<int(int group)>& itemsOf) {
  if (bytes.size() != kButtonRecordBytes) return std::nullopt;
  ButtonRecord record;
  std::memcpy(&record.group, bytes.data(), 4);
  std::memcpy(&record.item, bytes.data() + 4, 4);
  std::memcpy(&record.kind, bytes.data() + 8, 2);
  std::memcpy(&record.palette, bytes.data() + 12, 4);
  if (record.item < 0) return std::nullopt;
  // A user button leaves here with its group and palette word unchecked; the tests below concern
  // palette cells.
  if (record.kind == kButtonKindUser) return record;
  if (record.kind != kButtonKindPalette || record.group < 0 || record.group >= kEngineGroupCount) return std::nullopt;
  // The palette word must agree with the group's half of the table.
  if ((record.palette != 0) != (record.group < kEngineGroupCount / 2)) return std::nullopt;
  // The group is known to be 0 to 35 by now, so itemsOf is never asked about another. Without a
  // counting function no palette cell is accepted.
  if (!itemsOf || record.item >= itemsOf(record.group)) return std::nullopt;
  return record;
}

std::optional<std::int32_t> ReadClipIndex(const ui::FlavorBytes& bytes, std::int32_t clipCount) {
  if (bytes.size() != sizeof(std::int32_t)) return std::nullopt;
  std::int32_t index = 0;
  std::memcpy(&index, bytes.data(), sizeof index);
  if (index < 0 || index >= clipCount) return std::nullopt;
  return index;
}

std::vector<std::string> LocalFilesOfUriList(const std::string& list) {
  std::vector<std::string> files;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    std::string line = list.substr(start, end - start);
    // After a last line without a newline this is one past the size, which ends the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (std::optional<std::string> path = LocalPath(line)) files.push_back(*path);
  }
  return files;
}

}  // namespace vorne
