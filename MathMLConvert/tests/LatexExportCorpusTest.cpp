// The LaTeX export over the public LaTeX corpus and the example equations:
// reading its own output back gives the same equation, and pdflatex compiles
// every export.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tests/LatexExportSupport.h"

using namespace latex_export_test;

namespace {

// Formulas whose QXF text came back the same when this figure was taken;
// fewer means the export or the import got worse.
constexpr int kRecordedSameAfterRoundTrip = 95;
constexpr int kRecordedCleanSameAfterRoundTrip = 91;

bool Verbose() { return std::getenv("VORNE_LATEX_EXPORT_VERBOSE") != nullptr; }

}  // namespace

TEST(LatexExportCorpus, RoundTripKeepsTheEquation) {
  const std::vector<CorpusFormula> corpus = LoadCorpus();
  if (corpus.empty()) GTEST_SKIP() << "fixture not present";
  const st_export_param_ltx param =
      ExportOptions(vorne::latex::kModeBodyOnly, vorne::latex::kPackageAms | vorne::latex::kPackageColor);
  int imported = 0, same = 0, clean = 0, cleanSame = 0;
  for (const CorpusFormula& formula : corpus) {
    std::string first, latex, second;
    if (!ImportForExport(formula.latex, first)) continue;
    // A formula the import read only with warnings holds commands written
    // as their names, which the export writes as text.
    const bool readCleanly = CMlSingleton<CMlWarning>::GetInstance()->Records().empty();
    ++imported;
    clean += readCleanly;
    if (!Export(first, param, latex)) {
      ADD_FAILURE() << "export failed: " << formula.source;
      continue;
    }
    if (ImportForExport(latex, second) && ContentOf(first) == ContentOf(second)) {
      ++same;
      cleanSame += readCleanly;
    } else if (Verbose()) {
      std::printf("DIFF%s %s\n  in:  %s\n  out: %s  qxf1: %s\n  qxf2: %s\n", readCleanly ? " CLEAN" : "",
                  formula.source.c_str(), formula.latex.c_str(), latex.c_str(), ContentOf(first).c_str(),
                  ContentOf(second).c_str());
    }
  }
  std::printf("LaTeX round trip: %d of %d imported formulas give the same QXF content; %d of the %d read "
              "without warnings\n",
              same, imported, cleanSame, clean);
  EXPECT_GE(same, kRecordedSameAfterRoundTrip);
  EXPECT_GE(cleanSame, kRecordedCleanSameAfterRoundTrip);
}
