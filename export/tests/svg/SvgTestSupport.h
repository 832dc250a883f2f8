#pragma once
// Helpers of the SVG export tests: equations loaded from text, documents
// parsed back, and the outside validators (xmllint, rsvg-convert) run on them.
#include "app/render/EquationRender.h"
#include "export/svg/SvgExport.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "model/CEqn.h"
#include "model/qxf/QxfReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace svg::test {

namespace fs = std::filesystem;

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<fs::path> ExampleFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(VORNE_SOURCE_DIR) / "examples"))
    if (e.path().extension() == ".qxf") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

inline std::unique_ptr<CEqn> LoadEquation(const std::string& text) {
  vorne::PrepareEquationTables();
  auto eqn = std::make_unique<CEqn>();
  const qxf::QxfLoaded loaded = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL);
  CEq* root = loaded.root;
  if (!root) return nullptr;
  qxf::eq_load_style_copy(*eqn, loaded.staged);
  eqn->SetContent(root, 1);
  return eqn;
}

// Every element of the document in document order, with its name.
inline void CollectElements(const CMlXMLNode& node, std::vector<CMlXMLNode>& out) {
  CMlXMLNodeList children = node.GetNodeList();
  for (int i = 0; i < children.GetLength(); ++i) {
    CMlXMLNode child = children.GetItem(i);
    if (child.GetNodeType() != kXmlNodeElement) continue;
    out.push_back(child);
    CollectElements(child, out);
  }
}

inline const char* kSvgDtd = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd";

inline bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A file in the test's own temporary folder.
inline fs::path TempFile(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("vorne-svg-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

}  // namespace svg::test
