/*
 * Runs the command line's batch conversion: IsBatchMode tells whether it was asked for, and
 * RunBatchMode does the work. Parse turns the arguments into a BatchOptions, whose ConvertParam
 * goes to BatchConvert together with the collected files and folders. The destination, style set
 * and log are settled before items are collected, so a bad one ends the run early. Messages go to
 * the error stream, and the exit code separates wrong usage (2) from a failed or incomplete run
 * (1).
 */
#include "tools/qxconvert/BatchMode.h"

#include "app/batch/BatchConvert.h"
#include "app/batch/BatchStyleSet.h"
#include "model/CPref.h"
#include "platform/core/OrderedWork.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace qxconvert {

namespace {

using batch::BatchConvert;
using vorne::FourCharCodeFromText;

constexpr int kExitOk = 0, kExitFailed = 1, kExitUsage = 2;

const char* const kBatchUsage =
    "usage: qxconvert --batch --to KIND [options] FILE|FOLDER...\n"
    "  KIND               qxf, pict, eps, pdf, svg, png, jpeg, gif, tiff, mathml, latex,\n"
    "                     amslatex, wiki, tex, asciimath, spoken, or same (each file keeps its kind)\n"
    "  --read KINDS       all (default), qxf, picture, eps, mathml, tex, word, asciimath, spoken\n"
    "  --dest PATTERN     destination folder; macros {DOCNAME} {DOCDIR} {DOCPARENTDIR} {DESKTOP}\n"
    "                     {ROOT} {USERHOME} {DOCUMENTS} {Y} {Y2} {M} {M2} {D} {D2}\n"
    "                     (default: the folder of each source)\n"
    "  --name PATTERN     file name; the macros above but the folders, {H} {H2} {m} {m2} {S} {S2},\n"
    "                     and {#} or {#n}, the counter padded to n digits (default: the source's name)\n"
    "  --counter N        the first value of the counter (default 1)\n"
    "  --rename           an existing file of the target name becomes \"NAME old N.EXT\"\n"
    "  --grey             EPS without colour, PICT in grey\n"
    "  --style-set SET    apply a style set to each equation: factory, default, a set's name\n"
    "                     (with or without .QXS) or a set file's path; one not found refuses the run\n"
    "  --reset-styles     every node back to the default style before the style set\n"
    "  --images           also extract the pictures of Word documents\n"
    "  --log FILE         append the run's log to FILE\n"
    "  -j N               convert on N threads (default: every core)\n";

// One row for each word --to accepts; the usage text lists the same words and has to be kept in
// step by hand.
struct OutputKind {
  const char* name;
  const char* type;  // the four-character output type; empty for "same"
};

// clang-format off
constexpr OutputKind kOutputKinds[] = {
    {"qxf", "QXFF"},      {"pict", "PICT"},     {"eps", "EPSF"},      {"pdf", "PDF "},      {"svg", "svg "},
    {"png", "PNGf"},      {"jpeg", "JPEG"},     {"gif", "GIFf"},      {"tiff", "TIFF"},     {"mathml", "MML "},
    {"latex", "LTeX"},    {"amslatex", "AMTX"}, {"wiki", "WIKI"},     {"tex", "TEXT"},      {"asciimath", "AMAT"},
    {"spoken", "SPCH"},   {"same", ""},
};
// clang-format on

struct ReadKind {
  const char* name;
  BatchConvert::FormatFilter filter;
};

// clang-format off
constexpr ReadKind kReadKinds[] = {
    {"all", BatchConvert::kAllKinds},       {"qxf", BatchConvert::kQxfDocument},
    {"picture", BatchConvert::kPicture},    {"eps", BatchConvert::kEpsOrPdf},
    {"mathml", BatchConvert::kMathmlOrSvg}, {"tex", BatchConvert::kTex},
    {"word", BatchConvert::kWordDocument},  {"asciimath", BatchConvert::kAsciiMath},
    {"spoken", BatchConvert::kSpeechText},
};
// clang-format on

template <typename Number>
bool ParseNumber(const char* text, Number& value) {
  // The text must be a number to its last character, so "8x" and an empty string are refused. For
  // an unsigned type a minus sign is refused as well, which rules out "-j -1".
  if (!text) return false;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  return error == std::errc() && stop == end && stop != text;
}

struct BatchOptions {
  BatchConvert::ConvertParam param;
  // Stays unset without --dest, which the run must tell apart from a given folder: it decides
  // whether the location preference is used at all.
  std::optional<std::string> destination;
  std::string logPath;
  unsigned jobs = vorne::AvailableCores();
  std::vector<std::string> items;
  bool haveKind = false;
};

// Without a log, each file that fails says why on the error stream.
class FailureReasons : public batch::RunObserver {
 public:
  // Only failures are reported; progress is ignored, and the run is never asked to stop.
  void Started(const std::string&, std::size_t) override {}
  void Finished(std::size_t, std::size_t) override {}
  bool StopRequested() const override { return false; }
  void Failed(const std::string& source, const std::string& reason) override {
    std::cerr << "qxconvert: " << source << ": " << reason << "\n";
  }
};

// Returns false for a usage error, after naming the option at fault if there is one. A missing
// --to or a lack of items gives no message of its own, only the usage text printed by the caller.
bool Parse(int argc, char** argv, BatchOptions& options) {
  options.param.counter = 1;  // the counter's factory start
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    bool ok = true;
    // Hands the next argument to `use` and steps over it, so the loop does not read the value as
    // an option or a file. A missing value or one that `use` refuses clears `ok`, which is checked
    // once at the end of the loop body.
    auto take = [&](auto&& use) {
      ok = next != nullptr && use(next);
      ++i;
    };
    // The flag has already done its work in IsBatchMode and may stand anywhere among the
    // arguments.
    if (argument == "--batch") continue;
    if (argument == "--to") {
      take([&](const char* name) {
        for (const OutputKind& kind : kOutputKinds) {
          if (std::strcmp(kind.name, name) != 0) continue;
          // The empty type in the table marks "same": saveType is then 0 and sameFormat carries
          // the choice. Any other word, such as "svg", clears sameFormat and sets the type's
          // four-character code, so the last --to wins.
          options.param.sameFormat = kind.type[0] == '\0';
          options.param.saveType = options.param.sameFormat ? 0 : FourCharCodeFromText(kind.type);
          options.haveKind = true;
          return true;
        }
        return false;
      });
    } else if (argument == "--read") {
      take([&](const char* name) {
        for (const ReadKind& kind : kReadKinds)
          if (std::strcmp(kind.name, name) == 0) return (options.param.readFilter = kind.filter), true;
        return false;
      });
    } else if (argument == "--dest") {
      take([&](const char* pattern) { return (options.destination = pattern), true; });
    } else if (argument == "--name") {
      take([&](const char* pattern) { return (options.param.nameMacro = pattern), true; });
    } else if (argument == "--counter") {
      take([&](const char* text) { return ParseNumber(text, options.param.counter); });
    } else if (argument == "--log") {
      take([&](const char* path) { return (options.logPath = path), true; });
    } else if (argument == "-j") {
      // Zero threads is refused here, so DoConvert gets at least the one asked for.
      take([&](const char* text) { return ParseNumber(text, options.jobs) && options.jobs > 0; });
    } else if (argument == "--rename") {
      options.param.renameConflict = true;
    } else if (argument == "--grey") {
      options.param.colour = false;
    } else if (argument == "--style-set") {
      take([&](const char* set) {
        using Choice = BatchConvert::StyleChoice;
        const std::string name = set;
        // "factory" and "default" are reserved words here, so a set with one of those names cannot
        // be chosen by its bare name. Any other text is kept as the name or path to look up later.
        options.param.styleName = name == "factory"   ? Choice::kFactory
                                  : name == "default" ? Choice::kDefault
                                                      : Choice::kNamed;
        if (options.param.styleName == Choice::kNamed) options.param.styleSetName = name;
        return !name.empty();
      });
    } else if (argument == "--reset-styles") {
      options.param.resetStyles = true;
    } else if (argument == "--images") {
      options.param.extractImages = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      std::cerr << "qxconvert: unknown batch option " << argument << "\n";
      return false;
    } else {
      options.items.emplace_back(argument);
    }
    if (!ok) {
      std::cerr << "qxconvert: option " << argument << " needs a valid value\n";
      return false;
    }
  }
  if (!options.haveKind || options.items.empty()) return false;
  return true;
}

}  // namespace

