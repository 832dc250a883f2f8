#pragma once
// Building MTEF bytes and reading what the MathType importer made of them.
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathtype/CMlMathType.h"
#include "MathMLConvert/tests/TreeDump.h"

namespace mtef_test {

// Bytes written as blank-separated hex pairs.
inline std::string Bytes(const std::string& hex) {
  std::string out;
  std::istringstream in(hex);
  std::string pair;
  while (in >> pair) out += static_cast<char>(std::strtol(pair.c_str(), nullptr, 16));
  return out;
}

// A version 5 equation: header (key "DSMT6"), then the records given.
inline std::string V5(const std::string& records) { return Bytes("05 01 00 06 00 44 53 4D 54 36 00 00 " + records); }
// A version 3 equation: the 5-byte header, then the records given.
inline std::string V3(const std::string& records) { return Bytes("03 01 01 03 0A " + records); }

// The MTEF as an OLE object's "Equation Native" stream: a 28-byte head
// (its length, version 2.0, the MTEF length at offset 8), then the MTEF.
inline std::string EquationStream(const std::string& mtef) {
  std::string head(28, '\0');
  head[0] = 28;
  head[4] = 2;
  for (int i = 0; i < 4; ++i) head[8 + i] = static_cast<char>((mtef.size() >> (8 * i)) & 0xFF);
  return head + mtef;
}

// The tree without attributes, nested: "Box[Character "x", Symbol 187]".
inline std::string WithoutAttributes(std::string text) {
  // Attributes stand in braces, glued to a word ("leftAttr{...}") or after a blank.
  for (std::size_t open; (open = text.find('{')) != std::string::npos;) {
    const std::size_t close = text.find('}', open);
    std::size_t from = text.rfind(' ', open);
    from = from == std::string::npos ? open : from;
    text.erase(from, (close == std::string::npos ? text.size() : close + 1) - from);
  }
  return text;
}

inline std::string Nest(const std::vector<std::pair<std::size_t, std::string>>& lines, std::size_t& i) {
  const std::size_t level = lines[i].first;
  std::string out = lines[i++].second;
  std::string children;
  while (i < lines.size() && lines[i].first > level) children += (children.empty() ? "" : ", ") + Nest(lines, i);
  return children.empty() ? out : out + "[" + children + "]";
}

inline std::string Shape(const CMlBase* root) {
  std::istringstream in(DumpTree(root));
  std::vector<std::pair<std::size_t, std::string>> lines;
  for (std::string line; std::getline(in, line);) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent != std::string::npos) lines.emplace_back(indent, WithoutAttributes(line.substr(indent)));
  }
  std::size_t i = 0;
  return lines.empty() ? std::string() : Nest(lines, i);
}

struct Import {
  bool ok = false;
  int error = 0;
  std::string function;
  std::string shape;     // of the root's children
  std::string warnings;  // "detail;detail;"
  std::string qxf;       // without its \\DATE line, so that two imports compare alike
};

// The equation text without the line that records when it was written.
inline std::string WithoutDateLine(const std::string& qxf) {
  const std::size_t date = qxf.find("\\DATE(");
  if (date == std::string::npos) return qxf;
  const std::size_t end = qxf.find('\n', date);
  return qxf.substr(0, date) + (end == std::string::npos ? std::string() : qxf.substr(end + 1));
}

inline Import ImportMtef(const std::string& bytes, MtefRecordListener* listener = nullptr) {
  CMlConversionScope scope;
  st_import_param param;
  CMlMathType reader(param);
  reader.SetRecordListener(listener);
  Import result;
  result.ok = reader.ReadMathType(bytes.data(), static_cast<int>(bytes.size())) && reader.OutputQxf(result.qxf);
  const CMlError* error = CMlSingleton<CMlError>::GetInstance();
  result.error = error->GetErrorCode();
  result.function = error->GetFunctionName();
  if (reader.GetTopEquation()) {
    result.shape = Shape(reader.GetTopEquation());
    const std::string top = "TopEquation[";
    if (result.shape.rfind(top, 0) == 0)
      result.shape = result.shape.substr(top.size(), result.shape.size() - top.size() - 1);
    else if (result.shape == "TopEquation")
      result.shape.clear();
  }
  for (const CMlWarningRecord& w : CMlSingleton<CMlWarning>::GetInstance()->Records())
    result.warnings += std::string(w.detail) + ";";
  result.qxf = WithoutDateLine(result.qxf);
  return result;
}

}  // namespace mtef_test
