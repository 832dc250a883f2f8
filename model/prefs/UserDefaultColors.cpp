// The user's default colours: a file of 92-byte colour records, big-endian
// in their numbers, in the "Color" folder of the user-data folder.
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "foundation/ResourceFlippers.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/FileReplace.h"
#include "platform/fs/FinderInfo.h"
#include "platform/fs/RegularFile.h"
#include "platform/fs/UserFolders.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kColorFolderName = "Color";
constexpr const char* kColorFileName = "UserDefaultColorJ3";
// The name an older version gave the file.
constexpr const char* kOlderColorFileName = "UserDefaultColorJ2";
constexpr vorne::FourCharCode kColorFileType = vorne::FourCharCodeFromText("TEXT");

constexpr std::size_t kNameOffset = 4;
constexpr std::size_t kChannelsOffset = 68;  // red, green, blue, model, kind, four values
constexpr std::size_t kTintOffset = 86;
constexpr std::size_t kEntryModeOffset = 90;
constexpr std::size_t kRecordBytes = static_cast<std::size_t>(kColorUnitBytes);
// Far more colours than anybody defines (about 45,000 records): a larger file
// is not one the program wrote.
constexpr std::size_t kMaxColorFileBytes = std::size_t{4} << 20;

COLOR_UNIT ColorFromRecord(const unsigned char* record) {
  COLOR_UNIT c{};
  c.uid = static_cast<int32_t>(vorne::ReadBE32(record));
  std::memcpy(c.name, record + kNameOffset, sizeof c.name);
  if (c.name[0] > sizeof c.name - 1) c.name[0] = sizeof c.name - 1;
  uint16_t channels[9];
  for (int i = 0; i < 9; ++i) channels[i] = vorne::ReadBE16(record + kChannelsOffset + 2 * i);
  c.red = channels[0];
  c.green = channels[1];
  c.blue = channels[2];
  c.model = static_cast<int16_t>(channels[3]);
  c.kind = static_cast<int16_t>(channels[4]);
  for (int i = 0; i < 4; ++i) c.value[i] = channels[5 + i];
  uint32_t tint = vorne::ReadBE32(record + kTintOffset);
  std::memcpy(&c.tint, &tint, sizeof tint);
  // The record's last two bytes are outside the byte-order conversion.
  std::memcpy(&c.entryMode, record + kEntryModeOffset, sizeof c.entryMode);
  return c;
}

void RecordFromColor(const COLOR_UNIT& c, unsigned char* record) {
  vorne::WriteBE32(record, static_cast<uint32_t>(c.uid));
  std::memcpy(record + kNameOffset, c.name, sizeof c.name);
  const uint16_t channels[9] = {
      c.red,      c.green,    c.blue,    static_cast<uint16_t>(c.model), static_cast<uint16_t>(c.kind), c.value[0],
      c.value[1], c.value[2], c.value[3]};
  for (int i = 0; i < 9; ++i) vorne::WriteBE16(record + kChannelsOffset + 2 * i, channels[i]);
  uint32_t tint;
  std::memcpy(&tint, &c.tint, sizeof tint);
  vorne::WriteBE32(record + kTintOffset, tint);
  std::memcpy(record + kEntryModeOffset, &c.entryMode, sizeof c.entryMode);
}

// The "Color" folder, made when missing; empty when the Documents folder is
// missing or a folder cannot be made.
std::string ColorFolder() {
  if (!vorne::FolderExists(vorne::DocumentsFolder())) return {};
  std::string folder = vorne::JoinPath(vorne::UserDataFolder(), kColorFolderName);
  return vorne::MakeFolders(folder) ? folder : std::string();
}

void EmptyTable(CColorTable& table) {
  while (table.getUsedCount() > 0) table.remove(table.getUsedCount() - 1);
}

}  // namespace

bool CEqPref::readUserDefaultColor() {
  CColorTable& table = CEqn::m_UserDefinedColorTable;
  auto factoryColors = [&] {
    EmptyTable(table);
    table.setFactoryDefineColor();
    return true;
  };
  // Without a user-data folder the user still has the factory colours.
  std::string folder = ColorFolder();
  if (folder.empty()) return !factoryColors();
  std::string path = vorne::JoinPath(folder, kColorFileName);
  if (!vorne::RegularFileExists(path)) path = vorne::JoinPath(folder, kOlderColorFileName);
  // A pipe or a device at the name is never opened in a way that waits.
  const vorne::FileReadResult file = vorne::ReadRegularFile(path, kMaxColorFileBytes);
  if (file.status == vorne::FileReadStatus::kNotRegular || file.status == vorne::FileReadStatus::kTooLarge)
    std::fprintf(stderr, "vorne: %s is not a colour file; the factory colours are used\n", path.c_str());
  if (!file.ok() || file.bytes.size() < kRecordBytes) return factoryColors();
  EmptyTable(table);
  const std::size_t count = file.bytes.size() / kRecordBytes;
  for (std::size_t i = 0; i < count; ++i) {
    const auto* record = reinterpret_cast<const unsigned char*>(file.bytes.data() + i * kRecordBytes);
    COLOR_UNIT colour = ColorFromRecord(record);
    if (table.appendWithFixedUID(colour) == kColorUIDInUse) table.append(colour);
  }
  return true;
}

bool CEqPref::writeUserDefaultColor() {
  std::string folder = ColorFolder();
  if (folder.empty()) return false;
  std::string bytes;
  CColorTable& table = CEqn::m_UserDefinedColorTable;
  for (unsigned i = 0; i < table.getUsedCount(); ++i) {
    COLOR_UNIT colour{};
    if (table.getByIndex(i, &colour) != kColorOK) continue;
    unsigned char record[kRecordBytes] = {};
    RecordFromColor(colour, record);
    bytes.append(reinterpret_cast<const char*>(record), kRecordBytes);
  }
  std::string path = vorne::JoinPath(folder, kColorFileName);
  if (!vorne::ReplaceOwnFileContents(path, bytes).empty()) return false;
  vorne::WriteFinderInfo(path, kColorFileType, kProgramCreator);
  return true;
}
