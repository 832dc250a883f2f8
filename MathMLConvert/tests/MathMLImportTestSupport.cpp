#include "MathMLConvert/tests/MathMLImportTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tests/TreeDump.h"

st_import_param MathMLTarget(int platform, int version, int mathNumber) {
  st_import_param p;
  p.platform = static_cast<std::int16_t>(platform);
  p.version = static_cast<std::int16_t>(version);
  p.blockNumber = static_cast<std::int16_t>(mathNumber);
  return p;
}

namespace {

struct DumpLine {
  int depth;
  std::string text;
};

// Renders lines [at, end) of one level: a box as [children], a character as
// its quoted text, any other node as its description with its parts in ().
std::string Render(const std::vector<DumpLine>& lines, std::size_t& at) {
  const DumpLine& line = lines[at++];
  std::vector<std::string> parts;
  while (at < lines.size() && lines[at].depth > line.depth) parts.push_back(Render(lines, at));
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? " " : "") + parts[i];
  if (line.text == "Box") return "[" + joined + "]";
  if (line.text.rfind("Character ", 0) == 0) return line.text.substr(10);
  return parts.empty() ? line.text : line.text + "(" + joined + ")";
}

std::string ShapeOf(const std::string& dump) {
  std::vector<DumpLine> lines;
  for (std::size_t at = 0; at < dump.size();) {
    std::size_t end = dump.find('\n', at);
    if (end == std::string::npos) end = dump.size();
    std::string text = dump.substr(at, end - at);
    at = end + 1;
    const std::size_t indent = text.find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    text.erase(0, indent);
    if (text.back() == '}') text.erase(text.rfind(" {"));
    lines.push_back({static_cast<int>(indent / 2), text});
  }
  std::string shape;
  for (std::size_t at = 0; at < lines.size();) shape += (shape.empty() ? "" : " ") + Render(lines, at);
  return shape;
}

}  // namespace

MathMLReadResult ReadMathMLText(const std::string& text, const st_import_param& param) {
  CMlConversionScope scope;
  MathMLReadResult result;
  CMlMathML reader(param);
  result.ok = reader.ReadMathML(text);
  const std::string dump = DumpTree(reader.GetTopEquation());
  const std::size_t firstLine = dump.find('\n');
  // Children of the root, shifted back by one level.
  for (std::size_t at = firstLine == std::string::npos ? dump.size() : firstLine + 1; at < dump.size();) {
    const std::size_t end = dump.find('\n', at);
    result.dump += dump.substr(at + 2, end - at - 1);
    at = end + 1;
  }
  result.shape = ShapeOf(result.dump);
  const CMlError& error = *CMlSingleton<CMlError>::GetInstance();
  result.error = error.GetErrorCode();
  result.errorFunction = error.GetFunctionName();
  result.warnings = CMlSingleton<CMlWarning>::GetInstance()->OutputToString();
  return result;
}

void ExpectMathMLShapes(std::span<const MathMLShapeCase> cases, const st_import_param& param) {
  for (const MathMLShapeCase& c : cases) {
    const std::string text = std::string("<math>") + c.content + "</math>";
    const MathMLReadResult r = ReadMathMLText(text, param);
    EXPECT_TRUE(r.ok) << c.content << "\nerror " << r.error << " " << r.errorFunction;
    EXPECT_EQ(r.shape + r.warnings, c.shapeAndWarnings) << c.content << "\n" << r.dump;
  }
}

std::vector<MathMLFormula> LoadMathMLCorpus(const std::string& tool) {
  std::vector<MathMLFormula> formulas;
  // Built by appending: GCC 12 warns falsely about the chained concatenation.
  std::string path = VORNE_FIXTURES_DIR "/mathml/";
  path += tool;
  path += ".tsv";
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos || tab + 1 == line.size()) continue;
    formulas.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return formulas;
}
