#pragma once
// Folder and file operations shared by the document readers.
#include <cstddef>
#include <string>

class CWDReport;

class CWDUtil {
 public:
  // Makes every missing folder of the path (as the creation mask allows);
  // true when the folder exists afterwards.
  static bool CreateDirectory(const std::string& path);
  // True when the path is free, or when an existing file there may be and
  // was moved aside to name_Old.ext, name_Old1.ext, ... (logged).
  static bool RenameFileIfExist(const std::string& path, bool allowed, CWDReport* report);
  // Writes the bytes as a new file; a file that cannot be made or is
  // written short is logged and recorded in the report.
  static bool WriteOutputFile(const std::string& path, const char* bytes, std::size_t length, CWDReport* report);
};
