#include "app/word/CWDExtractor2007.h"

#include <cstdio>
#include <memory>

#include "MathMLConvert/Convert.h"
#include "app/word/CWDReport.h"
#include "app/word/CWDZipArchive.h"
#include "app/word/CWDUtil.h"
#include "foundation/ole/CWDCompoundBinary.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// The package's main document and its relationships; targets are relative
// to the main document's folder.
constexpr const char* kDocumentPart = "word/document.xml";
constexpr const char* kRelationshipsPart = "word/_rels/document.xml.rels";
constexpr const char* kPartFolder = "word/";
// An equation object's streams start with a 28-byte header before the
// equation itself.
constexpr std::size_t kEquationHeaderBytes = 28;

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The extension of a part's last name component, dot included, when it is
// plain letters and digits; otherwise none, so that nothing of the part
// name but this can reach an output path.
std::string PictureExtension(const std::string& partName) {
  const std::string last = partName.substr(partName.rfind('/') + 1);
  const std::size_t dot = last.rfind('.');
  if (dot == std::string::npos || dot + 1 == last.size()) return "";
  for (std::size_t i = dot + 1; i < last.size(); ++i) {
    const char c = last[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return "";
  }
  return last.substr(dot);
}

// The editor's own target (Mac, 9.60), every block taken as math.
st_import_param EquationImport() {
  st_import_param param;
  param.option = 1;
  param.platform = 1;
  param.version = qxf::kCurrentApplicationVersion;
  param.localDTD = 0;
  param.blockNumber = 1;
  return param;
}

}  // namespace

CWDExtractor2007::CWDExtractor2007(std::string path, std::string outFolder, std::string imageFolder,
                                   std::string baseName, bool extractImages, bool renameIfExists, CWDReport* report,
                                   std::list<std::string>* files)
    : m_strPath(std::move(path)),
      m_strOutFolder(WithTrailingSlash(std::move(outFolder))),
      m_strImageFolder(WithTrailingSlash(std::move(imageFolder))),
      m_strBaseName(std::move(baseName)),
      m_bExtractImages(extractImages),
      m_bRenameIfExists(renameIfExists),
      m_pReport(report),
      m_pFiles(files) {}

CWDExtractor2007::~CWDExtractor2007() = default;

bool CWDExtractor2007::Extract() {
  if (!CWDUtil::CreateDirectory(m_strOutFolder) || (m_bExtractImages && !CWDUtil::CreateDirectory(m_strImageFolder))) {
    m_pReport->m_iFailureCode = kWordCannotMakeFolder;
    return false;
  }
  m_pArchive = std::make_unique<CWDZipArchive>(m_strPath);
  std::string documentXml, why;
  if (!ReadPart(kDocumentPart, documentXml, why)) {
    m_pReport->OutputMessage(why);
    return false;
  }
  CWDDocument2007 document(m_pReport);
  if (!document.ExtractOleObjectInformation(documentXml)) return false;
  std::string relationshipsXml;
  if (!ReadPart(kRelationshipsPart, relationshipsXml, why)) {
    m_pReport->OutputMessage(why);
    return false;
  }
  CWDRelation2007 relations(m_pReport);
  if (!relations.Create(relationshipsXml)) return false;

  // Every item is tried: a bad one is reported by its number and the others
  // are still written.
  int written = 0, bad = 0;
  for (const ST_OLEINFO2007& item : document.GetOleObjectInformation()) {
    switch (SaveItem(item, relations, why)) {
      case ItemOutcome::kWritten: ++written; break;
      case ItemOutcome::kBad:
        ++bad;
        m_pReport->OutputBadObject(m_iCounter, why);
        break;
      case ItemOutcome::kWriteFailed: return false;
    }
    ++m_iCounter;
  }
  if (m_iCounter == 1) {
    m_pReport->m_iFailureCode = kWordNothingFound;
    return false;
  }
  return bad == 0 || written > 0;
}

bool CWDExtractor2007::IsEquationProgId(const std::string& progId) { return progId.rfind("Equation.", 0) == 0; }

bool CWDExtractor2007::IsConvertedProgId(const std::string& progId) {
  return progId == "Equation.DSMT4" || progId == "Equation.3";
}

