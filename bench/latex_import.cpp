// LaTeX to QXF, and LaTeX to MathML, per formula over the public formula
// suite. Formulas a conversion refuses are skipped and counted; the time per
// expression ("per_expression") is over every formula of the suite.
// The editor's open and save between import and export is measured alone too.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "app/document/EditorText.h"
#include "model/CEqn.h"
#include "model/qxf/QxfEditorText.h"
#include "platform/core/HeapTuning.h"

namespace {

// The heap kept as qxconvert keeps it: a formula's freed nodes are not
// handed back to the system only to be asked for again by the next one.
const bool kHeapKept = [] {
  vorne::KeepFreedMemoryForReuse();
  return true;
}();

std::vector<std::string> LoadFormulas() {
  std::vector<std::string> formulas;
  std::ifstream in(VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv");
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    formulas.push_back(line.substr(tab + 1));
  }
  return formulas;
}

void ReportCounts(benchmark::State& state, std::size_t formulas, std::size_t converted, std::size_t skipped) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * formulas));
  state.counters["converted"] = static_cast<double>(converted);
  state.counters["skipped"] = static_cast<double>(skipped);
  // Seconds per formula (the inverse of the formula rate), printed with its prefix.
  state.counters["per_expression"] = benchmark::Counter(
      static_cast<double>(formulas), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LatexToQxf(benchmark::State& state) {
  const std::vector<std::string> formulas = LoadFormulas();
  if (formulas.empty()) {
    state.SkipWithError("formula suite not present");
    return;
  }
  st_import_param param;
  std::string qxf, handedBack;
  bool rewrapped = false;
  std::size_t imported = 0, skipped = 0;
  for (auto _ : state) {
    imported = skipped = 0;
    for (const std::string& formula : formulas) {
      if (ImportFromLatex(formula, qxf, param, rewrapped, handedBack))
        ++imported;
      else
        ++skipped;
      benchmark::DoNotOptimize(qxf.data());
    }
  }
  ReportCounts(state, formulas.size(), imported, skipped);
}
BENCHMARK(LatexToQxf)->Unit(benchmark::kMillisecond);

// LaTeX to MathML as qxconvert runs it: the import builds the editor's
// equation itself (without writing the text the editor reads), laid out
// only as far as its text needs, and the export reads that equation's
// nodes. "warm" holds one XML document for the run, as a caller converting
// many formulas does; "with_setup" holds nothing, so whatever set-up the XML
// library needs is paid as a lone caller pays it. The older roads stay
// beside it: "through_text" has the editor open the import's text and
// exports from the equation it opened; "text_path" exports the text the
// editor saves of it instead of its equation.
enum class Road { kOpenedText, kSavedText, kImportedEquation };

void LatexToMathML(benchmark::State& state, bool holdDocument, Road road) {
  const std::vector<std::string> formulas = LoadFormulas();
  if (formulas.empty()) {
    state.SkipWithError("formula suite not present");
    return;
  }
  std::optional<CMlXMLDocument> held;
  if (holdDocument) held.emplace();
  const st_import_param importParam;
  const st_export_param exportParam;
  std::string qxf, handedBack, mathml;
  bool rewrapped = false;
  std::size_t converted = 0, skipped = 0;
  for (auto _ : state) {
    converted = skipped = 0;
    for (const std::string& formula : formulas) {
      std::string comment, qxfAnnotation, texAnnotation;
      if (road == Road::kImportedEquation) {
        ImportedEquation equation = qxconvert::ImportInto(importParam, qxf::OpenLayout::kTextExport);
        const bool ok = ImportFromLatex(formula, equation, importParam, rewrapped, handedBack) && equation.eqn &&
                        ExportToMathML(*equation.eqn, mathml, exportParam, comment, qxfAnnotation, texAnnotation);
        if (ok)
          ++converted;
        else
          ++skipped;
        benchmark::DoNotOptimize(mathml.data());
        continue;
      }
      bool ok = ImportFromLatex(formula, qxf, importParam, rewrapped, handedBack);
      if (ok && road == Road::kSavedText) {
        ok = qxconvert::ImportedEditorText(qxf, importParam, "imported", qxf) &&
             ExportToMathML(qxf, mathml, exportParam, comment, qxfAnnotation, texAnnotation);
      } else if (ok) {
        const std::unique_ptr<CEqn> eqn =
            qxconvert::ImportedEditorEquation(qxf, importParam, "imported", qxf::OpenLayout::kTextExport);
        ok = eqn && ExportToMathML(*eqn, mathml, exportParam, comment, qxfAnnotation, texAnnotation);
      }
      if (ok)
        ++converted;
      else
        ++skipped;
      benchmark::DoNotOptimize(mathml.data());
    }
  }
  ReportCounts(state, formulas.size(), converted, skipped);
}
BENCHMARK_CAPTURE(LatexToMathML, warm, true, Road::kImportedEquation)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LatexToMathML, with_setup, false, Road::kImportedEquation)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LatexToMathML, through_text, true, Road::kOpenedText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LatexToMathML, text_path, true, Road::kSavedText)->Unit(benchmark::kMillisecond);

