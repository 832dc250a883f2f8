// Growth with the input's length, one construct at a time, at a base count
// and at ten times it: each row reads the text, opens it as the editor does
// (which lays it out) and draws it as SVG. Ten times the input should take
// about ten times as long; a row that takes far more grows faster than its
// text. Scripts on one base (LaTeX, AsciiMath and one MathML multiscript),
// a plain run, nested fractions and attributes of one MathML element are
// measured side by side, and the fractions once more drawn as an SVG that
// carries its fonts (every glyph then a character reference in the text).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include "MathMLConvert/Convert.h"
#include "app/document/EditorText.h"
#include "app/render/EquationRender.h"
#include "export/svg/SvgFile.h"

namespace {

// The base count of each construct; every row is also run at ten times it.
constexpr std::int64_t kBaseCount = 2000;
constexpr std::int64_t kGrowth = 10;

// Seconds each row runs before it is timed. Without it a 10x row is timed on
// its first or second pass, paying for first touching the pages that a 1x
// row, timed over dozens of passes, takes from its allocator's cache; both
// are then compared warm.
constexpr double kWarmUpSeconds = 0.5;

// Seconds each row is timed for: long enough that a 10x row, of about half a
// second a pass, is the mean of several passes and not of the one or two
// slowest, whose memory the allocator is still taking from the system.
constexpr double kTimedSeconds = 3.0;

// Attributes stay within what the XML reader takes of one element, so the
// attribute rows are counted in elements of that many attributes.
constexpr int kAttributesPerElement = 400;

using TextOf = std::function<std::string(std::int64_t)>;
using Reader = bool (*)(const std::string&, std::string&, const st_import_param&);

std::string Repeated(const std::string& piece, std::int64_t times, const std::string& before = "",
                     const std::string& after = "") {
  std::string text = before;
  for (std::int64_t i = 0; i < times; ++i) text += piece;
  return text + after;
}

bool ReadLatex(const std::string& text, std::string& qxf, const st_import_param& param) {
  bool rewrapped = false;
  std::string handedBack;
  return ImportFromLatex(text, qxf, param, rewrapped, handedBack);
}

std::string MathMLElementWithAttributes(std::int64_t index) {
  std::string element = "<mi";
  for (int a = 0; a < kAttributesPerElement; ++a)
    element += " a" + std::to_string(a) + "=\"" + std::to_string(index) + "\"";
  return element + ">x</mi>";
}

// The whole road of one text: read, opened by the editor, drawn.
void ReadOpenDraw(benchmark::State& state, Reader read, const TextOf& textOf, const svg::SvgOptions& options) {
  vorne::PrepareEquationTables();
  const std::string text = textOf(state.range(0));
  const st_import_param param;
  for (auto _ : state) {
    std::string qxf, saved, error;
    if (!read(text, qxf, param)) {
      state.SkipWithError("the text was not read");
      return;
    }
    if (!qxconvert::ImportedEditorText(qxf, param, "bench", saved)) {
      state.SkipWithError("the editor did not open the text");
      return;
    }
    const std::string svg = svg::SvgOfEquationText(saved, options, error);
    if (svg.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(svg.data());
  }
  state.SetComplexityN(state.range(0));
}

void Register(const char* name, Reader read, TextOf textOf, std::int64_t base = kBaseCount,
              svg::SvgOptions options = {}) {
  benchmark::RegisterBenchmark(
      name, [read, textOf, options](benchmark::State& state) { ReadOpenDraw(state, read, textOf, options); })
      ->Arg(base)
      ->Arg(base * kGrowth)
      ->MinWarmUpTime(kWarmUpSeconds)
      ->MinTime(kTimedSeconds)
      ->Complexity(benchmark::oN)
      ->Unit(benchmark::kMillisecond);
}

const bool kRegistered = [] {
  Register("LatexScriptsOnOneBase", ReadLatex, [](std::int64_t n) { return Repeated("{}^a", n, "x"); });
  Register("AsciiMathScriptsOnOneBase", ImportFromAsciiMath, [](std::int64_t n) { return Repeated("^x", n, "x"); });
  Register("MathMLMultiscriptPairs", ImportFromMathML, [](std::int64_t n) {
    return Repeated("<mi>a</mi><mi>b</mi>", n, "<math><mmultiscripts><mi>x</mi>", "</mmultiscripts></math>");
  });
  Register("LatexPlainRun", ReadLatex, [](std::int64_t n) { return Repeated("a+", n, "", "b"); });
  const TextOf fractions = [](std::int64_t n) { return Repeated("\\frac{a}{b}+", n, "", "c"); };
  Register("LatexNestedFractionsInRow", ReadLatex, fractions);
  svg::SvgOptions withFonts;
  withFonts.embedFonts = true;
  Register("LatexFractionsSvgWithFonts", ReadLatex, fractions, kBaseCount, withFonts);
  Register(
      "MathMLElementsOfManyAttributes", ImportFromMathML,
      [](std::int64_t n) {
        std::string text = "<math>";
        for (std::int64_t i = 0; i < n; ++i) text += MathMLElementWithAttributes(i);
        return text + "</math>";
      },
      kBaseCount / 100);
  return true;
}();

}  // namespace
