#include "tools/qxconvert/WordInput.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <list>

#include <cerrno>
#include <cstring>

#include "app/word/CWDReport.h"
#include "app/word/CWDUtil.h"
#include "app/word/ExtractOleObjectFromWord.h"
#include "app/word/WordScratchFolder.h"
#include "platform/fs/TemporaryFolders.h"

namespace qxconvert {

namespace fs = std::filesystem;

namespace {

// Why an extraction failed, in the user's words: the reader's own numbers
// mean nothing to them.
std::string WordFailureText(const CWDReport& report) {
  // A limit the document went past says more than the kind of part it met it in.
  if (!report.m_strLimitExceeded.empty()) return "a part of the document cannot be read: " + report.m_strLimitExceeded;
  const char* text = "the document cannot be read";
  switch (report.m_iFailureCode) {
    case kWordCannotMakeFolder: text = "the output folder cannot be made"; break;
    case kWordNotCompound:
    case kWordNotWordDocument: text = "it is not a Word document"; break;
    case kWordPartUnreadable: text = "a part of the document is missing or damaged"; break;
    case kWordXmlUnparsable: text = "a part of the document is not well-formed XML"; break;
    case kWordBadStructure: text = "the document's structure is damaged"; break;
    case kWordComplexForm: text = "the document is fast-saved: save it again in full first"; break;
    case kWordNoEquationStream: text = "no equation object holds a readable equation"; break;
    case kWordNothingFound: text = "the document holds no equations"; break;
    case kWordOutputExists: text = "an output file exists already"; break;
    case kWordCannotCreate:
    case kWordShortWrite: text = "an output file cannot be written"; break;
    default: break;
  }
  return text;
}

}  // namespace

int ConvertWordDocument(const std::string& input, const std::string& outFolder, const std::string& imageFolder,
                        const EquationWriter& write) {
  const bool extractImages = !imageFolder.empty();
  if (!CWDUtil::CreateDirectory(outFolder)) {
    std::cerr << "qxconvert: cannot make the folder " << outFolder << "\n";
    return 1;
  }
  // The extracted texts are only a step on the way to the outputs.
  const std::string scratch = MakeWordScratchFolder(outFolder);
  if (scratch.empty()) {
    std::cerr << "qxconvert: cannot make a temporary folder in " << outFolder << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  CWDReport report(true);
  std::list<std::string> extracted;
  // Pictures already in the image folder are moved aside, not overwritten.
  const bool ok = ExtractOleObjectFromWord(input, scratch, extractImages ? imageFolder : outFolder,
                                           fs::path(input).stem().string(), extractImages, true, &report, &extracted);
  std::cerr << report.GetLog();
  if (!ok && extracted.empty())
    std::cerr << "qxconvert: no equations extracted from " << input << " (" << WordFailureText(report) << ")\n";
  std::size_t failures = 0;
  for (const std::string& file : extracted) {
    std::ifstream in(file, std::ios::binary);
    const std::string qxf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ignored;
    fs::remove(file, ignored);
    const fs::path base = fs::path(outFolder) / fs::path(file).stem();
    if (!write(qxf, base.string())) ++failures;
  }
  vorne::RemoveTrackedTemporaryFolder(scratch);
  const std::size_t bad = report.BadObjects().size();
  if (bad != 0) {
    std::cerr << "qxconvert: objects that hold no readable equation:";
    for (int number : report.BadObjects()) std::cerr << " " << number;
    std::cerr << "\n";
  }
  const std::size_t total = extracted.size() + bad;
  std::cerr << total - failures - bad << " of " << total << " equations converted\n";
  return ok && failures == 0 && bad == 0 ? 0 : 1;
}

}  // namespace qxconvert