// The import alone into the editor's equation, both ways: its text opened by
// the editor, and the equation built straight from the import; laid out in
// full as the editor holds it, or ("for_text") only as far as a text export
// needs.
void LatexToEquation(benchmark::State& state, Road road, qxf::OpenLayout layout) {
  const std::vector<std::string> formulas = LoadFormulas();
  if (formulas.empty()) {
    state.SkipWithError("formula suite not present");
    return;
  }
  const st_import_param importParam;
  std::string qxf, handedBack;
  bool rewrapped = false;
  std::size_t opened = 0, skipped = 0;
  for (auto _ : state) {
    opened = skipped = 0;
    for (const std::string& formula : formulas) {
      std::unique_ptr<CEqn> eqn;
      if (road == Road::kImportedEquation) {
        ImportedEquation equation = qxconvert::ImportInto(importParam, layout);
        if (ImportFromLatex(formula, equation, importParam, rewrapped, handedBack)) eqn = std::move(equation.eqn);
      } else if (ImportFromLatex(formula, qxf, importParam, rewrapped, handedBack)) {
        eqn = qxconvert::ImportedEditorEquation(qxf, importParam, "imported", layout);
      }
      if (eqn)
        ++opened;
      else
        ++skipped;
      benchmark::DoNotOptimize(eqn.get());
    }
  }
  ReportCounts(state, formulas.size(), opened, skipped);
}
BENCHMARK_CAPTURE(LatexToEquation, through_text, Road::kOpenedText, qxf::OpenLayout::kFull)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LatexToEquation, built, Road::kImportedEquation, qxf::OpenLayout::kFull)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LatexToEquation, through_text_for_text, Road::kOpenedText, qxf::OpenLayout::kTextExport)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LatexToEquation, built_for_text, Road::kImportedEquation, qxf::OpenLayout::kTextExport)
    ->Unit(benchmark::kMillisecond);

// The editor's open and save of the import's texts alone (made before timing).
void LatexEditorText(benchmark::State& state) {
  const std::vector<std::string> formulas = LoadFormulas();
  const st_import_param importParam;
  std::vector<std::string> imported;
  std::string qxf, handedBack, saved;
  bool rewrapped = false;
  for (const std::string& formula : formulas)
    if (ImportFromLatex(formula, qxf, importParam, rewrapped, handedBack)) imported.push_back(qxf);
  if (imported.empty()) {
    state.SkipWithError("formula suite not present");
    return;
  }
  std::size_t opened = 0;
  for (auto _ : state) {
    opened = 0;
    for (const std::string& text : imported) {
      if (qxconvert::ImportedEditorText(text, importParam, "imported", saved)) ++opened;
      benchmark::DoNotOptimize(saved.data());
    }
  }
  ReportCounts(state, imported.size(), opened, imported.size() - opened);
}
BENCHMARK(LatexEditorText)->Unit(benchmark::kMillisecond);

}  // namespace
