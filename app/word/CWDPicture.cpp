#include "app/word/CWDPicture.h"

#include <vector>

#include "app/word/CWDReport.h"
#include "app/word/CWDUnzip.h"
#include "app/word/CWDUtil.h"
#include "platform/core/Limits.h"

namespace {

// Office Art record types.
constexpr std::uint16_t kShapeContainer = 0xF004;
constexpr std::uint16_t kBlipStoreEntry = 0xF007;
constexpr std::uint16_t kFirstBlip = 0xF018;  // a blip's type is its record type minus this
constexpr std::uint16_t kEmfBlip = 0xF01A;
constexpr std::uint16_t kPictBlip = 0xF01C;
constexpr std::uint16_t kFirstBitmapBlip = 0xF01D;
constexpr std::uint16_t kLastBitmapBlip = 0xF01F;
// Blip types written, with their file extensions.
constexpr std::uint16_t kBlipEmf = 2;
constexpr std::uint16_t kBlipWmf = 3;
constexpr std::uint16_t kBlipPict = 4;
// Instances of a metafile blip that carry one UID (the others carry two).
constexpr std::uint16_t kEmfSingleUid = 0x3D4;
constexpr std::uint16_t kWmfSingleUid = 0x216;
constexpr std::uint16_t kPictSingleUid = 0x542;
constexpr unsigned long kUidBytes = 16;
// The fixed part of a blip store entry, up to its name length byte and after.
constexpr unsigned long kFbseBytesBeforeName = 33;
constexpr unsigned long kFbseBytesAfterName = 2;
// The metafile header up to its compression byte, and the filter byte after.
constexpr unsigned long kMetafileHeaderBeforeCompression = 32;
// The compression byte of a DEFLATE-compressed metafile.
constexpr std::uint8_t kDeflated = 0;
// A compressed metafile may inflate to at most this many times its size.
constexpr unsigned long kInflationFactor = 10;
// A PICT file starts with a header of this many zero bytes.
constexpr std::size_t kPictHeaderBytes = 512;

}  // namespace

CWDPicture::CWDPicture(char* bytes, unsigned long length, bool renameIfExists, CWDReport* report)
    : m_bRenameIfExists(renameIfExists), m_pReport(report), m_stream(bytes, length) {}

bool CWDPicture::OutputPicture(const std::string& pathWithoutExtension, bool& written) {
  m_strPath = pathWithoutExtension;
  if (!ReadPictureData()) {
    written = false;
    return true;
  }
  return OutputPictureToFile(written);
}

MSOFBH CWDPicture::GetMSOFBH() {
  unsigned short versionAndInstance = 0, type = 0;
  unsigned long length = 0;
  m_stream.GetUShort(versionAndInstance).GetUShort(type).GetULong(length);
  MSOFBH header;
  header.recVer = versionAndInstance & 0xF;
  header.recInstance = versionAndInstance >> 4;
  header.recType = type;
  header.recLen = static_cast<std::uint32_t>(length);
  return header;
}

bool CWDPicture::ReadPictureData() {
  while (m_stream.Tell() < static_cast<long>(m_stream.Length())) {
    const MSOFBH header = GetMSOFBH();
    if (header.recType == kShapeContainer)
      GetFSPContainer(header);
    else if (header.recType == kBlipStoreEntry)
      GetBlip();
    else
      return false;
  }
  return true;
}

void CWDPicture::GetFSPContainer(const MSOFBH& header) {
  unsigned long consumed = 0;
  while (consumed < header.recLen) {
    const MSOFBH child = GetMSOFBH();
    m_stream.Skip(child.recLen);
    consumed += 8 + static_cast<unsigned long>(child.recLen);
  }
}

void CWDPicture::GetBlip() {
  m_stream.Skip(kFbseBytesBeforeName);
  unsigned char nameBytes = 0;
  m_stream.GetUChar(nameBytes);
  m_stream.Skip(kFbseBytesAfterName + nameBytes);
  const MSOFBH blip = GetMSOFBH();
  if (blip.recType >= kEmfBlip && blip.recType <= kPictBlip)
    GetMetafile(blip);
  else if (blip.recType >= kFirstBitmapBlip && blip.recType <= kLastBitmapBlip)
    m_stream.Skip(blip.recLen);
  m_blipType = static_cast<std::uint16_t>(blip.recType - kFirstBlip);
}

void CWDPicture::GetMetafile(const MSOFBH& header) {
  const bool oneUid = header.recInstance == kEmfSingleUid || header.recInstance == kWmfSingleUid ||
                      header.recInstance == kPictSingleUid;
  m_stream.Skip(oneUid ? kUidBytes : 2 * kUidBytes);
  unsigned long inflatedBytes = 0;
  m_stream.GetULong(inflatedBytes);
  m_inflatedBytes = inflatedBytes;
  m_stream.Skip(kMetafileHeaderBeforeCompression - 4);
  unsigned char compression = 0, filter = 0;
  m_stream.GetUChar(compression).GetUChar(filter);
  m_compression = compression;
  const unsigned long rest = m_stream.Length() - static_cast<unsigned long>(m_stream.Tell());
  m_metafile.assign(rest, '\0');
  m_stream.Read(m_metafile.data(), rest);
}

bool CWDPicture::OutputPictureToFile(bool& written) {
  const char* extension = m_blipType == kBlipEmf    ? ".emf"
                          : m_blipType == kBlipWmf  ? ".wmf"
                          : m_blipType == kBlipPict ? ".pict"
                                                    : nullptr;
  if (!extension) {
    written = false;
    return true;
  }
  const bool result = OutputMetaMetafile(extension);
  written = !m_bInflationFailed;
  return result;
}

bool CWDPicture::OutputMetaMetafile(const std::string& extension) {
  const std::string path = m_strPath + extension;
  // A compressed metafile is inflated before anything is touched on disk:
  // the header's size, or ten times the compressed size when larger, within
  // the shared limit. One that cannot be inflated is not written.
  std::vector<char> file;
  if (m_compression == kDeflated) {
    unsigned long room = static_cast<unsigned long>(m_metafile.size()) * kInflationFactor;
    if (room < m_inflatedBytes) room = m_inflatedBytes;
    if (room > vorne::limits::kMaxDecompressedBytes) room = vorne::limits::kMaxDecompressedBytes;
    const std::size_t header = extension == ".pict" ? kPictHeaderBytes : 0;
    file.assign(header + room, '\0');
    if (CWDUnzip::Uncompress(m_metafile.data(), file.data() + header, m_metafile.size(), room) != 0) {
      m_pReport->OutputMessage("The compressed picture cannot be inflated");
      m_bInflationFailed = true;
      return true;
    }
    file.resize(header + room);
  } else {
    file = m_metafile;
  }
  m_pReport->OutputWriteFileLog(path);
  if (!CWDUtil::RenameFileIfExist(path, m_bRenameIfExists, m_pReport)) {
    m_pReport->m_iFailureCode = kWordOutputExists;
    return false;
  }
  m_pReport->OutputWriteFileLog(path);
  return CWDUtil::WriteOutputFile(path, file.data(), file.size(), m_pReport);
}
