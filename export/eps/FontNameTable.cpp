#include "export/eps/FontNameTable.h"

#include "foundation/UtilSystem.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace eps {

namespace {

constexpr std::uint32_t kCollectionTag = 0x74746366;  // 'ttcf'
constexpr std::uint32_t kNameTag = 0x6E616D65;        // 'name'
constexpr std::uint16_t kPostScriptNameId = 6;
// Bounds on what a naming table may make us read.
constexpr std::uint32_t kMaxTables = 512;
constexpr std::uint32_t kMaxCollectionFaces = 4096;
constexpr std::uint32_t kMaxNameTableBytes = 1u << 20;
constexpr std::uint32_t kMinNameTableBytes = 12;

class FontFile {
 public:
  explicit FontFile(const std::string& path) : m_In(path, std::ios::binary) {}
  bool Read(std::uint32_t offset, std::uint32_t length, std::vector<std::uint8_t>& out) {
    out.assign(length, 0);
    if (!m_In) return false;
    m_In.clear();
    m_In.seekg(offset);
    m_In.read(reinterpret_cast<char*>(out.data()), length);
    return static_cast<std::uint32_t>(m_In.gcount()) == length;
  }

 private:
  std::ifstream m_In;
};

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

std::optional<std::string> NameFromTable(const std::vector<std::uint8_t>& table) {
  const std::uint16_t count = U16(table, 2);
  const std::uint16_t stringsAt = U16(table, 4);
  auto record = [&](int i, std::uint16_t& platform, std::uint16_t& id, std::uint16_t& length, std::uint16_t& offset) {
    const std::size_t at = 6 + static_cast<std::size_t>(i) * 12;
    if (at + 12 > table.size()) return false;
    platform = U16(table, at);
    id = U16(table, at + 6);
    length = U16(table, at + 8);
    offset = U16(table, at + 10);
    return static_cast<std::size_t>(stringsAt) + offset + length <= table.size();
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count; ++i) {
      std::uint16_t platform = 0, id = 0, length = 0, offset = 0;
      if (!record(i, platform, id, length, offset) || id != kPostScriptNameId) continue;
      const std::size_t start = static_cast<std::size_t>(stringsAt) + offset;
      if (pass == 0 && platform >= 1 && platform <= 3) {
        // Windows records are UTF-16 as well; their ASCII names read as the low bytes.
        std::string name;
        if (platform == 3) {
          for (std::size_t k = start; k + 1 < start + length; k += 2) name.push_back(static_cast<char>(table[k + 1]));
        } else {
          name.assign(reinterpret_cast<const char*>(table.data() + start), length);
        }
        return name;
      }
      if (pass == 1 && platform == 0) {
        std::string name;
        for (std::size_t k = start; k + 1 < start + length; k += 2)
          name.push_back(
              static_cast<char>(Unicode2MacRoman(static_cast<unsigned short>(table[k] << 8 | table[k + 1]))));
        return name;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PostScriptNameOfFontFile(const std::string& path, int index) {
  FontFile file(path);
  std::vector<std::uint8_t> head;
  if (!file.Read(0, 12, head)) return std::nullopt;
  std::uint32_t faceAt = 0;
  if (U32(head, 0) == kCollectionTag) {
    const std::uint32_t faces = U32(head, 8);
    if (index < 0 || faces > kMaxCollectionFaces || static_cast<std::uint32_t>(index) >= faces) return std::nullopt;
    std::vector<std::uint8_t> offset;
    if (!file.Read(12 + 4 * static_cast<std::uint32_t>(index), 4, offset)) return std::nullopt;
    faceAt = U32(offset, 0);
    if (!file.Read(faceAt, 12, head)) return std::nullopt;
  }
  const std::uint16_t tables = U16(head, 4);
  if (tables > kMaxTables) return std::nullopt;
  std::vector<std::uint8_t> directory;
  if (!file.Read(faceAt + 12, 16u * tables, directory)) return std::nullopt;
  for (std::uint32_t i = 0; i < tables; ++i) {
    if (U32(directory, 16 * i) != kNameTag) continue;
    const std::uint32_t offset = U32(directory, 16 * i + 8);
    const std::uint32_t length = U32(directory, 16 * i + 12);
    if (length < kMinNameTableBytes || length > kMaxNameTableBytes) return std::nullopt;
    std::vector<std::uint8_t> table;
    if (!file.Read(offset, length, table)) return std::nullopt;
    return NameFromTable(table);
  }
  return std::nullopt;
}

}  // namespace eps
