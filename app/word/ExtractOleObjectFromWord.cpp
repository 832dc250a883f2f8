#include "app/word/ExtractOleObjectFromWord.h"

#include <cctype>

#include "app/word/CWDExtractor.h"
#include "app/word/CWDExtractor2007.h"

bool ExtractOleObjectFromWord(std::string path, std::string outFolder, std::string imageFolder, std::string baseName,
                              bool extractImages, bool renameIfExists, CWDReport* report,
                              std::list<std::string>* files) {
  report->OutputStartLog(path);
  const std::size_t dot = path.rfind('.');
  std::string extension = dot == std::string::npos ? "" : path.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".docx") {
    CWDExtractor2007 extractor(path, outFolder, imageFolder, baseName, extractImages, renameIfExists, report, files);
    return extractor.Extract();
  }
  if (extension == ".doc") {
    CWDExtractor extractor(path, outFolder, imageFolder, baseName, extractImages, renameIfExists, report, files);
    return extractor.Extract();
  }
  report->m_iFailureCode = kWordNotWordDocument;
  return false;
}
