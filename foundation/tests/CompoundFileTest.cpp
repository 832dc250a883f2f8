// The compound file reader: streams found by name and index, and files
// whose chains, sizes or sectors the bytes do not hold refused with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/ole/CWDCompoundBinary.h"

namespace {

constexpr std::size_t kSector = 512;
constexpr std::size_t kMiniSector = 64;
constexpr std::uint32_t kCutoff = 4096;
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
// Marks an unused table slot and, in directory entries, an absent sibling or child, where it
// equals kNoStream.
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

struct Stream {
  std::string name;
  std::string bytes;
  std::uint8_t type = 2;  // 0 unallocated, 2 stream
};

// A well-formed file of 512-byte sectors: header, one FAT sector, one
// directory sector (four entries: the root and three more), one mini FAT
// sector, then the mini stream and the large streams.
class CompoundBuilder {
 public:
  // At most three streams fit: a fourth would have entry index 4, whose offset is already the
  // start of the mini FAT sector.
  explicit CompoundBuilder(std::vector<Stream> streams) : streams_(std::move(streams)) {}

  std::vector<std::uint8_t> Build() {
    // One FAT sector has 128 slots and the first three go to the tables, so the large streams and
    // the mini stream together may take at most 125 sectors.
    std::vector<std::uint32_t> fat(kSector / 4, kFree);
    fat[0] = kFatSector;
    fat[1] = kEnd;  // directory
    fat[2] = kEnd;  // mini FAT
    std::vector<std::uint32_t> miniFat(kSector / 4, kFree);
    std::string mini;
    std::vector<std::uint32_t> starts(streams_.size(), kEnd);
    std::vector<std::string> sectors;  // data sectors from sector 3
    for (std::size_t i = 0; i < streams_.size(); ++i) {
      const std::string& bytes = streams_[i].bytes;
      // An empty stream takes no sector: its start stays kEnd and its entry is written with size
      // 0.
      if (bytes.empty()) continue;
      if (bytes.size() < kCutoff) {
        // The padding below keeps mini a whole number of mini sectors, so this division is exact.
        // A first stream of 4095 bytes takes 64 of them, and the next short stream starts at 64.
        const std::uint32_t first = static_cast<std::uint32_t>(mini.size() / kMiniSector);
        const std::size_t count = (bytes.size() + kMiniSector - 1) / kMiniSector;
        for (std::size_t k = 0; k < count; ++k) miniFat[first + k] = k + 1 < count ? first + k + 1 : kEnd;
        starts[i] = first;
        mini += bytes;
        mini.resize((first + count) * kMiniSector, '\0');
      } else {
        starts[i] = static_cast<std::uint32_t>(3 + sectors.size());
        AppendSectors(bytes, fat, sectors);
      }
    }
    // The mini stream is complete only after the loop, so it goes behind all large streams. Its
    // start has to be taken before AppendSectors lengthens the list.
    const std::uint32_t rootStart = mini.empty() ? kEnd : static_cast<std::uint32_t>(3 + sectors.size());
    if (!mini.empty()) AppendSectors(mini, fat, sectors);

    // The four extra sectors are the header and the three tables. The zero fill matters: the high
    // bytes of names and of stream sizes are not written later.
    std::vector<std::uint8_t> file(kSector * (4 + sectors.size()), 0);
    static const std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(file.data(), kSignature, 8);
    Put16(file, 0x1A, 3);
    Put16(file, 0x1C, 0xFFFE);
    // Sector sizes are stored as powers of two: 9 gives 512 bytes and, in the next field, 6 gives
    // 64. They have to agree with kSector and kMiniSector.
    Put16(file, 0x1E, 9);
    Put16(file, 0x20, 6);
    Put32(file, 0x2C, 1);
    Put32(file, 0x30, 1);
    Put32(file, 0x38, kCutoff);
    Put32(file, 0x3C, 2);
    Put32(file, 0x40, 1);
    Put32(file, 0x44, kEnd);
    // The 109 slots fill the header exactly to its end (76 + 4 * 109 = 512). Only the first is
    // used, and it names sector 0 as the FAT.
    for (int i = 0; i < 109; ++i) Put32(file, 0x4C + 4 * i, i == 0 ? 0 : kFree);
    for (std::size_t i = 0; i < fat.size(); ++i) Put32(file, kSector * 1 + 4 * i, fat[i]);
    for (std::size_t i = 0; i < miniFat.size(); ++i) Put32(file, kSector * 3 + 4 * i, miniFat[i]);
    // The root's start and size describe the mini stream, padding included; the short streams are
    // reached through it.
    Entry(file, 0, "Root Entry", 5, rootStart, mini.size());
    for (std::size_t i = 0; i < streams_.size(); ++i)
      Entry(file, i + 1, streams_[i].name, streams_[i].type, starts[i], streams_[i].bytes.size());
    for (std::size_t i = 0; i < sectors.size(); ++i) std::memcpy(&file[kSector * (4 + i)], sectors[i].data(), kSector);
    return file;
  }

