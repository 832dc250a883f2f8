#pragma once
// Folder and file operations shared by the document readers.
#include <string>

class CWDReport;

class CWDUtil {
 public:
  // Makes every missing folder of the path (access 0777, whatever the
  // creation mask); true when the folder exists afterwards.
  static bool CreateDirectory(const std::string& path);
  // True when the path is free, or when an existing file there may be and
  // was moved aside to name_Old.ext, name_Old1.ext, ... (logged).
  static bool RenameFileIfExist(const std::string& path, bool allowed, CWDReport* report);
};
