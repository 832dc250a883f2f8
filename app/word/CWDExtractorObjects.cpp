// The object handler of the .doc walk: equation objects become QXF text
// files, the preview pictures that follow them picture files, both named
// by one shared number.
#include <array>
#include <set>

#include "MathMLConvert/Convert.h"
#include "app/word/CWDExtractor.h"
#include "app/word/CWDPicture.h"
#include "app/word/CWDReport.h"
#include "app/word/CWDUtil.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// Special characters: a picture, and the separator of an embedded object's field.
constexpr std::uint16_t kPictureCharacter = 0x01;
constexpr std::uint16_t kFieldSeparator = 0x14;
// An object's storage name is "_" and its number, padded to 32 characters.
constexpr std::size_t kStorageNameChars = 32;
// Equation streams start with a 28-byte header before the equation itself.
constexpr std::size_t kWordObjectEquationHeaderBytes = 28;
// The picture header before a picture's Office Art records.
constexpr unsigned long kPicfBytes = 68;

enum EquationKind { kOwnEquation = 1, kMathTypeEquation = 2 };

struct EquationClass {
  std::array<std::uint8_t, 16> clsid;  // in the byte order the compound file stores it
  EquationKind kind;
};

// This editor's own equation object, then the two MathType equation classes.
constexpr std::array<EquationClass, 3> kEquationClasses = {{
    {{0xCA, 0x78, 0xB1, 0xC5, 0x8D, 0xF0, 0xD1, 0x4F, 0xB0, 0x10, 0xC0, 0x44, 0x6B, 0xDE, 0x6B, 0xF8}, kOwnEquation},
    {{0x03, 0xCE, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46},
     kMathTypeEquation},
    {{0x02, 0xCE, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46},
     kMathTypeEquation},
}};

// The editor's own target (Mac, 9.60), every block taken as math.
st_import_param ObjectEquationImport() {
  st_import_param param;
  param.option = 1;
  param.platform = 1;
  param.version = qxf::kCurrentApplicationVersion;
  param.localDTD = 0;
  param.blockNumber = 1;
  return param;
}

constexpr const char* kOleNotSupported = "This OLE format is not supported";
constexpr const char* kMathTypeNotSupported = "This MathType version is not supported";

}  // namespace

std::string CWDExtractor::NumberedName(const std::string& folder) const {
  return folder + m_strBaseName + "_" + std::to_string(m_iCounter);
}

bool CWDExtractor::ReadSpecial(std::uint16_t character) {
  if (character == kPictureCharacter) {
    if (m_bPending) {
      if (m_bExtractImages && !ExtractPicture(m_chp.location)) return false;
      ++m_iCounter;
      m_bPending = false;
    }
  } else if (character == kFieldSeparator && m_chp.fOle2 == 1) {
    if (m_bPending) ++m_iCounter;
    if (!ExtractNativeData(m_chp.location)) return false;
  }
  return true;
}

bool CWDExtractor::ExtractNativeData(std::uint32_t location) {
  m_bPending = false;
  const std::string ascii = "_" + std::to_string(static_cast<std::int32_t>(location));
  std::string name(2 * kStorageNameChars, '\0');
  for (std::size_t i = 0; i < ascii.size() && i < kStorageNameChars; ++i) name[2 * i] = ascii[i];
  ST_DirectoryEntry storage;
  if (!m_pCompound->GetDirectryEntry(reinterpret_cast<const std::uint8_t*>(name.data()), name.size(), storage) ||
      storage.childId == ST_DirectoryEntry::kNoStream) {
    m_pReport->OutputMessage(kOleNotSupported);
    return true;
  }
  const EquationClass* found = nullptr;
  for (const EquationClass& row : kEquationClasses)
    if (row.clsid == storage.clsid) {
      found = &row;
      break;
    }
  if (!found) return true;
  m_bPending = true;

  // Down the child links, then right along the siblings: the storage's
  // greatest name, its native data. Each entry is visited once at most.
  std::set<std::uint32_t> visited;
  std::uint32_t index = storage.childId;
  ST_DirectoryEntry entry;
  if (!m_pCompound->GetDirectryEntry(index, entry)) {
    m_pReport->OutputBadObject(m_iCounter, kOleNotSupported);
    return true;
  }
  visited.insert(index);
  while (entry.childId != ST_DirectoryEntry::kNoStream) {
    index = entry.childId;
    if (!visited.insert(index).second || !m_pCompound->GetDirectryEntry(index, entry)) {
      m_pReport->OutputBadObject(m_iCounter, kOleNotSupported);
      return true;
    }
  }
  bool first = true;
  while (first || entry.rightSiblingId != ST_DirectoryEntry::kNoStream) {
    first = false;
    index = entry.rightSiblingId;
    if (!visited.insert(index).second || !m_pCompound->GetDirectryEntry(index, entry)) {
      m_pReport->OutputBadObject(m_iCounter, kOleNotSupported);
      return true;
    }
  }

  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  if (!m_pCompound->GetStreamData(index, data, size)) {
    m_pReport->OutputBadObject(m_iCounter, kMathTypeNotSupported);
    return true;
  }
  const std::size_t skip = size < kWordObjectEquationHeaderBytes ? size : kWordObjectEquationHeaderBytes;
  const char* equation = reinterpret_cast<const char*>(data) + skip;
  std::string qxf;
  if (found->kind == kOwnEquation) {
    qxf.assign(equation, size - skip);
  } else if (!ImportFromMathType(equation, static_cast<int>(size - skip), qxf, ObjectEquationImport())) {
    m_pReport->OutputBadObject(m_iCounter, kMathTypeNotSupported);
    return true;
  }
  const std::string path = NumberedName(m_strOutFolder) + ".tmp";
  if (!CWDUtil::WriteOutputFile(path, qxf.data(), qxf.size(), m_pReport)) return false;
  if (m_pFiles) m_pFiles->push_back(path);
  return true;
}

bool CWDExtractor::ExtractPicture(std::uint32_t location) {
  if (!m_pData) {
    m_pReport->OutputMessage("The document has no Data stream for its pictures");
    m_pReport->m_iFailureCode = kWordBadStructure;
    return false;
  }
  std::uint8_t header[kPicfBytes] = {};
  m_pData->Seek(static_cast<long>(location), 0);
  m_pData->Read(header, kPicfBytes);
  const std::uint32_t lcb = static_cast<std::uint32_t>(header[0] | header[1] << 8 | header[2] << 16) |
                            static_cast<std::uint32_t>(header[3]) << 24;
  const std::uint16_t cbHeader = static_cast<std::uint16_t>(header[4] | header[5] << 8);
  // The picture cannot be larger than what the stream holds after its header.
  const long left = static_cast<long>(m_pData->Length()) - m_pData->Tell();
  unsigned long length = lcb > cbHeader ? lcb - cbHeader : 0;
  if (left <= 0)
    length = 0;
  else if (length > static_cast<unsigned long>(left))
    length = static_cast<unsigned long>(left);
  std::vector<char> bytes(length);
  length = m_pData->Read(bytes.data(), length);
  CWDPicture picture(bytes.data(), length, m_bRenameIfExists, m_pReport);
  bool written = false;
  if (!picture.OutputPicture(NumberedName(m_strImageFolder), written)) return false;
  if (!written) m_pReport->OutputMessage("This Image file format is not supported");
  return true;
}
