#pragma once
// The import of TeX files: a file chooser, then each chosen file read as
// plain TeX into a new document of its own.
#include <string>

namespace vorne {

class CEqDocument;

class CImportTeX {
 public:
  // The document the command came to; the new documents are the
  // application's, not its.
  explicit CImportTeX(CEqDocument* document) : m_Document(document) {}

  // Asks for TeX files and opens each in a new document. 0 when a file
  // cannot be read or holds no formula (the files after it are not tried;
  // its document stays open, empty and untitled); 1 otherwise, also when the
  // user cancels.
  int import();

  // The whole file; false when it is no regular file (a FIFO or a device is
  // never opened), is larger than an equation text may be, or cannot be read.
  static bool loadTeXFile(const std::string& path, std::string& text);

 private:
  CEqDocument* m_Document;
};

}  // namespace vorne
