#pragma once
// One small equation per program font file: every style row of an example's
// settings names the file's family and face, so that its printable codes
// are all drawn in that one file. The pictures' tests draw them all, so that
// no font file the program generates goes unseen.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vorne::test {

struct ProgramFontEquation {
  std::string postScriptName;  // the file's own name
  std::string text;            // QXF
};

inline std::vector<ProgramFontEquation> ProgramFontEquations() {
  const std::filesystem::path source(VORNE_SOURCE_DIR);
  std::ifstream example(source / "examples" / "01-linear.qxf", std::ios::binary);
  std::ostringstream read;
  read << example.rdbuf();
  const std::string base = read.str();
  // Every third printable code a run can hold without escapes: glyphs of
  // each kind the fonts put there, in pictures of a size quick to compare.
  std::string codes;
  for (int c = '!'; c <= '~'; c += 3)
    if (c != '(' && c != ')' && c != '\\' && c != '{' && c != '}') codes.push_back(static_cast<char>(c));
  const std::string content = "\\CONTENT{\\M(1,2){\\B{\\C(" + codes + ")}}}";
  std::vector<ProgramFontEquation> equations;
  std::ifstream table(source / "fonts" / "fonts.tsv");
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() < 6) continue;
    const int face =
        (fields[1].find("Bold") != std::string::npos ? 1 : 0) + (fields[1].find("Italic") != std::string::npos ? 2 : 0);
    std::string text = std::regex_replace(base, std::regex(R"(\\STYLE\((\d+),[^,]*, \d+,)"),
                                          "\\STYLE($1," + fields[0] + ", " + std::to_string(face) + ",");
    text = text.substr(0, text.find("\\CONTENT")) + content;
    equations.push_back({fields[5], text});
  }
  return equations;
}

}  // namespace vorne::test
