#include "app/word/CWDZipArchive.h"

#include "platform/core/Limits.h"
#include "platform/core/OutputLimits.h"

namespace {

// Entry names longer than this are not ours to look for.
constexpr int kZipEntryNameBytes = 260;
// Size of each read of an entry.
constexpr unsigned kZipChunkBytes = 65536;

}  // namespace

CWDZipArchive::CWDZipArchive(const std::string& path) : m_file(unzOpen64(path.c_str())) {
  if (!m_file) return;
  bool whole = true;
  int status = unzGoToFirstFile(m_file);
  for (; status == UNZ_OK; status = unzGoToNextFile(m_file)) {
    if (m_entries.size() >= vorne::limits::kMaxZipEntries) {
      whole = false;
      break;
    }
    char name[kZipEntryNameBytes + 1] = {};
    unz_file_info64 info{};
    unz64_file_pos position{};
    if (unzGetCurrentFileInfo64(m_file, &info, name, kZipEntryNameBytes, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzGetFilePos64(m_file, &position) != UNZ_OK) {
      whole = false;
      break;
    }
    // The first of two entries of one name is the one a walk would find.
    m_entries.emplace(name, position);
  }
  if (!whole || (status != UNZ_OK && status != UNZ_END_OF_LIST_OF_FILE)) {
    unzClose(m_file);
    m_file = nullptr;
    m_entries.clear();
  }
}

CWDZipArchive::~CWDZipArchive() {
  if (m_file) unzClose(m_file);
}

bool CWDZipArchive::Read(const std::string& name, std::string& out) {
  out.clear();
  const auto found = m_entries.find(name);
  if (!m_file || found == m_entries.end()) return false;
  if (unzGoToFilePos64(m_file, &found->second) != UNZ_OK || unzOpenCurrentFile(m_file) != UNZ_OK) return false;
  std::string chunk(kZipChunkBytes, '\0');
  bool ok = true;
  for (;;) {
    const int count = unzReadCurrentFile(m_file, chunk.data(), kZipChunkBytes);
    if (count < 0) {
      ok = false;
      break;
    }
    if (count == 0) break;
    // Whatever the entry declares, no more than the limit is inflated (a zip bomb).
    if (out.size() + static_cast<std::size_t>(count) > vorne::limits::kMaxDecompressedBytes) {
      ok = false;
      break;
    }
    out.append(chunk.data(), static_cast<std::size_t>(count));
  }
  // A closing check failure means the entry was not what its header said.
  if (unzCloseCurrentFile(m_file) != UNZ_OK) ok = false;
  if (!ok) out.clear();
  return ok;
}
