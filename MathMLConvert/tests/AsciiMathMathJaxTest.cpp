// MathJax's AsciiMath input, as an outside reader, reads every AsciiMath
// text the export writes for the example equations and for the LaTeX corpus
// taken through the LaTeX import; the tokens it finds are compared with those
// of our MathML export of the same equation, and the differences listed.
// Skips when node or the test tooling's mathjax-full package is absent
// (install with: npm install --prefix tools/mathjax-check).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tests/LatexTestSupport.h"
#include "app/document/EditorText.h"
#include "platform/tests/MissingTool.h"

namespace fs = std::filesystem;

namespace {

const fs::path kTooling = VORNE_SOURCE_DIR "/tools/mathjax-check";

struct Sample {
  std::string name;
  std::string asciiMath;
  std::string mathml;
};

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Both exports of one equation; false when the AsciiMath export fails. The
// MathML export refuses some stretchy shapes; its side then stays empty.
bool Export(const std::string& name, const std::string& qxf, std::vector<Sample>& samples) {
  Sample sample{name, "", ""};
  if (!ExportToAsciiMath(qxf, sample.asciiMath, {})) return false;
  std::string comment, qxfAnnotation, texAnnotation;
  if (!ExportToMathML(qxf, sample.mathml, st_export_param{}, comment, qxfAnnotation, texAnnotation))
    sample.mathml.clear();
  samples.push_back(std::move(sample));
  return true;
}

std::vector<Sample> ExampleSamples() {
  std::vector<Sample> samples;
  for (const fs::path& file : ExampleEquationFiles())
    EXPECT_TRUE(Export(file.filename().string(), ReadFile(file), samples)) << file;
  return samples;
}

// The corpus formulas the LaTeX import reads, on through both exports;
// nothing when the corpus is absent.
std::vector<Sample> LatexRoundTripSamples() {
  std::vector<Sample> samples;
  ForEachImportedCorpusFormula([&](const std::string& name, const std::string& qxf) { Export(name, qxf, samples); });
  return samples;
}

struct Verdict {
  std::string status;
  std::string ours;
  std::string theirs;
};

std::vector<Verdict> RunMathJax(const std::vector<Sample>& samples) {
  const fs::path folder = fs::temp_directory_path() / ("asciimath_mathjax_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    std::ofstream json(folder / "in.json", std::ios::binary);
    json << "[";
    for (std::size_t i = 0; i < samples.size(); ++i)
      json << (i ? "," : "") << "{\"asciimath\":" << JsonString(samples[i].asciiMath)
           << ",\"mathml\":" << JsonString(samples[i].mathml) << "}";
    json << "]";
  }
  const std::string command = "node '" + (kTooling / "check-asciimath.js").string() + "' < '" +
                              (folder / "in.json").string() + "' > '" + (folder / "out.txt").string() + "'";
  std::vector<Verdict> verdicts;
  if (std::system(command.c_str()) == 0) {
    std::ifstream out(folder / "out.txt");
    std::string line;
    while (std::getline(out, line)) {
      Verdict verdict;
      std::istringstream fields(line);
      std::getline(fields, verdict.status, '\t');
      std::getline(fields, verdict.ours, '\t');
      std::getline(fields, verdict.theirs, '\t');
      verdicts.push_back(verdict);
    }
  }
  fs::remove_all(folder);
  return verdicts;
}

bool HaveMathJax() {
  return std::system("node --version >/dev/null 2>&1") == 0 &&
         fs::exists(kTooling / "node_modules" / "mathjax-full" / "js" / "input" / "asciimath.js");
}

// Every text reads without a parse error; the token differences are listed.
void ExpectMathJaxReads(const char* corpus, const std::vector<Sample>& samples) {
  const std::vector<Verdict> verdicts = RunMathJax(samples);
  ASSERT_EQ(verdicts.size(), samples.size()) << "the MathJax check did not run";
  int same = 0;
  std::string differences;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const Verdict& v = verdicts[i];
    EXPECT_TRUE(v.status == "same" || v.status == "differs")
        << samples[i].name << ": " << v.status << " " << v.theirs << "\n  AsciiMath: " << samples[i].asciiMath;
    if (v.status == "same")
      ++same;
    else if (v.status == "differs")
      differences += "  " + samples[i].name + "\n    AsciiMath: " + samples[i].asciiMath + "\n    ours:    " + v.ours +
                     "\n    MathJax: " + v.theirs + "\n";
  }
  std::printf("%s: %zu AsciiMath texts read by MathJax, %d with the same tokens as our MathML\n%s", corpus,
              samples.size(), same, differences.c_str());
}

TEST(AsciiMathMathJax, ReadsTheExamples) {
  if (!HaveMathJax()) VORNE_SKIP_FOR_MISSING_TOOL("node or mathjax-full is not installed in " << kTooling);
  ExpectMathJaxReads("examples", ExampleSamples());
}

TEST(AsciiMathMathJax, ReadsTheLatexCorpusRoundTrip) {
  if (!HaveMathJax()) VORNE_SKIP_FOR_MISSING_TOOL("node or mathjax-full is not installed in " << kTooling);
  const std::vector<Sample> samples = LatexRoundTripSamples();
  if (samples.empty()) GTEST_SKIP() << "the LaTeX corpus is not present";
  ExpectMathJaxReads("LaTeX corpus", samples);
}

}  // namespace
