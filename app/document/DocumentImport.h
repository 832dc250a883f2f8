#pragma once
// The equation a document opens from a file of any kind the editor reads:
// its own text, the pictures and documents that carry its data (PICT, GIF,
// JPEG, PNG, WMF, EPS, PDF, SVG), spoken-math text, AsciiMath, TeX and LaTeX,
// and MathML. The kind tests are asked in a fixed order and the first that
// matches picks the reader; what the document is bound to afterwards
// follows from the kind. Readers' errors are shown as the editor shows them.
#include "app/document/DocumentKinds.h"
#include "model/CPref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace doc {

struct DocumentRead {
  bool ok = false;
  std::string qxf;  // the equation text to install
  // The kind Save writes, and whether the document stays bound to the file
  // (so that Save writes that kind back) and counts as saved under a name.
  FourCharCode fileType = kKindQxf;
  bool boundToFile = false;
  bool specified = false;
  // Further equations of the file ("Open all TeX blocks in each window",
  // "Open all math tags in each window"), each with its block number.
  struct Block {
    int number = 0;
    std::string qxf;
  };
  std::vector<Block> furtherBlocks;
  std::string warnings;  // the conversion's warnings, shown as a note
  // A converted MathML equation takes the default sizes of its places: the
  // import gives sizes only where the markup names them.
  bool setDefaultSizes = false;
};

// Handle data shorter than this holds no equation.
inline constexpr std::size_t kMinEquationDataBytes = 10;

DocumentRead ReadDocumentFile(const std::string& path, const CPref& options);

// A MathML import that failed slowly says so (note 203/2) before the error
// itself; `startTicks` is the document clock when the import began.
void NoteSlowImport(std::uint32_t startTicks);

// True when the text loads to an equation.
bool LoadsToEquation(const std::string& qxf);

}  // namespace doc
