#pragma once
// The batch conversion: every collected file, and every file of every
// collected folder, converted from one of the program's input kinds into one
// output kind in a single pass. Each file is opened into a working document
// and saved through the document's save dispatch into a destination folder
// and under a name both built from macros; a Word document's equations are
// extracted into a temporary folder and converted one by one. A plain-text
// log records the run.
#include "platform/core/FourCharCode.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace batch {

class RunSources;

// File-system result codes the run reports in its log.
inline constexpr short kNoError = 0;
inline constexpr short kOpenFailed = -1;          // the source could not be opened
inline constexpr short kBadFilename = -37;        // the target name is not a valid name
inline constexpr short kDuplicateFilename = -48;  // the target name exists
inline constexpr short kOutOfMemory = -108;
inline constexpr short kFileNotFound = -43;
inline constexpr short kIoError = -36;
inline constexpr short kPermissionError = -54;
inline constexpr short kDiskFull = -34;

// The key codes that stop a run: Command with period, or Escape.
inline constexpr unsigned short kCommandKey = 55;
inline constexpr unsigned short kPeriodKey = 47;
inline constexpr unsigned short kEscapeKey = 53;

// What a window showing a run learns while it goes, and how it stops the
// run; called from the run's threads.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // A file is about to be converted; `total` is the number of items collected.
  virtual void Started(const std::string& source, std::size_t total) = 0;
  // A file has been converted or has failed; `done` of the items are through.
  virtual void Finished(std::size_t done, std::size_t total) = 0;
  // An accepted file was not converted, for the reason given (told in list
  // order, before its Finished).
  virtual void Failed(const std::string& source, const std::string& reason) {
    (void)source;
    (void)reason;
  }
  // True once the user asked to stop: no further file is started.
  virtual bool StopRequested() const = 0;
};

class BatchConvert {
 public:
  // Which input kinds a run accepts.
  // clang-format off
  enum FormatFilter : std::int32_t {
    kAllKinds = 0,
    kQxfDocument = 1,
    kPicture = 2,
    kEpsOrPdf = 3,
    kMathmlOrSvg = 4,
    kTex = 5,
    kWordDocument = 6,
    kAsciiMath = 7,
    kSpeechText = 8,
  };
  // clang-format on

  // Which style set a run applies to each equation: none, the factory
  // setting, the default setting of the preferences, or a named set.
  enum class StyleChoice { kNone, kFactory, kDefault, kNamed };

  // The options of one run.
  struct ConvertParam {
    FormatFilter readFilter = kAllKinds;
    std::string locationPath;              // the destination-folder pattern
    std::optional<std::string> nameMacro;  // the file-name pattern; none: default naming
    std::int32_t counter = 0;              // the value of {#} for the next file
    vorne::FourCharCode saveType = 0;      // the output kind; 0 with sameFormat
    bool colour = true;                    // EPS and PICT: colour, else EPS without colour
    bool sameFormat = false;               // each file saved in the kind its input test reported
    StyleChoice styleName = StyleChoice::kNone;
    std::string styleSetName;             // with StyleChoice::kNamed
    bool renameConflict = false;          // move an existing target out of the way first
    std::FILE* logFile = nullptr;         // open for appending; null: no log
    bool extractImages = false;           // Word documents: pictures too, and a recording report
    bool resetStyles = false;             // default styles before the style set
    RunObserver* observer = nullptr;      // a window's progress and stop; none: only the keys stop a run
    const RunSources* sources = nullptr;  // set by the run: the files it reads, never moved aside unread
  };

  // Adds one chosen item: a folder's regular files at every depth, or the
  // file. What cannot be taken is noted among the skipped items.
  void CollectItem(const std::string& item);
  void CollectFolder(const std::string& folder);
  const std::vector<std::string>& Items() const { return m_items; }
  // An item the collection passed over, and why; a failure when it could
  // not be read at all (a link loop, an unreadable folder), else a file that
  // is no document (a pipe, device or socket).
  struct SkippedItem {
    std::string path;
    std::string reason;
    bool failure = false;
  };
  const std::vector<SkippedItem>& Skipped() const { return m_skipped; }

  // True when the file passes the filter's tests; the passing test's kind
  // goes to `kind` when it is given.
  static bool IsReadableFile(const std::string& file, FormatFilter filter, vorne::FourCharCode* kind);

  // How many files a run tried (the accepted ones, and the items that could
  // not be read) and converted.
  struct RunCounts {
    long converted = 0;
    long tried = 0;
    std::string refused;  // why the run converted nothing at all; empty when it ran
  };

  // The run over the item list, converting on up to `jobs` threads; the
  // outputs and the log are those of a run on one thread.
  RunCounts DoConvert(ConvertParam& param, unsigned jobs = 1);

  // The folder the pattern names for this source, made with its missing
  // parents; nothing when it cannot be had.
  static std::optional<std::string> GetDestFolder(const std::string& source, const std::string& pattern,
                                                  const std::tm& now);
  // The target file name with its extension.
  static std::string GetDestFileName(const std::string& source, const std::optional<std::string>& pattern, long counter,
                                     vorne::FourCharCode saveType, const std::tm& now);
  // Moves an existing folder/name aside to "name old N.ext". Returns 0 when
  // it was moved or nothing is there, else the error of the move (ENAMETOOLONG:
  // the "old N" name is longer than a name may be).
  static int RenameConflict(const std::string& folder, const std::string& name, std::FILE* log);
  // Why an output could not take its name when the file there could not be
  // moved aside for the error given.
  static std::string MoveAsideFailure(const std::string& name, int error);
  // The file-name extension of an output kind, with its dot; empty when none.
  static std::string FileTypeToExtName(vorne::FourCharCode type);

  // Converts one file into folder/name; `err` receives a result code or 0,
  // `reason` why the conversion failed when the code alone does not tell.
  static bool ConvertFile(ConvertParam& param, const std::string& source, const std::string& folder,
                          const std::string& name, short& err, std::string& reason);
  // Extracts and converts the equations of one Word document; true when the
  // extraction succeeded and every equation's output was written. Why it
  // failed goes to `reason` when given.
  static bool ConvertWord(ConvertParam& param, const std::string& source, const std::string& folder, short& err,
                          std::string* reason = nullptr);

 private:
  std::vector<std::string> m_items;
  std::vector<SkippedItem> m_skipped;
};

}  // namespace batch
