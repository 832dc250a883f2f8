#pragma once
// One inline picture of a .doc document: the Office Art records that
// follow its picture header, written out as a metafile (.emf, .wmf or
// .pict) when they hold one. Bitmaps are recognised and not written.
#include <cstdint>
#include <string>
#include <vector>

#include "app/word/CWDStream.h"

class CWDReport;

// Office Art record header.
struct MSOFBH {
  std::uint16_t recVer = 0;
  std::uint16_t recInstance = 0;
  std::uint16_t recType = 0;
  std::uint32_t recLen = 0;
};

class CWDPicture {
 public:
  // The bytes stay the caller's and must outlive the object.
  CWDPicture(char* bytes, unsigned long length, bool renameIfExists, CWDReport* report);
  // False only when a metafile could not be written (the report says why);
  // written tells whether a file was made.
  bool OutputPicture(const std::string& pathWithoutExtension, bool& written);

 private:
  bool ReadPictureData();
  MSOFBH GetMSOFBH();
  void GetFSPContainer(const MSOFBH& header);
  void GetBlip();
  void GetMetafile(const MSOFBH& header);
  bool OutputPictureToFile(bool& written);
  bool OutputMetaMetafile(const std::string& extension);

  bool m_bRenameIfExists;
  CWDReport* m_pReport;
  CWDStream m_stream;
  std::string m_strPath;
  std::uint16_t m_blipType = 0;
  std::uint8_t m_compression = 0;
  std::uint32_t m_inflatedBytes = 0;  // as the metafile header gives it
  bool m_bInflationFailed = false;
  std::vector<char> m_metafile;
};
