/*
 * Loads a compound file, a small file system of sectors chained through tables, and hands out its
 * directory entries and stream contents. Construction does the whole parse: the header gives the
 * sector sizes, then come the FAT, the mini FAT and the directory, in that order because each step
 * needs the ones before it. Stream contents are copied into the entries, so the source bytes are
 * not needed afterwards. The first failure stops the parse and leaves a code; the lookups then
 * search the loaded entries by name or by index.
 */
#include "foundation/ole/CWDCompoundBinary.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <unordered_set>

namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// The table value that ends a chain of sectors.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Offsets of the header fields read.
constexpr std::size_t kSectorShiftOffset = 0x1E;
constexpr std::size_t kMiniSectorShiftOffset = 0x20;
constexpr std::size_t kFatSectorCountOffset = 0x2C;
constexpr std::size_t kFirstDirectorySectorOffset = 0x30;
// Streams shorter than the number stored here lie in mini sectors.
constexpr std::size_t kMiniStreamCutoffOffset = 0x38;
constexpr std::size_t kFirstMiniFatSectorOffset = 0x3C;
constexpr std::size_t kMiniFatSectorCountOffset = 0x40;
constexpr std::size_t kFirstDifatSectorOffset = 0x44;
constexpr std::size_t kDifatOffset = 0x4C;
// The numbers fill the header to its end: 76 + 109 * 4 = 512.
constexpr std::size_t kHeaderDifatEntries = 109;
// Sector sizes the format uses are 512 and 4096 bytes; anything from 128
// bytes to 64 KiB is still read, larger shifts are no compound file.
constexpr unsigned kMinSectorShift = 7;
constexpr unsigned kMaxSectorShift = 16;
// Streams of a well-formed file share no sectors, so all of them together
// (the mini streams copied once more out of the root's data) hold at most
// twice the file; more means chains that overlap, and the file is refused.
constexpr std::size_t kLoadedBytesPerFileByte = 2;
constexpr std::uint8_t kTypeUnallocated = 0;
constexpr std::uint8_t kTypeStream = 2;

// Built byte by byte, so neither the host's byte order nor the alignment of `p` matters: 0x34,
// 0x12 gives 0x1234.
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint64_t Le64(const std::uint8_t* p) { return std::uint64_t(Le32(p)) | (std::uint64_t(Le32(p + 4)) << 32); }

// The offsets are those of the stored record, whose last field ends at byte 128, so `p` must have
// that many bytes behind it.
ST_DirectoryEntry ParseEntry(const std::uint8_t* p) {
  ST_DirectoryEntry e;
  std::memcpy(e.name.data(), p, e.name.size());
  e.nameLength = Le16(p + 64);
  e.objectType = p[66];
  e.colour = p[67];
  e.leftSiblingId = Le32(p + 68);
  e.rightSiblingId = Le32(p + 72);
  e.childId = Le32(p + 76);
  std::memcpy(e.clsid.data(), p + 80, e.clsid.size());
  e.stateBits = Le32(p + 96);
  e.creationTime = Le64(p + 100);
  e.modificationTime = Le64(p + 108);
  e.startingSector = Le32(p + 116);
  e.streamSize = Le64(p + 120);
  return e;
}

}  // namespace

CWDCompoundBinary::CWDCompoundBinary(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Fail(kCompoundCannotOpen);
    return;
  }
  std::vector<std::uint8_t> bytes;
  try {
    // The stream-buffer iterators take the bytes raw, without skipping white space.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::bad_alloc&) {
    Fail(kCompoundNoMemory);
    return;
  }
  if (file.bad()) {
    Fail(kCompoundReadError);
    return;
  }
  Read(bytes.data(), bytes.size());
}

// A null pointer counts as length 0, so Read refuses it before touching any byte.
CWDCompoundBinary::CWDCompoundBinary(const std::uint8_t* bytes, std::size_t length) { Read(bytes, bytes ? length : 0); }

