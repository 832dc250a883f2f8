// The batch run: each accepted file's destination, name and target decided
// in list order, its conversion done beside the others' on the threads the
// run is given, and its log lines written in list order.
#include "app/batch/BatchConvert.h"

#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "app/batch/BatchDocument.h"
#include "app/batch/BatchSources.h"
#include "app/batch/BatchStyleSet.h"
#include "app/batch/BatchTarget.h"
#include "app/files/CFileInspector.h"
#include "app/word/CWDReport.h"
#include "app/word/ExtractOleObjectFromWord.h"
#include "app/word/WordScratchFolder.h"
#include "foundation/UtilEvents.h"
#include "model/CPref.h"
#include "model/qxf/QxfEnvironment.h"
#include "platform/core/FileReplace.h"
#include "platform/core/OrderedWork.h"
#include "platform/fs/TemporaryFolders.h"
#include "platform/ui/Beep.h"

#include <cerrno>
#include <cstring>
#include <stdlib.h>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <new>
#include <set>

namespace batch {

namespace {

namespace fs = std::filesystem;
using vorne::FourCharCodeFromText;

constexpr const char* kProductName = "Quorvitex Vorne for InDesign";
constexpr const char* kProductVersion = "v9.6J";

// A destination folder path shorter than this is the root: no slash is put after it.
constexpr std::size_t kShortestJoinedFolder = 2;

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

// The time as the C library's ctime writes it, ending in a line feed.
std::string CTimeText(std::time_t when) {
  const std::tm local = LocalTime(when);
  char text[64];
  std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &local);
  return text;
}

bool StopRequested(const BatchConvert::ConvertParam& param) {
  if (param.observer && param.observer->StopRequested()) return true;
  return (is_pressed(kCommandKey) && is_pressed(kPeriodKey)) || is_pressed(kEscapeKey);
}

void LogStopped(std::FILE* log) {
  if (log) std::fputs("\n  >>> Conversion Stopped by User.\n\n", log);
  vorne::SysBeep();
}

// What each result code means, in the log's words after the number.
const char* ErrorWords(short err) {
  switch (err) {
    case kDuplicateFilename: return "Duplicate Filename";
    case kBadFilename: return "Bad Filename";
    case kOpenFailed: return "The file could not be opened";
    case kOutOfMemory: return "Not enough memory";
    case kFileNotFound: return "Folder not found";
    case kIoError: return "The file could not be written";
    case kPermissionError: return "No permission to write there";
    case kDiskFull: return "The disk is full";
    default: return nullptr;
  }
}

// Why an item failed, in one line: the reason when one was found, else what its result code means.
std::string FailureText(short err, const std::string& reason) {
  if (!reason.empty()) return reason;
  if (const char* words = ErrorWords(err)) return words;
  if (err != kNoError) return "error " + std::to_string(err);
  return "it could not be converted";
}

void LogError(std::FILE* log, short err) {
  if (!log || err == kNoError) return;
  if (const char* words = ErrorWords(err))
    std::fprintf(log, "--Error: %d  (%s)\n", err, words);
  else
    std::fprintf(log, "--Error: %d\n", err);
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// A file name as the log writes it: one line per entry whatever the name
// holds, so control characters (a line feed above all) and the backslash
// that marks them are written escaped, C-style.
std::string LogFileName(const std::string& name) {
  std::string written;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      written += "\\\\";
    } else if (c == '\n') {
      written += "\\n";
    } else if (c == '\r') {
      written += "\\r";
    } else if (c == '\t') {
      written += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      written += escaped;
    } else {
      written += c;
    }
  }
  return written;
}

bool IsWordSource(const BatchConvert::ConvertParam& param, const std::string& source) {
  vorne::FourCharCode kind = 0;
  return param.readFilter == BatchConvert::kWordDocument ||
         (param.readFilter == BatchConvert::kAllKinds && files::CFileInspector::isMSWord({source}, kind));
}

