/*
 * Converts between the bytes of a resource file and a flat list of entries. Parsing goes from the
 * header to the map, through its type list to each reference list, and from there to the data and
 * name of each resource. Serializing gathers data and names first, because the map stores their
 * offsets, and then writes header, data and map. Offsets have different origins (file, data area,
 * map, type list or name list), so each must be added to the right base.
 */
#include "platform/res/ResourceFork.h"

#include "platform/core/ByteOrder.h"
#include "platform/core/Limits.h"

#include <map>

namespace vorne {
namespace {

constexpr std::size_t kForkHeaderBytes = 16;
constexpr std::size_t kDataAreaStart = 256;  // the classic layout leaves 240 bytes free after the header
constexpr std::size_t kMapHeaderBytes = 28;  // header copy, next-map handle, file ref, attributes, two offsets
constexpr std::size_t kMapAttributesOffset = 22;
constexpr std::size_t kTypeListOffsetField = 24;
constexpr std::size_t kNameListOffsetField = 26;
constexpr std::size_t kTypeItemBytes = 8;
// Id (2 bytes), name offset (2), attributes (1), data offset (3), then four bytes that are not
// read and are written as zero.
constexpr std::size_t kRefItemBytes = 12;
// Marks a resource without a name, which differs from one whose name is empty.
constexpr std::uint16_t kNoName = 0xFFFF;

// Returns false so that a caller can report and leave in one statement; a null `error` drops the
// reason.
bool FailResourceFork(std::string* error, const char* reason) {
  if (error) *error = reason;
  return false;
}

// A window of the file: every read is checked against its extent.
struct Window {
  const std::uint8_t* base;
  std::size_t size;
  // Comparing with `size - offset` avoids a sum that could overflow. With size 100 and offset 90,
  // a length of 10 fits and 11 does not.
  bool Has(std::uint64_t offset, std::uint64_t length) const { return offset <= size && length <= size - offset; }
};

}  // namespace

std::optional<ResourceForkContents> ParseResourceFork(const std::uint8_t* bytes, std::size_t size, std::string* error) {
  auto fail = [&](const char* reason) {
    FailResourceFork(error, reason);
    return std::nullopt;
  };
  if (!bytes || size < kForkHeaderBytes) return fail("resource file shorter than its header");
  if (size > limits::kMaxResourceFileBytes) return fail("resource file larger than the limit");
  std::uint32_t dataOffset = ReadBE32(bytes), mapOffset = ReadBE32(bytes + 4);
  std::uint32_t dataLength = ReadBE32(bytes + 8), mapLength = ReadBE32(bytes + 12);
  Window file{bytes, size};
  if (!file.Has(dataOffset, dataLength)) return fail("data area outside the file");
  if (!file.Has(mapOffset, mapLength)) return fail("resource map outside the file");
  // The fixed map fields below are read without further checks, relying on this one.
  if (mapLength < kMapHeaderBytes) return fail("resource map shorter than its header");
  Window data{bytes + dataOffset, dataLength};
  Window map{bytes + mapOffset, mapLength};

  ResourceForkContents contents;
  contents.mapAttributes = ReadBE16(map.base + kMapAttributesOffset);
  std::uint16_t typeListOffset = ReadBE16(map.base + kTypeListOffsetField);
  std::uint16_t nameListOffset = ReadBE16(map.base + kNameListOffsetField);
  if (!map.Has(typeListOffset, 2)) return fail("type list outside the map");
  // The count is stored minus one; 0xFFFF means no types at all.
  std::size_t typeCount = std::uint16_t(ReadBE16(map.base + typeListOffset) + 1);
  if (!map.Has(typeListOffset + 2ull, std::uint64_t(typeCount) * kTypeItemBytes))
    return fail("type list runs past the map");

  for (std::size_t t = 0; t < typeCount; ++t) {
    const std::uint8_t* item = map.base + typeListOffset + 2 + t * kTypeItemBytes;
    FourCharCode type = ReadBE32(item);
    // Stored minus one, so a listed type has at least one resource and at most 65536.
    std::size_t count = std::size_t(ReadBE16(item + 4)) + 1;
    // Counted from the type list, not from the start of the map: a type list at 28 and a stored 10
    // put the references at 38.
    std::uint64_t refList = std::uint64_t(typeListOffset) + ReadBE16(item + 6);
    // Checked before the entries are read, so the total over all types stays within the limit.
    if (contents.entries.size() + count > limits::kMaxResourcesPerFile) return fail("too many resources");
    if (!map.Has(refList, std::uint64_t(count) * kRefItemBytes)) return fail("reference list runs past the map");
    for (std::size_t r = 0; r < count; ++r) {
      const std::uint8_t* ref = map.base + refList + r * kRefItemBytes;
      ResourceEntry entry;
      entry.type = type;
      entry.id = static_cast<std::int16_t>(ReadBE16(ref));
      std::uint16_t nameOffset = ReadBE16(ref + 2);
      entry.attributes = ref[4];
      // Three big-endian bytes: 01 02 03 give 0x010203.
      std::uint32_t offset = (std::uint32_t(ref[5]) << 16) | (std::uint32_t(ref[6]) << 8) | ref[7];
      // The four length bytes must fit before they are read; only then can the extent of the
      // content be checked.
      if (!data.Has(offset, 4)) return fail("resource data offset outside the data area");
      std::uint32_t length = ReadBE32(data.base + offset);
      if (!data.Has(offset + 4ull, length)) return fail("resource data runs past the data area");
      entry.data.assign(data.base + offset + 4, data.base + offset + 4 + length);
      if (nameOffset != kNoName) {
        std::uint64_t at = std::uint64_t(nameListOffset) + nameOffset;
        // The first test guards the read of the length byte in the second.
        if (!map.Has(at, 1) || !map.Has(at + 1, map.base[at])) return fail("resource name outside the map");
        entry.name.emplace(reinterpret_cast<const char*>(map.base + at + 1), map.base[at]);
      }
      contents.entries.push_back(std::move(entry));
    }
  }
  return contents;
}

// Entries of one type keep their relative order, but types are brought together, so parsing the
// result may give another overall order. `out` is replaced only after every check has passed, so a
// failure leaves it as it was.
bool SerializeResourceFork(const ResourceForkContents& contents, std::vector<std::uint8_t>& out, std::string* error) {
  // Group by type in order of first appearance.
  std::vector<FourCharCode> types;
  // Points into `contents`, which must stay unchanged until the map is written.
  std::map<FourCharCode, std::vector<const ResourceEntry*>> byType;
  for (const auto& e : contents.entries) {
    auto& list = byType[e.type];
    // An empty list means the type is new; the map itself is sorted by code and would lose the
    // order of appearance.
    if (list.empty()) types.push_back(e.type);
    list.push_back(&e);
  }

  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> names;
  // Both offset lists are filled type by type, and `entryIndex` below walks them in the same
  // order. Changing one loop without the other would give resources the wrong data and names.
  std::vector<std::uint32_t> dataOffsets;
  std::vector<std::uint16_t> nameOffsets;
  for (FourCharCode type : types) {
    for (const ResourceEntry* e : byType[type]) {
      // Limits where a resource starts, not where it ends: the last one may reach past 0xFFFFFF.
      if (data.size() > 0xFFFFFF) return FailResourceFork(error, "data area too large for the map's 24-bit offsets");
      dataOffsets.push_back(static_cast<std::uint32_t>(data.size()));
      std::uint8_t length[4];
      WriteBE32(length, static_cast<std::uint32_t>(e->data.size()));
      data.insert(data.end(), length, length + 4);
      data.insert(data.end(), e->data.begin(), e->data.end());
      if (e->name) {
        // An offset of 0xFFFF would be read back as no name, so the last usable one is 0xFFFE.
        if (names.size() >= kNoName) return FailResourceFork(error, "name list too large");
        nameOffsets.push_back(static_cast<std::uint16_t>(names.size()));
        // One length byte again, so longer names are cut to 255 bytes.
        std::size_t n = e->name->size() > 255 ? 255 : e->name->size();
        names.push_back(static_cast<std::uint8_t>(n));
        names.insert(names.end(), e->name->begin(), e->name->begin() + n);
      } else {
        nameOffsets.push_back(kNoName);
      }
    }
  }
  for (FourCharCode type : types)
    if (byType[type].size() > 0x10000) return FailResourceFork(error, "too many resources of one type");

  std::size_t typeListBytes = 2 + types.size() * kTypeItemBytes;
  // The name list follows the references: one type with two resources gives 28 + (2 + 8) + 2 * 12
  // = 62.
  std::size_t nameListOffset = kMapHeaderBytes + typeListBytes + contents.entries.size() * kRefItemBytes;
  // The offset is a 16-bit field. The reference list offsets are smaller than this value, so they
  // fit as well. With a single type this allows 5458 resources.
  if (nameListOffset > 0xFFFF) return FailResourceFork(error, "resource map too large");
  std::size_t mapLength = nameListOffset + names.size();
  std::vector<std::uint8_t> map(mapLength, 0);
  WriteBE16(&map[kMapAttributesOffset], contents.mapAttributes);
  WriteBE16(&map[kTypeListOffsetField], static_cast<std::uint16_t>(kMapHeaderBytes));
  WriteBE16(&map[kNameListOffsetField], static_cast<std::uint16_t>(nameListOffset));
  // With no types the subtraction wraps to 0xFFFF, which the parser turns back into a count of
  // zero.
  WriteBE16(&map[kMapHeaderBytes], static_cast<std::uint16_t>(types.size() - 1));
  std::size_t refAt = typeListBytes;  // from the start of the type list
  std::size_t entryIndex = 0;
  for (std::size_t t = 0; t < types.size(); ++t) {
    std::uint8_t* item = &map[kMapHeaderBytes + 2 + t * kTypeItemBytes];
    const auto& list = byType[types[t]];
    WriteBE32(item, types[t]);
    WriteBE16(item + 4, static_cast<std::uint16_t>(list.size() - 1));
    // With two types holding two and one resources, the lists start at 2 + 2 * 8 = 18 and 18 + 2 *
    // 12 = 42.
    WriteBE16(item + 6, static_cast<std::uint16_t>(refAt));
    for (const ResourceEntry* e : list) {
      // `refAt` counts from the type list, which starts right after the map header.
      std::uint8_t* ref = &map[kMapHeaderBytes + refAt];
      WriteBE16(ref, static_cast<std::uint16_t>(e->id));
      WriteBE16(ref + 2, nameOffsets[entryIndex]);
      ref[4] = e->attributes;
      std::uint32_t offset = dataOffsets[entryIndex];
      ref[5] = std::uint8_t(offset >> 16);
      ref[6] = std::uint8_t(offset >> 8);
      ref[7] = std::uint8_t(offset);
      refAt += kRefItemBytes;
      ++entryIndex;
    }
  }
  std::copy(names.begin(), names.end(), map.begin() + nameListOffset);

  std::uint8_t header[kForkHeaderBytes];
  // The map directly follows the data: 100 bytes of data put it at 256 + 100 = 356.
  std::uint32_t mapOffset = static_cast<std::uint32_t>(kDataAreaStart + data.size());
  WriteBE32(header, kDataAreaStart);
  WriteBE32(header + 4, mapOffset);
  WriteBE32(header + 8, static_cast<std::uint32_t>(data.size()));
  WriteBE32(header + 12, static_cast<std::uint32_t>(mapLength));
  std::copy(header, header + kForkHeaderBytes, map.begin());  // the map starts with a copy of the header

  // The bytes between the header and the data area stay zero.
  out.assign(kDataAreaStart, 0);
  std::copy(header, header + kForkHeaderBytes, out.begin());
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), map.begin(), map.end());
  return true;
}

}  // namespace vorne