bool CWDCompoundBinary::HasSignature(const std::uint8_t* bytes, std::size_t length) {
  return bytes && length >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

// Widens ASCII to the two-byte little-endian characters of directory names: "AB" becomes 41 00 42
// 00. No terminator is added, which matters to FindByName, since it compares only the bytes it is
// given.
std::string CWDCompoundBinary::StreamName(const std::string& ascii) {
  std::string name;
  for (char c : ascii) {
    name += c;
    name += '\0';
  }
  return name;
}

// Returns false so that a reader can record the code and leave in one statement.
bool CWDCompoundBinary::Fail(int code) {
  m_iFailureCode = code;
  m_bValid = false;
  return false;
}

void CWDCompoundBinary::Read(const std::uint8_t* bytes, std::size_t length) {
  if (length < kHeaderBytes || !HasSignature(bytes, length)) {
    Fail(kCompoundNotCompound);
    return;
  }
  std::memcpy(m_header.data(), bytes, kHeaderBytes);
  const unsigned sectorShift = m_header[kSectorShiftOffset];
  const unsigned miniShift = m_header[kMiniSectorShiftOffset];
  // Checked before the shifts are used, so both sizes below are well defined and a mini sector is
  // no larger than a sector. Shifts of 9 and 6 give 512 and 64 bytes.
  if (sectorShift < kMinSectorShift || sectorShift > kMaxSectorShift || miniShift == 0 || miniShift > sectorShift) {
    Fail(kCompoundNotCompound);
    return;
  }
  m_sectorSize = std::size_t{1} << sectorShift;
  m_miniSectorSize = std::size_t{1} << miniShift;
  m_miniStreamCutoff = Le32(&m_header[kMiniStreamCutoffOffset]);
  try {
    // The order matters: the mini FAT and the directory are reached through the FAT, and short
    // streams need the mini FAT. The reader that failed has already set the code.
    if (!ReadFat(bytes, length) || !ReadMiniFat(bytes, length) || !ReadDirectory(bytes, length)) return;
  } catch (const std::bad_alloc&) {
    Fail(kCompoundNoMemory);
    return;
  }
  m_bValid = true;
}

// Whole sectors after the header; sector n starts at (n + 1) sector sizes.
std::size_t CWDCompoundBinary::SectorsInFile(std::size_t length) const {
  // The header takes up the first sector, and a partial one at the end does not count. With
  // 512-byte sectors, 2048 bytes hold four whole ones, so sectors 0 to 2 exist and the last ends
  // at byte 2048. A file shorter than one sector gives 0 instead of wrapping around.
  const std::size_t whole = length / m_sectorSize;
  return whole > 0 ? whole - 1 : 0;
}

bool CWDCompoundBinary::ReadFat(const std::uint8_t* bytes, std::size_t length) {
  const std::size_t sectorsInFile = SectorsInFile(length);
  const std::uint32_t fatSectors = Le32(&m_header[kFatSectorCountOffset]);
  // This bounds the count by the file's real size before the lists below grow to match it.
  if (fatSectors > sectorsInFile) return Fail(kCompoundReadError);
  // The FAT's own sector numbers: 109 in the header, the rest in the DIFAT
  // chain, each of whose sectors ends with the number of the next one.
  std::vector<std::uint32_t> fatSectorNumbers;
  for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectorNumbers.size() < fatSectors; ++i)
    fatSectorNumbers.push_back(Le32(&m_header[kDifatOffset + 4 * i]));
  std::uint32_t difatSector = Le32(&m_header[kFirstDifatSectorOffset]);
  // A 512-byte sector holds 128 numbers: 127 FAT sectors and the link to the next DIFAT sector.
  const std::size_t perDifatSector = m_sectorSize / 4 - 1;
  std::unordered_set<std::uint32_t> visited;
  while (fatSectorNumbers.size() < fatSectors) {
    // The range test keeps the read inside the file, and the set of visited sectors stops a chain
    // that loops. A chain that ends before the promised count is reached is refused too.
    if (difatSector >= sectorsInFile || !visited.insert(difatSector).second) return Fail(kCompoundReadError);
    const std::uint8_t* sector = bytes + (std::size_t(difatSector) + 1) * m_sectorSize;
    for (std::size_t i = 0; i < perDifatSector && fatSectorNumbers.size() < fatSectors; ++i)
      fatSectorNumbers.push_back(Le32(sector + 4 * i));
    difatSector = Le32(sector + 4 * perDifatSector);
  }
  m_fat.reserve(fatSectorNumbers.size() * (m_sectorSize / 4));
  // The sectors are joined in list order, so that m_fat[n] is the sector that follows sector n.
  // With 512-byte sectors, the second FAT sector starts at entry 128.
  for (std::uint32_t number : fatSectorNumbers) {
    if (number >= sectorsInFile) return Fail(kCompoundReadError);
    const std::uint8_t* sector = bytes + (std::size_t(number) + 1) * m_sectorSize;
    for (std::size_t i = 0; i < m_sectorSize / 4; ++i) m_fat.push_back(Le32(sector + 4 * i));
  }
  return true;
}

