#pragma once
// Equations (and, on request, their preview pictures) out of a binary Word
// document. The text is walked with its character properties; every special
// character is handed to the object handler, which writes one QXF text file
// per equation object and one picture file per preview that follows it.
// Every offset, count and size comes from the file and is read through
// bounded streams: a read past a stream's end fails the document.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "app/word/CWDStream.h"
#include "foundation/ole/CWDCompoundBinary.h"

class CWDReport;

// The character properties kept for the current run.
struct CHP {
  std::uint8_t fSpec = 0;
  std::uint8_t fObj = 0;
  std::uint8_t fData = 0;
  std::uint8_t fOle2 = 0;
  std::uint32_t location = 0;
  std::uint16_t istd = 0;
};

// A piece descriptor: where a stretch of text lies in the main stream.
struct PCD {
  std::uint16_t flags = 0;
  std::uint32_t fcCompressed = 0;
};

// One cached page of character runs.
struct CHPX_FKP {
  std::uint32_t pageNumber = 0;                   // 0: nothing cached
  std::vector<std::uint32_t> rgfc;                // run boundaries, one more than the runs
  std::vector<std::vector<std::uint8_t>> grpprl;  // each run's property changes
};

class CWDExtractor {
 public:
  CWDExtractor(std::string path, std::string outFolder, std::string imageFolder, std::string baseName,
               bool extractImages, bool renameIfExists, CWDReport* report, std::list<std::string>* files);
  // True when at least one object was numbered.
  bool Extract();

 private:
  // Text and character properties.
  bool DecodeSimpleWord();
  bool GetCLX();
  void GetPCD_PLCF(unsigned long lcb);
  void GetSTSH();
  void GetBTE_PLCF_PAP();
  void GetBTE_PLCF_CHP();
  void GetSED_PLCF();
  void ReadMain();
  std::uint32_t ConvertCPToFC(std::uint32_t cp) const;
  void GetSimpleCharBounds(std::uint32_t cp, std::uint32_t& start, std::uint32_t& end);
  std::uint32_t GetBTE_FromFC(std::uint32_t fc) const;
  void GetCHPX_FKP(std::uint32_t pageNumber);
  void AssembleSimpleCHP(std::uint32_t runEnd);
  void AddCHPXFromBucket(const std::vector<std::uint8_t>& grpprl);
  std::uint32_t Fib32(std::size_t offset) const;

  // Objects and pictures.
  bool ReadSpecial(std::uint16_t character);
  bool ExtractNativeData(std::uint32_t location);
  bool ExtractPicture(std::uint32_t location);
  std::string NumberedName(const std::string& folder) const;

  std::string m_strPath;
  std::string m_strOutFolder;
  std::string m_strImageFolder;
  std::string m_strBaseName;
  bool m_bExtractImages;
  bool m_bRenameIfExists;
  CWDReport* m_pReport;
  std::list<std::string>* m_pFiles;
  int m_iCounter = 1;
  bool m_bPending = false;

  std::unique_ptr<CWDCompoundBinary> m_pCompound;
  std::unique_ptr<CWDStream> m_pMain;
  std::unique_ptr<CWDStream> m_pTable;
  std::unique_ptr<CWDStream> m_pData;
  std::vector<std::uint8_t> m_fib;
  std::vector<std::uint32_t> m_pieceCps;
  std::vector<PCD> m_pieces;
  std::vector<std::uint32_t> m_binFcs;
  std::vector<std::uint32_t> m_binPages;
  CHPX_FKP m_fkp;
  CHP m_chp;
};