// Looks through the whole command line, skipping only the program's name, and does not check the
// other arguments.
bool IsBatchMode(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--batch") == 0) return true;
  return false;
}

int RunBatchMode(int argc, char** argv) {
  BatchOptions options;
  if (!Parse(argc, argv, options)) {
    std::cerr << kBatchUsage;
    return kExitUsage;
  }
  // The destination is the run's location preference, for this run only.
  NamingGroup& naming = CPref::GetDefault().m_Naming[kNamingBatchConvert];
  // Both fields are set even without --dest, so a location already held in the preferences cannot
  // leak into this run.
  naming.m_UseLocation = options.destination.has_value();
  naming.m_LocationPath = options.destination.value_or("");
  options.param.locationPath = naming.m_LocationPath;
  // A style set that cannot be had refuses the run before a file is touched.
  if (const std::string refusal = batch::BatchStyleSet::Resolve(options.param).Refusal(); !refusal.empty()) {
    std::cerr << "qxconvert: " << refusal << "\n";
    return kExitFailed;
  }
  std::FILE* log = nullptr;
  if (!options.logPath.empty()) {
    // Opened for appending, so earlier logs are kept. This comes after the style set check, and a
    // refused set therefore creates no log file.
    log = std::fopen(options.logPath.c_str(), "a+");
    if (!log) {
      std::cerr << "qxconvert: cannot open the log " << options.logPath << "\n";
      return kExitFailed;
    }
  }
  options.param.logFile = log;
  FailureReasons reasons;
  // The observer is attached only when there is no log. It lives on this function's stack, as the
  // pointer in the options is used until DoConvert returns.
  if (!log) options.param.observer = &reasons;
  BatchConvert run;
  // Collecting comes first for all items, so what was skipped is reported before the conversion
  // starts.
  for (const std::string& item : options.items) run.CollectItem(item);
  for (const BatchConvert::SkippedItem& skipped : run.Skipped())
    std::cerr << "qxconvert: skipped " << skipped.path << ": " << skipped.reason << "\n";
  const BatchConvert::RunCounts counts = run.DoConvert(options.param, options.jobs);
  // The log is closed only after DoConvert, which writes through the same handle, and before the
  // early return below, so that both ways out release it.
  if (log) std::fclose(log);
  if (!counts.refused.empty()) {
    std::cerr << "qxconvert: " << counts.refused << "\n";
    return kExitFailed;
  }
  std::cerr << counts.converted << " of " << counts.tried << " files converted\n";
  // One file that fails is enough for exit code 1: 9 converted of 10 tried is a failed run, though
  // the 9 have been converted.
  return counts.converted == counts.tried ? kExitOk : kExitFailed;
}

}  // namespace qxconvert