// Appends `size` bytes to `out` by following the FAT from `start`. The length of `out` measures
// the progress, so it must be empty on entry. After a failure it may hold part of the data. A size
// of 0 succeeds without looking at `start`.
bool CWDCompoundBinary::ReadChain(const std::uint8_t* bytes, std::size_t length, std::uint32_t start,
                                  std::uint64_t size, std::vector<std::uint8_t>& out) const {
  const std::size_t sectorsInFile = SectorsInFile(length);
  // No stream can be larger than the file, so an absurd size is refused before anything is copied.
  if (size > length) return false;
  std::uint32_t sector = start;
  std::unordered_set<std::uint32_t> visited;  // a sector met twice is a loop
  while (out.size() < size) {
    // A sector needs both an entry in the FAT, for its successor, and bytes in the file.
    if (sector >= m_fat.size() || sector >= sectorsInFile || !visited.insert(sector).second) return false;
    const std::uint8_t* from = bytes + (std::size_t(sector) + 1) * m_sectorSize;
    // The last sector is taken in part: 1200 bytes come as 512, 512 and 176.
    const std::size_t take = std::min<std::uint64_t>(m_sectorSize, size - out.size());
    out.insert(out.end(), from, from + take);
    sector = m_fat[sector];
  }
  return true;
}

// Works as ReadChain does, but inside m_miniStream and through m_miniFat. ReadDirectory must have
// stored the root's data before this is called. `out` must be empty here too.
bool CWDCompoundBinary::ReadMiniChain(std::uint32_t start, std::uint64_t size, std::vector<std::uint8_t>& out) const {
  if (size > m_miniStream.size()) return false;
  std::uint32_t sector = start;
  std::unordered_set<std::uint32_t> visited;
  while (out.size() < size) {
    // Mini sectors have no header before them, so number 5 of 64 bytes starts at 320.
    const std::size_t offset = std::size_t(sector) * m_miniSectorSize;
    if (sector >= m_miniFat.size() || offset + m_miniSectorSize > m_miniStream.size() || !visited.insert(sector).second)
      return false;
    const std::size_t take = std::min<std::uint64_t>(m_miniSectorSize, size - out.size());
    out.insert(out.end(), m_miniStream.begin() + offset, m_miniStream.begin() + offset + take);
    sector = m_miniFat[sector];
  }
  return true;
}

bool CWDCompoundBinary::ReadMiniFat(const std::uint8_t* bytes, std::size_t length) {
  const std::uint32_t miniFatSectors = Le32(&m_header[kMiniFatSectorCountOffset]);
  const std::uint32_t first = Le32(&m_header[kFirstMiniFatSectorOffset]);
  // A file without short streams has no mini FAT, which is no error. The table then stays empty,
  // and ReadMiniChain refuses any stream that is not empty.
  if (miniFatSectors == 0 || first == kEndOfChain) return true;
  std::vector<std::uint8_t> raw;
  if (!ReadChain(bytes, length, first, std::uint64_t(miniFatSectors) * m_sectorSize, raw))
    return Fail(kCompoundReadError);
  m_miniFat.reserve(raw.size() / 4);
  for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) m_miniFat.push_back(Le32(&raw[i]));
  return true;
}

bool CWDCompoundBinary::ReadDirectory(const std::uint8_t* bytes, std::size_t length) {
  // The directory has no size of its own: its chain is followed to its end.
  const std::size_t sectorsInFile = SectorsInFile(length);
  std::vector<std::uint8_t> directory;
  std::uint32_t sector = Le32(&m_header[kFirstDirectorySectorOffset]);
  std::unordered_set<std::uint32_t> visited;
  // The end marker is the one way out of this loop that succeeds; a repeated or impossible sector
  // number fails the whole file.
  while (sector != kEndOfChain) {
    if (sector >= m_fat.size() || sector >= sectorsInFile || !visited.insert(sector).second)
      return Fail(kCompoundReadError);
    const std::uint8_t* from = bytes + (std::size_t(sector) + 1) * m_sectorSize;
    directory.insert(directory.end(), from, from + m_sectorSize);
    sector = m_fat[sector];
  }
  std::size_t loadedBytes = 0;
  // A file of 10,000 bytes may load 20,000 at most.
  const std::size_t loadLimit = length * kLoadedBytesPerFileByte;
  for (std::size_t position = 0; position + ST_DirectoryEntry::kBytes <= directory.size();
       position += ST_DirectoryEntry::kBytes) {
    // The index is the place in the stored directory, counting the unallocated entries skipped
    // below. It can therefore differ from the place in m_entries.
    const std::uint32_t index = static_cast<std::uint32_t>(position / ST_DirectoryEntry::kBytes);
    Entry entry;
    entry.index = index;
    entry.directory = ParseEntry(&directory[position]);
    if (entry.directory.objectType == kTypeUnallocated) continue;
    // Only the low 32 bits of the size count: files of 512-byte sectors may
    // leave rubbish in the high half.
    const std::uint64_t size = entry.directory.streamSize & 0xFFFFFFFFu;
    // Entry 0 is the root, whose data is the mini stream. It comes first in this loop, so that
    // data is in place before a short stream asks for it.
    const bool isRoot = index == 0;
    if (isRoot || entry.directory.objectType == kTypeStream) {
      // Added up before the data is read, so an excessive total is refused without copying the
      // stream that causes it.
      loadedBytes += size;
      if (loadedBytes > loadLimit) return Fail(kCompoundReadError);
      // The root is read through the FAT whatever its size, since the mini stream cannot lie
      // inside itself. With a cutoff of 4096, a stream of 300 bytes takes five mini sectors of 64,
      // while one of 5000 takes ordinary sectors.
      const bool ok = !isRoot && size < m_miniStreamCutoff
                          ? ReadMiniChain(entry.directory.startingSector, size, entry.data)
                          : ReadChain(bytes, length, entry.directory.startingSector, size, entry.data);
      if (!ok) return Fail(kCompoundReadError);
      if (isRoot) m_miniStream = entry.data;
    }
    // Entries that are neither root nor stream are kept too, with empty data, so they can still be
    // found.
    m_entries.push_back(std::move(entry));
  }
  return true;
}

