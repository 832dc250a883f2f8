#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tests/LatexTestSupport.h"
#include "platform/tests/MissingTool.h"

namespace {

// Formulas of the public corpus that imported when this figure was taken;
// fewer means a reader got worse.
constexpr int kExpectedSuccesses = 262;
// Of those, formulas read with warnings and formulas read only in part when
// the figures were taken; more means a reader lost ground. Two formulas
// (\eqalign rows cut at their "&") lost the rest of a row without a word
// before the reader named what it could not take. Three more are named
// now: "\rlap x" and the "\ce{...$...$}" formulas, whose content past the
// first "$...$" was lost without a word. One more names the size of a
// "\bigl" ... "\bigr" pair, which its fence does not keep.
constexpr int kMostWithWarnings = 158;
constexpr int kMostReadInPart = 3;

const char* const kCorpus = VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv";

}  // namespace

TEST(LatexCorpus, ImportsWithoutCrashOrHang) {
  std::ifstream in(kCorpus);
  if (!in) VORNE_SKIP_FOR_MISSING_TOOL("fixture not present: " << kCorpus);
  int successes = 0, failures = 0, withWarnings = 0, cutShort = 0;
  std::map<std::string, int> failureCauses, partCauses, warnedCommands;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line[0] == '#') continue;
    const std::string formula = line.substr(tab + 1);
    std::string qxf, handedBackText;
    bool handedBack = false;
    const bool ok = ImportFromLatex(formula, qxf, LatexTarget(), handedBack, handedBackText);
    if (ok) {
      ++successes;
      const auto& records = CMlSingleton<CMlWarning>::GetInstance()->Records();
      if (!records.empty()) ++withWarnings;
      for (const CMlWarningRecord& record : records) ++warnedCommands[record.detail];
      // An error recorded on success: some content was not read to its end.
      const CMlError& error = *CMlSingleton<CMlError>::GetInstance();
      if (error.GetErrorCode() != kMlErrorNone && error.GetFunctionName() != "CMlLatex::FindMath") {
        ++cutShort;
        ++partCauses[error.GetFunctionName()];
        if (std::getenv("VORNE_LATEX_CORPUS_VERBOSE")) std::printf("PART %s\n", line.c_str());
      }
    } else {
      ++failures;
      const CMlError& error = *CMlSingleton<CMlError>::GetInstance();
      ++failureCauses[std::to_string(error.GetErrorCode()) + " " + error.GetFunctionName()];
      if (std::getenv("VORNE_LATEX_CORPUS_VERBOSE")) std::printf("FAIL %s\n", line.c_str());
    }
  }
  std::printf("LaTeX corpus: %d imported (%d with warnings, %d read only in part), %d refused\n", successes,
              withWarnings, cutShort, failures);
  for (const auto& [cause, count] : partCauses) std::printf("  %4d  read in part, %s\n", count, cause.c_str());
  for (const auto& [cause, count] : failureCauses) std::printf("  %4d  error %s\n", count, cause.c_str());
  std::multimap<int, std::string, std::greater<int>> byCount;
  for (const auto& [command, count] : warnedCommands) byCount.emplace(count, command);
  int shown = 0;
  for (auto it = byCount.begin(); it != byCount.end() && shown < 12; ++it, ++shown)
    std::printf("  %4d  ignored %s\n", it->first, it->second.c_str());
  EXPECT_GE(successes, kExpectedSuccesses);
  EXPECT_LE(withWarnings, kMostWithWarnings);
  EXPECT_LE(cutShort, kMostReadInPart);
}
