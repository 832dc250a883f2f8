#pragma once
// Reader of compound files (structured storage, the container of .doc
// documents and of embedded OLE objects). The whole file is read into memory
// when the reader is made; afterwards streams are looked up by name or by
// their index in the directory. The directory is kept flat, in directory
// order: a caller that needs the tree follows the sibling and child IDs.
//
// Every sector number, chain, directory entry and stream size comes from the
// file and is checked against the bytes held: a chain that loops, leaves the
// file or the allocation tables, or ends before its stream does makes the
// file unreadable (read error), never a crash or an unbounded allocation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Why a compound file could not be read.
// clang-format off
enum CWDCompoundFailure : int {
  kCompoundOk = 0,
  kCompoundNoMemory = 1,
  kCompoundNotCompound = 2,  // shorter than a header, or a wrong signature
  kCompoundCannotOpen = 4,
  kCompoundReadError = 6,    // a sector, chain or size that the file does not hold
};
// clang-format on

// One 128-byte directory entry, fields in file order.
struct ST_DirectoryEntry {
  static constexpr std::size_t kBytes = 128;
  static constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
  std::array<std::uint8_t, 64> name{};  // UTF-16LE, zero-padded
  std::uint16_t nameLength = 0;         // in bytes, the terminator included
  std::uint8_t objectType = 0;          // 0 unallocated, 1 storage, 2 stream, 5 root storage
  std::uint8_t colour = 0;
  std::uint32_t leftSiblingId = kNoStream;
  std::uint32_t rightSiblingId = kNoStream;
  std::uint32_t childId = kNoStream;
  std::array<std::uint8_t, 16> clsid{};
  std::uint32_t stateBits = 0;
  std::uint64_t creationTime = 0;
  std::uint64_t modificationTime = 0;
  std::uint32_t startingSector = 0;
  std::uint64_t streamSize = 0;
};

class CWDCompoundBinary {
 public:
  static constexpr std::size_t kHeaderBytes = 512;

  // Reads the file at path, or a block already in memory.
  explicit CWDCompoundBinary(const std::string& path);
  CWDCompoundBinary(const std::uint8_t* bytes, std::size_t length);

  bool IsValid() const { return m_bValid; }
  // The reason the file could not be read; kCompoundOk when it could.
  int GetFailureCode() const { return m_iFailureCode; }
  // Whether a block starts with the compound-file signature.
  static bool HasSignature(const std::uint8_t* bytes, std::size_t length);

  // The first (or, searching backwards, the last) entry whose name field
  // begins with the given UTF-16LE bytes; data stays owned by the reader.
  bool GetStreamData(const std::uint8_t* name, std::size_t nameBytes, const std::uint8_t*& data,
                     std::uint32_t& size) const;
  bool GetStreamDataReverse(const std::uint8_t* name, std::size_t nameBytes, const std::uint8_t*& data,
                            std::uint32_t& size) const;
  bool GetStreamData(std::uint32_t index, const std::uint8_t*& data, std::uint32_t& size) const;
  bool GetDirectryEntry(const std::uint8_t* name, std::size_t nameBytes, ST_DirectoryEntry& entry) const;
  bool GetDirectryEntry(std::uint32_t index, ST_DirectoryEntry& entry) const;

  // The UTF-16LE bytes of an ASCII stream name, without a terminator.
  static std::string StreamName(const std::string& ascii);

 private:
  struct Entry {
    std::uint32_t index = 0;
    ST_DirectoryEntry directory;
    std::vector<std::uint8_t> data;
  };

  void Read(const std::uint8_t* bytes, std::size_t length);
  bool ReadFat(const std::uint8_t* bytes, std::size_t length);
  bool ReadMiniFat(const std::uint8_t* bytes, std::size_t length);
  bool ReadDirectory(const std::uint8_t* bytes, std::size_t length);
  // Appends the sectors of a chain until `size` bytes are had.
  bool ReadChain(const std::uint8_t* bytes, std::size_t length, std::uint32_t start, std::uint64_t size,
                 std::vector<std::uint8_t>& out) const;
  bool ReadMiniChain(std::uint32_t start, std::uint64_t size, std::vector<std::uint8_t>& out) const;
  bool Fail(int code);
  std::size_t SectorsInFile(std::size_t length) const;
  const Entry* FindByName(const std::uint8_t* name, std::size_t nameBytes, bool reverse) const;
  const Entry* FindByIndex(std::uint32_t index) const;

  bool m_bValid = false;
  int m_iFailureCode = kCompoundOk;
  std::array<std::uint8_t, kHeaderBytes> m_header{};
  std::size_t m_sectorSize = 0;
  std::size_t m_miniSectorSize = 0;
  std::uint32_t m_miniStreamCutoff = 0;
  std::vector<std::uint32_t> m_fat;
  std::vector<std::uint32_t> m_miniFat;
  std::vector<std::uint8_t> m_miniStream;  // the root storage's data
  std::vector<Entry> m_entries;
};