// A log of one file, kept apart while its conversion runs beside others and
// copied into the run's log in list order.
class ItemLog {
 public:
  explicit ItemLog(bool logging) {
    if (logging) m_file = open_memstream(&m_text, &m_size);
  }
  ~ItemLog() {
    if (m_file) std::fclose(m_file);
    std::free(m_text);
  }
  ItemLog(const ItemLog&) = delete;
  ItemLog& operator=(const ItemLog&) = delete;
  std::FILE* File() const { return m_file; }
  void CopyTo(std::FILE* log) {
    if (!m_file || !log) return;
    std::fflush(m_file);
    std::fwrite(m_text, 1, m_size, log);
  }

 private:
  std::FILE* m_file = nullptr;
  char* m_text = nullptr;
  std::size_t m_size = 0;
};

// One accepted file of a run: what was decided for it in list order, and
// what its conversion gave.
struct RunItem {
  std::string source;
  std::string folder;
  std::string name;
  bool hasFolder = false;
  bool word = false;
  std::unique_ptr<ItemLog> log;
  std::unique_ptr<Target> target;    // made in order; written by the conversion
  BatchConvert::ConvertParam param;  // the run's options as they stood for this file
  short err = kNoError;
  std::string reason;  // why the conversion failed, when it did
  bool converted = false;
  bool accepted = false;
};

// Opens the source and writes its output into the target made for it,
// restyled with the run's style set; why it failed goes to `reason`.
bool WriteConverted(const BatchConvert::ConvertParam& param, const BatchStyleSet& styleSet, const std::string& source,
                    Target& target, short& err, std::string& reason) {
  BatchDocument document;
  // A run that takes only the program's own documents reads every file as one.
  const vorne::FourCharCode kind = param.readFilter == BatchConvert::kQxfDocument ? FourCharCodeFromText("QXFF") : 0;
  if (!document.OpenFile(source, kind, reason)) {
    err = kOpenFailed;
    return false;
  }
  BatchDocument::SaveOptions options;
  options.colour = param.colour;
  options.styleSet = &styleSet;
  BatchDocument::SaveReport saved;
  std::optional<std::string> bytes = document.Save(param.saveType, options, reason, &saved);
  // The run's style line says the set is applied: an equation it could not
  // be applied to says otherwise.
  if (styleSet.choice != BatchConvert::StyleChoice::kNone && styleSet.usable && !saved.styleSetApplied && param.logFile)
    std::fputs("--StyleSet: not applied to this equation\n", param.logFile);
  if (!bytes || bytes->empty()) {
    if (reason.empty()) reason = "nothing was made of the equation";
    return false;
  }
  if (target.Write(*bytes)) return true;
  const int failure = errno;
  err = failure == ENOSPC || failure == EDQUOT ? kDiskFull : kIoError;
  reason = std::string("the output could not be written: ") + std::strerror(failure);
  return false;
}

}  // namespace

std::string BatchConvert::MoveAsideFailure(const std::string& name, int error) {
  if (error == ENAMETOOLONG)
    return "the name is too long: the file of that name cannot be moved aside as \"" + fs::path(name).stem().string() +
           " old 1" + fs::path(name).extension().string() + "\"";
  return std::string("the file of that name cannot be moved aside: ") + std::strerror(error);
}

int BatchConvert::RenameConflict(const std::string& folder, const std::string& name, std::FILE* log) {
  const fs::path existing = fs::path(folder) / name;
  std::error_code error;
  if (!fs::exists(fs::symlink_status(existing, error))) return 0;
  const fs::path namePath(name);
  const std::string stem = namePath.stem().string();
  const std::string extension = namePath.has_extension() ? namePath.extension().string().substr(1) : std::string();
  // Each "old N" name is taken in one step: a run beside this one that takes
  // the same number makes this one try the next, and no file is renamed over.
  for (long n = 1;; ++n) {
    const std::string candidate = stem + " old " + std::to_string(n) + "." + extension;
    const int failure = vorne::RenameWithoutReplacing(existing.string(), (fs::path(folder) / candidate).string());
    if (failure == EEXIST) continue;
    // Gone meanwhile (another run moved it aside): the name is free.
    if (failure == ENOENT) return 0;
    if (failure != 0) return failure;
    if (log)
      std::fprintf(log, "\n   Rename: %s\n       to: %s", LogFileName(AbsolutePath(existing.string())).c_str(),
                   LogFileName(candidate).c_str());
    return 0;
  }
}

