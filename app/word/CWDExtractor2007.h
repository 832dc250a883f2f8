#pragma once
// Equations (and, on request, pictures) out of an Office Open XML
// word-processing package. Output names are made from the base name and a
// counter only: no part name of the package ever becomes a path of ours.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "MathMLConvert/xml/CMlXMLDocument.h"

#include <unordered_map>

class CWDReport;
class CWDZipArchive;

// One embedded equation object or one inline picture, in document order.
struct ST_OLEINFO2007 {
  int isPicture = 0;
  std::string progId;
  std::string objectRelationshipId;
  std::string pictureRelationshipId;
};

// The main document's equation objects and pictures.
class CWDDocument2007 {
 public:
  explicit CWDDocument2007(CWDReport* report) : m_pReport(report) {}
  bool ExtractOleObjectInformation(const std::string& xml);
  std::vector<ST_OLEINFO2007> GetOleObjectInformation() const { return m_items; }

 private:
  void CheckChildren(const CMlXMLNode& parent);
  void CheckObjectData(const CMlXMLNode& object);
  void CheckPictureData(const CMlXMLNode& blipFill);

  std::unique_ptr<CMlXMLDocument> m_pDocument;
  std::vector<ST_OLEINFO2007> m_items;
  CWDReport* m_pReport;
};

// The main document's relationships: an ID to its target, looked up by a
// hash of the ID (a document of thousands of objects has as many of them).
class CWDRelation2007 {
 public:
  explicit CWDRelation2007(CWDReport* report) : m_pReport(report) {}
  bool Create(const std::string& xml);
  bool GetTargetName(const std::string& id, std::string& target) const;

 private:
  std::unordered_map<std::string, std::string> m_targets;
  CWDReport* m_pReport;
};

class CWDExtractor2007 {
 public:
  CWDExtractor2007(std::string path, std::string outFolder, std::string imageFolder, std::string baseName,
                   bool extractImages, bool renameIfExists, CWDReport* report, std::list<std::string>* files);
  ~CWDExtractor2007();
  // True when at least one item was numbered and, where some items were
  // bad, at least one other was written. A bad item (no equation in it, a
  // part missing or refused) is reported by its number and passed over; a
  // failed write ends the extraction.
  bool Extract();

  // What became of one item.
  enum class ItemOutcome { kWritten, kBad, kWriteFailed };
  ItemOutcome SaveNativeFile(const std::string& progId, const std::string& partName, std::string& why);
  ItemOutcome SaveImageFile(const std::string& partName, std::string& why);

  // Whether an OLE object of that ProgID is an equation: every one is
  // counted, converted or reported.
  static bool IsEquationProgId(const std::string& progId);
  // Whether the equation objects of that ProgID are converted: MathType's
  // and the equation editor's of older Word versions, as in .doc documents.
  static bool IsConvertedProgId(const std::string& progId);

 private:
  // "word/" + target, or false (logged, failure recorded) when the target
  // is absolute or climbs out of the package's folder.
  bool PartName(const std::string& target, std::string& partName, std::string& why);
  bool ReadPart(const std::string& partName, std::string& bytes, std::string& why);
  ItemOutcome SaveItem(const ST_OLEINFO2007& item, const CWDRelation2007& relations, std::string& why);

  std::string m_strPath;
  std::string m_strOutFolder;
  std::string m_strImageFolder;
  std::string m_strBaseName;
  bool m_bExtractImages;
  bool m_bRenameIfExists;
  CWDReport* m_pReport;
  std::list<std::string>* m_pFiles;
  std::unique_ptr<CWDZipArchive> m_pArchive;
  int m_iCounter = 1;
};
