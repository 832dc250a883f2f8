#include "tools/qxconvert/WordInput.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <list>

#include "app/word/CWDReport.h"
#include "app/word/ExtractOleObjectFromWord.h"

namespace qxconvert {

namespace fs = std::filesystem;

int ConvertWordDocument(const std::string& input, const std::string& outFolder, const std::string& imageFolder,
                        const EquationWriter& write) {
  const bool extractImages = !imageFolder.empty();
  CWDReport report(true);
  std::list<std::string> extracted;
  // Pictures already in the image folder are moved aside, not overwritten.
  const bool ok = ExtractOleObjectFromWord(input, outFolder, extractImages ? imageFolder : outFolder,
                                           fs::path(input).stem().string(), extractImages, true, &report, &extracted);
  std::cerr << report.GetLog();
  if (!ok)
    std::cerr << "qxconvert: no equations extracted from " << input << " (failure " << report.m_iFailureCode << ")\n";
  std::size_t failures = 0;
  for (const std::string& file : extracted) {
    std::ifstream in(file, std::ios::binary);
    const std::string qxf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The extracted text is only a step on the way: the output replaces it.
    std::error_code ignored;
    fs::remove(file, ignored);
    const fs::path base = fs::path(file).replace_extension();
    if (!write(qxf, base.string())) ++failures;
  }
  std::cerr << extracted.size() - failures << " of " << extracted.size() << " equations converted\n";
  return ok && failures == 0 ? 0 : 1;
}

}  // namespace qxconvert