bool BatchConvert::ConvertFile(ConvertParam& param, const std::string& source, const std::string& folder,
                               const std::string& name, short& err, std::string& reason) {
  if (IsWordSource(param, source)) return ConvertWord(param, source, folder, err);
  std::unique_ptr<Target> target = Target::Create(folder, name, param.saveType, err);
  if (!target) return false;
  return WriteConverted(param, BatchStyleSet::Resolve(param), source, *target, err, reason) &&
         target->Commit(param.renameConflict, param.logFile, err, &reason);
}

bool BatchConvert::ConvertWord(ConvertParam& param, const std::string& source, const std::string& folder, short& err,
                               std::string* reason) {
  const std::string path = AbsolutePath(source);
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (slash == std::string::npos || dot == std::string::npos || dot < slash) return false;
  const std::string base = path.substr(slash + 1, dot - slash - 1);
  const std::string separator = folder.size() < kShortestJoinedFolder ? "" : "/";
  const std::string temporary = MakeWordScratchFolder(folder);
  if (temporary.empty()) {
    err = kPermissionError;
    if (reason) *reason = std::string("no folder for its equations could be made: ") + std::strerror(errno);
    return false;
  }
  const std::string images = folder + separator + base + ".image";
  std::FILE* log = param.logFile;
  if (log)
    std::fprintf(log,
                 "\nSaving temporary qxf files in the Temporary folder while extracting MS Word equations: \n   %s   "
                 "(This folder will be deleted after conversion)\n\n",
                 temporary.c_str());
  CWDReport report(param.extractImages);
  std::list<std::string> extracted;
  const bool ok = ExtractOleObjectFromWord(path, temporary, images, base, param.extractImages, param.renameConflict,
                                           &report, &extracted);
  if (log) std::fputs(report.GetLog().c_str(), log);
  std::error_code error;
  if (!ok) {
    vorne::RemoveTrackedTemporaryFolder(temporary);
    if (reason) *reason = "its equations could not be extracted";
    return false;
  }
  const ConvertParam saved = param;
  param.readFilter = kQxfDocument;
  if (param.sameFormat) {
    param.sameFormat = false;
    param.saveType = FourCharCodeFromText("QXFF");
  }
  const std::tm now = LocalTime(std::time(nullptr));
  // The document counts as converted only when every equation's output was
  // written; each one that was not says why below its line.
  long unwritten = 0, equations = 0;
  for (const std::string& file : extracted) {
    if (fs::exists(file, error)) {
      const std::string name = GetDestFileName(file, param.nameMacro, param.counter, param.saveType, now);
      short equationErr = kNoError;
      std::string equationReason;
      // An equation's output is a target as a file's is: an old one moves aside first when the run asks,
      // unless it is a source of the run, which other threads may be reading while the equations are made.
      const bool giveWay =
          param.renameConflict && HowToMoveAside(param.sources, folder, name, std::nullopt) == MoveAside::kRefused;
      const int moveFailure = param.renameConflict && !giveWay ? RenameConflict(folder, name, log) : 0;
      bool written = false;
      if (giveWay) {
        equationErr = kDuplicateFilename;
        equationReason = kSourceInTheWay;
      } else if (moveFailure == ENAMETOOLONG) {
        equationErr = kBadFilename;
        equationReason = MoveAsideFailure(name, moveFailure);
      } else {
        written = ConvertFile(param, file, folder, name, equationErr, equationReason);
      }
      fs::remove(file, error);
      ++equations;
      if (log) std::fprintf(log, "  Extract MS Word equation to: %s\n", LogFileName(name).c_str());
      if (!written) {
        ++unwritten;
        LogError(log, equationErr);
        if (log && !equationReason.empty()) std::fprintf(log, "--Reason: %s\n", equationReason.c_str());
      }
    }
    if (StopRequested(param)) {
      LogStopped(log);
      break;
    }
  }
  vorne::RemoveTrackedTemporaryFolder(temporary);
  param.readFilter = saved.readFilter;
  param.saveType = saved.saveType;
  param.sameFormat = saved.sameFormat;
  if (unwritten > 0) {
    const std::string why = std::to_string(unwritten) + " of " + std::to_string(equations) + " equations not written";
    if (log) std::fprintf(log, "--Reason: %s\n", why.c_str());
    if (reason) *reason = why;
  }
  return unwritten == 0;
}