// Compares only the first `nameBytes` bytes, so a name without its two-byte terminator also
// matches longer names: "Data" finds "Data2". Include the terminator for an exact match. Zero
// bytes match the first entry looked at. The result points into m_entries and stays owned by this
// object.
const CWDCompoundBinary::Entry* CWDCompoundBinary::FindByName(const std::uint8_t* name, std::size_t nameBytes,
                                                              bool reverse) const {
  // A longer name would make the comparison run past the stored name field.
  if (!name || nameBytes > ST_DirectoryEntry().name.size()) return nullptr;
  auto matches = [&](const Entry& e) { return std::memcmp(e.directory.name.data(), name, nameBytes) == 0; };
  if (reverse) {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
      if (matches(*it)) return &*it;
  } else {
    for (const Entry& e : m_entries)
      if (matches(e)) return &e;
  }
  return nullptr;
}

// Searches for the stored index rather than subscripting, because skipped entries leave gaps in
// the numbering.
const CWDCompoundBinary::Entry* CWDCompoundBinary::FindByIndex(std::uint32_t index) const {
  for (const Entry& e : m_entries)
    if (e.index == index) return &e;
  return nullptr;
}

namespace {
// Lends a pointer into the entry's own data, which the caller must not free or use after this
// object is gone. The smaller of the two sizes is given, so an entry that loaded no data reports 0
// whatever its record says. Without an entry the outputs stay as they were.
bool Hand(const void* entry, const std::vector<std::uint8_t>& data, std::uint64_t size, const std::uint8_t*& out,
          std::uint32_t& outSize) {
  if (!entry) return false;
  out = data.data();
  outSize = static_cast<std::uint32_t>(data.size() < size ? data.size() : size);
  return true;
}
}  // namespace

bool CWDCompoundBinary::GetStreamData(const std::uint8_t* name, std::size_t nameBytes, const std::uint8_t*& data,
                                      std::uint32_t& size) const {
  const Entry* e = FindByName(name, nameBytes, false);
  return e && Hand(e, e->data, e->directory.streamSize & 0xFFFFFFFFu, data, size);
}

// Searches from the end of the directory, so the last of several matching entries wins where
// GetStreamData takes the first.
bool CWDCompoundBinary::GetStreamDataReverse(const std::uint8_t* name, std::size_t nameBytes, const std::uint8_t*& data,
                                             std::uint32_t& size) const {
  const Entry* e = FindByName(name, nameBytes, true);
  return e && Hand(e, e->data, e->directory.streamSize & 0xFFFFFFFFu, data, size);
}

bool CWDCompoundBinary::GetStreamData(std::uint32_t index, const std::uint8_t*& data, std::uint32_t& size) const {
  const Entry* e = FindByIndex(index);
  return e && Hand(e, e->data, e->directory.streamSize & 0xFFFFFFFFu, data, size);
}

// Copies the record out, so the result does not depend on this object's lifetime. `entry` is left
// alone when nothing matches.
bool CWDCompoundBinary::GetDirectryEntry(const std::uint8_t* name, std::size_t nameBytes,
                                         ST_DirectoryEntry& entry) const {
  const Entry* e = FindByName(name, nameBytes, false);
  if (e) entry = e->directory;
  return e != nullptr;
}

bool CWDCompoundBinary::GetDirectryEntry(std::uint32_t index, ST_DirectoryEntry& entry) const {
  const Entry* e = FindByIndex(index);
  if (e) entry = e->directory;
  return e != nullptr;
}