CWDExtractor2007::ItemOutcome CWDExtractor2007::SaveItem(const ST_OLEINFO2007& item, const CWDRelation2007& relations,
                                                         std::string& why) {
  std::string target, partName;
  bool wroteAny = false;
  if (!item.isPicture && !IsConvertedProgId(item.progId)) {
    why = "the equation object of kind \"" + item.progId + "\" is not converted";
    m_pReport->m_iFailureCode = kWordNoEquationStream;
    return ItemOutcome::kBad;
  }
  if (!item.isPicture) {
    if (!relations.GetTargetName(item.objectRelationshipId, target)) {
      why = "the equation object's relationship \"" + item.objectRelationshipId + "\" is missing";
      return ItemOutcome::kBad;
    }
    if (!PartName(target, partName, why)) return ItemOutcome::kBad;
    const ItemOutcome equation = SaveNativeFile(item.progId, partName, why);
    if (equation != ItemOutcome::kWritten) return equation;
    wroteAny = true;
  }
  if (m_bExtractImages) {
    if (!relations.GetTargetName(item.pictureRelationshipId, target)) {
      why = "the picture's relationship \"" + item.pictureRelationshipId + "\" is missing";
      return ItemOutcome::kBad;
    }
    if (!PartName(target, partName, why)) return ItemOutcome::kBad;
    const ItemOutcome picture = SaveImageFile(partName, why);
    if (picture != ItemOutcome::kWritten) return picture;
    wroteAny = true;
  }
  // An item taken for its picture alone, with pictures not asked for, is numbered only.
  return wroteAny || !m_bExtractImages ? ItemOutcome::kWritten : ItemOutcome::kBad;
}

bool CWDExtractor2007::PartName(const std::string& target, std::string& partName, std::string& why) {
  bool climbs =
      target.empty() || target.front() == '/' || target.front() == '\\' || target.find(':') != std::string::npos;
  for (std::size_t start = 0; !climbs && start <= target.size();) {
    const std::size_t end = target.find_first_of("/\\", start);
    const std::string component = target.substr(start, end == std::string::npos ? std::string::npos : end - start);
    climbs = component == "..";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (climbs) {
    why = "refused the relationship target " + target + ": it leaves the package folder";
    m_pReport->m_iFailureCode = kWordPartUnreadable;
    return false;
  }
  partName = kPartFolder + target;
  return true;
}

bool CWDExtractor2007::ReadPart(const std::string& partName, std::string& bytes, std::string& why) {
  if (m_pArchive && m_pArchive->Read(partName, bytes)) return true;
  why = "Cannot read the part " + partName;
  m_pReport->m_iFailureCode = kWordPartUnreadable;
  return false;
}

CWDExtractor2007::ItemOutcome CWDExtractor2007::SaveNativeFile(const std::string& /*progId*/,
                                                               const std::string& partName, std::string& why) {
  std::string part;
  if (!ReadPart(partName, part, why)) return ItemOutcome::kBad;
  // The object is read from memory: no temporary copy of it is written.
  const CWDCompoundBinary object(reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
  const std::uint8_t* stream = nullptr;
  std::uint32_t streamSize = 0;
  std::string qxf;
  const std::string nativeName = CWDCompoundBinary::StreamName("Equation Native");
  const std::string contentsName = CWDCompoundBinary::StreamName("Contents");
  if (object.IsValid() && object.GetStreamData(reinterpret_cast<const std::uint8_t*>(nativeName.data()),
                                               nativeName.size(), stream, streamSize)) {
    const std::size_t skip = streamSize < kEquationHeaderBytes ? streamSize : kEquationHeaderBytes;
    if (!ImportFromMathType(reinterpret_cast<const char*>(stream) + skip, static_cast<int>(streamSize - skip), qxf,
                            EquationImport())) {
      why = "This MathType version is not supported";
      m_pReport->m_iFailureCode = kWordNoEquationStream;
      return ItemOutcome::kBad;
    }
  } else if (object.IsValid() && object.GetStreamData(reinterpret_cast<const std::uint8_t*>(contentsName.data()),
                                                      contentsName.size(), stream, streamSize)) {
    const std::size_t skip = streamSize < kEquationHeaderBytes ? streamSize : kEquationHeaderBytes;
    qxf.assign(reinterpret_cast<const char*>(stream) + skip, streamSize - skip);
  } else {
    why = "The object " + partName + " holds no equation";
    m_pReport->m_iFailureCode = kWordNoEquationStream;
    return ItemOutcome::kBad;
  }
  const std::string path = m_strOutFolder + m_strBaseName + "_" + std::to_string(m_iCounter) + ".tmp";
  if (!CWDUtil::WriteOutputFile(path, qxf.data(), qxf.size(), m_pReport)) return ItemOutcome::kWriteFailed;
  if (m_pFiles) m_pFiles->push_back(path);
  return ItemOutcome::kWritten;
}

CWDExtractor2007::ItemOutcome CWDExtractor2007::SaveImageFile(const std::string& partName, std::string& why) {
  std::string part;
  if (!ReadPart(partName, part, why)) return ItemOutcome::kBad;
  const std::string path =
      m_strImageFolder + m_strBaseName + "_" + std::to_string(m_iCounter) + PictureExtension(partName);
  m_pReport->OutputWriteFileLog(path);
  if (!CWDUtil::RenameFileIfExist(path, m_bRenameIfExists, m_pReport)) {
    m_pReport->m_iFailureCode = kWordOutputExists;
    return ItemOutcome::kWriteFailed;
  }
  return CWDUtil::WriteOutputFile(path, part.data(), part.size(), m_pReport) ? ItemOutcome::kWritten
                                                                             : ItemOutcome::kWriteFailed;
}