BatchConvert::RunCounts BatchConvert::DoConvert(ConvertParam& param, unsigned jobs) {
  std::FILE* log = param.logFile;
  // Chosen once, so that every file gets the same set and the log says
  // whether it is applied at all.
  const BatchStyleSet styleSet = BatchStyleSet::Resolve(param);
  if (log) {
    std::fprintf(log, "\nConversion Started: %s", CTimeText(std::time(nullptr)).c_str());
    std::fprintf(log, "Converted by: %s Mac %s\n", kProductName, kProductVersion);
    std::fputs(styleSet.LogLine().c_str(), log);
  }
  // A set that was asked for and cannot be had would leave every output
  // unstyled, which the user would find only file by file: nothing is converted.
  if (!styleSet.usable) {
    RunCounts refused;
    refused.refused = styleSet.Refusal();
    if (log) {
      std::fprintf(log, "\nRefused: %s.\n", refused.refused.c_str());
      std::fprintf(log, "Conversion Ended: %s-------\n\n", CTimeText(std::time(nullptr)).c_str());
      std::fflush(log);
    }
    return refused;
  }
  // Keeps the XML library set up for the whole run instead of once per file.
  const CMlXMLDocument keepLibrary;
  long converted = 0, tried = 0;
  for (const SkippedItem& skipped : m_skipped) {
    if (log)
      std::fprintf(log, "\n  Skipped: %s\n--Reason: %s\n", LogFileName(skipped.path).c_str(), skipped.reason.c_str());
    if (skipped.failure) ++tried;
  }
  bool stopped = false;
  std::vector<RunItem> items(m_items.size());
  // A source in the way of an output is moved aside only once it is read.
  const RunSources sources(m_items);
  param.sources = &sources;
  // Conflict renaming and making targets (in list order, as files are
  // planned) against outputs taking their names (in list order, as they
  // finish): a name is looked at and taken by one of them at a time.
  std::mutex namesInUse;
  // The destination folders met so far, each swept once of the temporary
  // files an earlier run left there when it was killed.
  std::set<std::string> sweptFolders;
  const NamingGroup& naming = CPref::GetDefault().m_Naming[kNamingBatchConvert];

  // In list order: accept the file, decide where it goes and make its target.
  auto plan = [&](std::size_t index) {
    if (index > 0 && StopRequested(param)) {
      stopped = true;
      return false;
    }
    RunItem& item = items[index];
    item.source = m_items[index];
    if (param.observer) param.observer->Started(item.source, items.size());
    std::error_code error;
    if (!fs::exists(item.source, error)) return true;
    if (!IsReadableFile(item.source, param.readFilter, param.sameFormat ? &param.saveType : nullptr)) return true;
    item.accepted = true;
    item.log = std::make_unique<ItemLog>(log != nullptr);
    item.param = param;
    item.param.logFile = item.log->File();
    const std::tm now = LocalTime(std::time(nullptr));
    std::optional<std::string> folder;
    if (naming.m_UseLocation) folder = GetDestFolder(item.source, param.locationPath, now);
    if (!folder) folder = fs::path(AbsolutePath(item.source)).parent_path().string();
    item.folder = AbsolutePath(*folder);
    item.name = GetDestFileName(item.source, param.nameMacro, param.counter, param.saveType, now);
    item.word = IsWordSource(param, item.source);
    const std::lock_guard<std::mutex> names(namesInUse);
    if (sweptFolders.insert(item.folder).second) vorne::RemoveStaleTemporaries(item.folder);
    const MoveAside move =
        param.renameConflict ? HowToMoveAside(&sources, item.folder, item.name, index) : MoveAside::kNow;
    const int moveFailure = param.renameConflict && move == MoveAside::kNow
                                ? RenameConflict(item.folder, item.name, item.param.logFile)
                                : 0;
    if (moveFailure == ENAMETOOLONG && !item.word) {
      item.err = kBadFilename;
      item.reason = MoveAsideFailure(item.name, moveFailure);
    } else if (item.word) {
      item.converted = ConvertWord(item.param, item.source, item.folder, item.err, &item.reason);
    } else if (move == MoveAside::kRefused) {
      item.err = kDuplicateFilename;
      item.reason = kSourceInTheWay;
    } else {
      // A source in the way (this item's own, or one read before it) moves
      // aside as the output takes its name, when it has been read.
      item.target = Target::Create(item.folder, item.name, param.saveType, item.err, move == MoveAside::kAtCommit);
      // A run beside this one took the name again since it was moved aside:
      // that output moves aside as well when this one takes the name.
      if (!item.target && item.err == kDuplicateFilename && param.renameConflict) {
        item.err = kNoError;
        item.target = Target::Create(item.folder, item.name, param.saveType, item.err, true);
      }
    }
    ++param.counter;
    return true;
  };
  // Beside the others: open the source and write its output.
  auto work = [&](std::size_t index) {
    RunItem& item = items[index];
    if (!item.target) return;
    try {
      item.converted = WriteConverted(item.param, styleSet, item.source, *item.target, item.err, item.reason);
    } catch (const std::bad_alloc&) {
      item.err = kOutOfMemory;
      item.reason = "not enough memory";
    }
    if (!item.converted) item.target.reset();
  };
  // In list order: the log lines and the counts.
  auto finish = [&](std::size_t index) {
    RunItem& item = items[index];
    if (param.observer) param.observer->Finished(index + 1, items.size());
    if (!item.accepted) return;
    std::FILE* itemLog = item.log->File();
    // The written output takes its name in list order, as the names were given.
    if (item.target) {
      const std::lock_guard<std::mutex> names(namesInUse);
      item.converted = item.target->Commit(param.renameConflict, itemLog, item.err, &item.reason);
      item.target.reset();
    }
    if (itemLog && !item.word)
      std::fprintf(itemLog, "\n  Convert: %s\n       to: %s/%s\n", LogFileName(AbsolutePath(item.source)).c_str(),
                   LogFileName(item.folder).c_str(), LogFileName(item.name).c_str());
    LogError(itemLog, item.err);
    // The reason of a failed open or save, which the result code alone does
    // not tell (a Word document's reasons are in its own lines).
    if (itemLog && !item.converted && !item.word && !item.reason.empty())
      std::fprintf(itemLog, "--Reason: %s\n", item.reason.c_str());
    item.log->CopyTo(log);
    item.log.reset();
    if (!item.converted && param.observer) param.observer->Failed(item.source, FailureText(item.err, item.reason));
    if (item.converted) ++converted;
    ++tried;
  };
  // Every thread plans and converts in the environment this run started in
  // (its clock, keywords and alerts), apart from any window: a converted
  // file names no window, whichever is in front while the run goes, and no
  // thread of the run asks the colour window about its selection.
  qxf::QxfEnvironment environment = qxf::CurrentEnvironment();
  environment.hasFrontWindow = false;
  environment.frontWindowTitle.clear();
  environment.frontWindowBounds = {};
  environment.colorUsedInSelection = nullptr;
  vorne::RunOrdered(items.size(), jobs, qxf::WithEnvironment(environment, plan),
                    qxf::WithEnvironment(environment, work), finish);
  param.sources = nullptr;
  if (stopped) LogStopped(log);
  if (log) {
    std::fprintf(log, "\n%ld of %ld files converted.\n", converted, tried);
    std::fprintf(log, "Conversion Ended: %s-------\n\n", CTimeText(std::time(nullptr)).c_str());
    std::fflush(log);
  }
  return RunCounts{converted, tried};
}

}  // namespace batch
