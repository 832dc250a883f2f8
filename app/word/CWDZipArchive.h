#pragma once
// A zip archive opened once, its entries indexed by name, so that a package
// of thousands of parts is read in time linear in its size: each part is
// found by its name at once, never by walking the entries from the first.
#include <unzip.h>

#include <string>
#include <unordered_map>

class CWDZipArchive {
 public:
  // Opens the archive and reads its entry names; IsOpen() tells whether both
  // worked (an archive of more entries than the limit is refused).
  explicit CWDZipArchive(const std::string& path);
  ~CWDZipArchive();
  CWDZipArchive(const CWDZipArchive&) = delete;
  CWDZipArchive& operator=(const CWDZipArchive&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  // The entry named exactly `name` (case-sensitive), whole; false when there
  // is none, it is damaged, or it inflates past the decompression limit.
  bool Read(const std::string& name, std::string& out);

 private:
  unzFile m_file = nullptr;
  std::unordered_map<std::string, unz64_file_pos> m_entries;
};