  // Where sector n of the file begins.
  static std::size_t SectorAt(std::size_t n) { return (n + 1) * kSector; }
  static std::size_t FatEntryAt(std::size_t n) { return SectorAt(0) + 4 * n; }
  static std::size_t EntryAt(std::size_t index) { return SectorAt(1) + 128 * index; }

 private:
  static void AppendSectors(const std::string& bytes, std::vector<std::uint32_t>& fat,
                            std::vector<std::string>& sectors) {
    const std::size_t count = (bytes.size() + kSector - 1) / kSector;
    // Taken before the loop, which lengthens the list. The chain runs through consecutive sectors:
    // a first large stream of 4096 bytes takes sectors 3 to 10, and fat[10] holds the end mark.
    const std::uint32_t first = static_cast<std::uint32_t>(3 + sectors.size());
    for (std::size_t k = 0; k < count; ++k) {
      fat[first + k] = k + 1 < count ? first + k + 1 : kEnd;
      std::string sector = bytes.substr(k * kSector, kSector);
      sector.resize(kSector, '\0');
      sectors.push_back(sector);
    }
  }
  static void Entry(std::vector<std::uint8_t>& file, std::size_t index, const std::string& name, std::uint8_t type,
                    std::uint32_t start, std::size_t size) {
    const std::size_t at = EntryAt(index);
    for (std::size_t i = 0; i < name.size(); ++i) file[at + 2 * i] = static_cast<std::uint8_t>(name[i]);
    // The length is in bytes and counts the terminator, so "Small" gives 12. A name can have at
    // most 31 characters to fit the 64-byte field with its terminator.
    Put16(file, at + 64, static_cast<std::uint16_t>(2 * name.size() + 2));
    file[at + 66] = type;
    // No entry is linked to another, not even from the root, so these tests rely on the reader
    // finding streams by directory order rather than by walking the tree.
    Put32(file, at + 68, kFree);
    Put32(file, at + 72, kFree);
    Put32(file, at + 76, kFree);
    Put32(file, at + 116, start);
    Put32(file, at + 120, static_cast<std::uint32_t>(size));
  }
  std::vector<Stream> streams_;
};

std::string Name(const std::string& ascii) { return CWDCompoundBinary::StreamName(ascii); }

std::string Data(const CWDCompoundBinary& file, const std::string& name, bool reverse = false) {
  const std::string utf16 = Name(name);
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf16.data());
  const bool found = reverse ? file.GetStreamDataReverse(bytes, utf16.size(), data, size)
                             : file.GetStreamData(bytes, utf16.size(), data, size);
  // The bytes are copied out because the reader owns them. The marker text keeps a missing stream
  // apart from an empty one, which gives an empty string.
  return found ? std::string(reinterpret_cast<const char*>(data), size) : "<none>";
}

TEST(CompoundFile, StreamsAreFoundByNameAndIndex) {
  const std::string small(4095, 's'), large(4096, 'L');
  const auto bytes =
      CompoundBuilder(std::vector<Stream>{{"Small", small}, {"Large", large}, {"Data", "first"}}).Build();
  CWDCompoundBinary file(bytes.data(), bytes.size());
  ASSERT_TRUE(file.IsValid()) << file.GetFailureCode();
  EXPECT_EQ(Data(file, "Small"), small);  // below the cutoff: from the mini stream
  EXPECT_EQ(Data(file, "Large"), large);  // at the cutoff: through the FAT
  EXPECT_EQ(Data(file, "Dat"), "first");  // a name prefix matches
  EXPECT_EQ(Data(file, "Missing"), "<none>");
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  // The root is index 0, so index 3 is the third stream given to the builder.
  ASSERT_TRUE(file.GetStreamData(3, data, size));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "first");
}

