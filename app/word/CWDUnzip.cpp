#include "app/word/CWDUnzip.h"

#include <unzip.h>
#include <zlib.h>

#include <cstring>
#include <limits>

#include "platform/core/Limits.h"

namespace {

// Entry names longer than this are not ours to look for.
constexpr int kEntryNameBytes = 260;
// Size of each read of an entry taken as text.
constexpr int kChunkBytes = 2048;

// Closes the archive on every path out.
class OpenArchive {
 public:
  explicit OpenArchive(const std::string& path) : m_file(unzOpen64(path.c_str())) {}
  ~OpenArchive() {
    if (m_file) unzClose(m_file);
  }
  OpenArchive(const OpenArchive&) = delete;
  OpenArchive& operator=(const OpenArchive&) = delete;
  unzFile Get() const { return m_file; }
  bool Close() {
    const bool clean = unzClose(m_file) == UNZ_OK;
    m_file = nullptr;
    return clean;
  }

 private:
  unzFile m_file;
};

// Walks the archive to the entry of that name and opens it; fills its
// information.
bool OpenEntry(unzFile archive, const std::string& entryName, unz_file_info64& info) {
  if (!archive) return false;
  for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
    char name[kEntryNameBytes + 1] = {};
    if (unzGetCurrentFileInfo64(archive, &info, name, kEntryNameBytes, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (entryName == name) return unzOpenCurrentFile(archive) == UNZ_OK;
  }
  return false;
}

}  // namespace

bool CWDUnzip::GetUnzippedString(const std::string& zipPath, const std::string& entryName, std::string& out) {
  OpenArchive archive(zipPath);
  unz_file_info64 info{};
  if (!OpenEntry(archive.Get(), entryName, info)) return false;
  char chunk[kChunkBytes];
  std::size_t taken = 0;
  for (;;) {
    const int count = unzReadCurrentFile(archive.Get(), chunk, kChunkBytes);
    if (count < 0) return false;
    if (count == 0) break;
    taken += static_cast<std::size_t>(count);
    if (taken > vorne::limits::kMaxDecompressedBytes) return false;  // a zip bomb
    out.append(chunk, static_cast<std::size_t>(count));
  }
  unzCloseCurrentFile(archive.Get());
  return archive.Close();
}

bool CWDUnzip::GetUnzippedData(const std::string& zipPath, const std::string& entryName, char*& data,
                               unsigned long& size) {
  OpenArchive archive(zipPath);
  unz_file_info64 info{};
  if (!OpenEntry(archive.Get(), entryName, info)) return false;
  if (info.uncompressed_size > vorne::limits::kMaxDecompressedBytes) return false;
  const unsigned declared = static_cast<unsigned>(info.uncompressed_size);
  data = new char[declared == 0 ? 1 : declared];
  const int count = declared == 0 ? 0 : unzReadCurrentFile(archive.Get(), data, declared);
  if (count < 0 || static_cast<unsigned>(count) != declared) return false;
  size = declared;
  // A closing check failure means the entry was not what its header said.
  if (unzCloseCurrentFile(archive.Get()) != UNZ_OK) return false;
  return archive.Close();
}

int CWDUnzip::Uncompress(const char* in, char* out, unsigned long inLength, unsigned long& outLength) {
  if (inLength > std::numeric_limits<uInt>::max() || outLength > std::numeric_limits<uInt>::max()) return -1;
  z_stream stream{};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
  stream.avail_in = static_cast<uInt>(inLength);
  stream.next_out = reinterpret_cast<Bytef*>(out);
  stream.avail_out = static_cast<uInt>(outLength);
  if (inflateInit(&stream) != Z_OK) return -1;
  for (;;) {
    const int status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      outLength = stream.total_out;
      return inflateEnd(&stream) == Z_OK ? 0 : -1;
    }
    if (status != Z_OK) {  // dictionary, data, stream or memory error, or no progress possible
      inflateEnd(&stream);
      return -1;
    }
  }
}
