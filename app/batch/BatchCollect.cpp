// What a batch run takes: the chosen files, the files of the chosen folders
// at every depth, and of those the files its read filter accepts.
#include "app/batch/BatchConvert.h"

#include "app/files/CFileInspector.h"

#include <algorithm>
#include <filesystem>

namespace batch {

namespace {

namespace fs = std::filesystem;
using files::CFileInspector;
using files::FileReference;

// A folder the desktop presents as one application is not looked into.
bool IsPackage(const fs::path& folder) { return folder.extension() == ".app"; }

using KindTest = bool (*)(const FileReference&, vorne::FourCharCode&);

}  // namespace

void BatchConvert::CollectItem(const std::string& item) {
  std::error_code error;
  const fs::file_status status = fs::status(item, error);
  // A link loop, a dangling link or a file that vanished: nothing to read.
  if (error) {
    m_skipped.push_back({item, "cannot be read: " + error.message(), true});
    return;
  }
  if (fs::is_directory(status))
    CollectFolder(item);
  else if (fs::is_regular_file(status))
    m_items.push_back(item);
  else
    // A pipe, device or socket is no document, and reading one may never end.
    m_skipped.push_back({item, "not a regular file", false});
}

void BatchConvert::CollectFolder(const std::string& folder) {
  if (IsPackage(folder)) return;
  std::error_code error;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) entries.push_back(*it);
  if (error) m_skipped.push_back({folder, "the folder cannot be read: " + error.message(), true});
  // Names in order, so that a run's counter numbers the same files the same way each time.
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  for (const fs::directory_entry& entry : entries) {
    // A linked folder is not followed: it could lead back up and never end.
    if (entry.is_symlink(error) && entry.is_directory(error)) continue;
    CollectItem(entry.path().string());
  }
}

bool BatchConvert::IsReadableFile(const std::string& file, FormatFilter filter, vorne::FourCharCode* kind) {
  // clang-format off
  static constexpr KindTest kAll[] = {
      CFileInspector::isQXFDocument, CFileInspector::isQXPict, CFileInspector::isQXEPS,    CFileInspector::isPDF,
      CFileInspector::isMathML,      CFileInspector::isSVG,    CFileInspector::isTeX,      CFileInspector::isAsciiMath,
      CFileInspector::isSpeechText,  CFileInspector::isMSWord};
  // clang-format on
  static constexpr KindTest kQxf[] = {CFileInspector::isQXFDocument};
  static constexpr KindTest kPictures[] = {CFileInspector::isQXPict};
  static constexpr KindTest kEps[] = {CFileInspector::isQXEPS, CFileInspector::isPDF};
  static constexpr KindTest kMarkup[] = {CFileInspector::isMathML, CFileInspector::isSVG};
  static constexpr KindTest kTeX[] = {CFileInspector::isTeX};
  static constexpr KindTest kWord[] = {CFileInspector::isMSWord};
  static constexpr KindTest kAscii[] = {CFileInspector::isAsciiMath};
  static constexpr KindTest kSpeech[] = {CFileInspector::isSpeechText};
  auto passes = [&](const auto& tests) {
    vorne::FourCharCode found = 0;
    for (KindTest test : tests) {
      if (test(FileReference{file}, found)) {
        if (kind) *kind = found;
        return true;
      }
    }
    return false;
  };
  switch (filter) {
    case kAllKinds: return passes(kAll);
    case kQxfDocument: return passes(kQxf);
    case kPicture: return passes(kPictures);
    case kEpsOrPdf: return passes(kEps);
    case kMathmlOrSvg: return passes(kMarkup);
    case kTex: return passes(kTeX);
    case kWordDocument: return passes(kWord);
    case kAsciiMath: return passes(kAscii);
    case kSpeechText: return passes(kSpeech);
  }
  return false;
}

}  // namespace batch