TEST(CompoundFile, NumberingAndDuplicateNames) {
  const auto bytes = CompoundBuilder(std::vector<Stream>{{"Twin", "earlier"}, {"Gone", "", 0}, {"Twin", "later"}})
                         .Build();  // an unallocated entry between
  CWDCompoundBinary file(bytes.data(), bytes.size());
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(Data(file, "Twin"), "earlier");
  EXPECT_EQ(Data(file, "Twin", true), "later");
  ST_DirectoryEntry entry;
  EXPECT_FALSE(file.GetDirectryEntry(2, entry));  // the unallocated entry is not kept
  ASSERT_TRUE(file.GetDirectryEntry(3, entry));   // the later one keeps its position
  EXPECT_EQ(entry.streamSize, 5u);
}

TEST(CompoundFile, AnEmptyStreamIsFoundWithSizeZero) {
  // With no stream bytes the mini stream is empty too and the root has no chain: the file is just
  // the header and three tables, 2048 bytes.
  const auto bytes = CompoundBuilder(std::vector<Stream>{{"Empty", ""}}).Build();
  CWDCompoundBinary file(bytes.data(), bytes.size());
  ASSERT_TRUE(file.IsValid());
  EXPECT_EQ(Data(file, "Empty"), "");
}

TEST(CompoundFile, FilesTheBytesDoNotHoldAreRefused) {
  // Large takes sectors 3 to 12 and the mini stream sector 13, 7680 bytes in all. Cutting the last
  // 1000 therefore removes the mini stream and leaves 24 bytes of Large's last sector.
  const std::vector<std::uint8_t> good =
      CompoundBuilder(std::vector<Stream>{{"Large", std::string(5000, 'L')}, {"Small", "tiny"}}).Build();
  // Too few bytes for a header, a wrong signature or an impossible sector shift means the file is
  // not a compound file. A count, chain or size that asks for more than the file holds is a read
  // error.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int failure;
  };
  auto with = [&](auto change) {
    std::vector<std::uint8_t> b = good;
    change(b);
    return b;
  };
  // Large is the first stream with sectors of its own, so its chain begins 3, 4, 5. Pointing slot
  // 4 back to 3 makes the loop.
  const std::size_t largeStart = 3;  // the first data sector
  // clang-format off
  const Case cases[] = {
      {"511 bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 511), kCompoundNotCompound},
      {"a wrong signature", with([](auto& b) { b[0] = 0; }), kCompoundNotCompound},
      {"a sector shift of 40", with([](auto& b) { b[0x1E] = 40; }), kCompoundNotCompound},
      {"a FAT chain that loops", with([&](auto& b) { Put32(b, CompoundBuilder::FatEntryAt(largeStart + 1), largeStart); }),
       kCompoundReadError},
      {"a chain into a sector beyond the file",
       with([&](auto& b) { Put32(b, CompoundBuilder::FatEntryAt(largeStart), 100000); }), kCompoundReadError},
      {"a stream longer than its chain",
       with([](auto& b) { Put32(b, CompoundBuilder::EntryAt(1) + 120, 50000); }), kCompoundReadError},
      {"a stream size beyond the file", with([](auto& b) { Put32(b, CompoundBuilder::EntryAt(1) + 120, 0x7FFFFFFF); }),
       kCompoundReadError},
      {"a mini sector beyond the mini stream",
       with([](auto& b) { Put32(b, CompoundBuilder::EntryAt(2) + 116, 5000); }), kCompoundReadError},
      {"more FAT sectors than the file has", with([](auto& b) { Put32(b, 0x2C, 1000); }), kCompoundReadError},
      {"a directory chain that loops", with([](auto& b) { Put32(b, CompoundBuilder::FatEntryAt(1), 1); }),
       kCompoundReadError},
      {"the file cut inside a stream", std::vector<std::uint8_t>(good.begin(), good.end() - 1000), kCompoundReadError},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWDCompoundBinary file(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(file.IsValid());
    EXPECT_EQ(file.GetFailureCode(), c.failure);
  }
  // The std::string selects the constructor that takes a path; a file that cannot be opened has a
  // failure code of its own.
  CWDCompoundBinary missing(std::string("/nonexistent/folder/file.doc"));
  EXPECT_EQ(missing.GetFailureCode(), kCompoundCannotOpen);
}

}  // namespace
