// Writes the plug-in's built-in EPS of an empty equation as a C++ header:
// the data block and the procedure set come from the editor's own EPS
// writer, so the plug-in always carries what the editor would write.
#include "export/eps/EpsProcedureSet.h"
#include "export/eps/EpsWriter.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EqCreate.h"
#include "model/qxf/QxfWriter.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The header lines of the built-in file: an empty equation's box, as the
// editor's first version wrote it.
constexpr const char* kHeadLines[] = {
    "%!PS-Adobe-2.0 EPSF-1.2",
    "%%BoundingBox: 0.000 0.000 24.000 12.000",
    "%%Creator: Quorvitex Tamsiven Edition",
    "%%Title: Equation Output",
    "%%CreationDate: 2003.1.2",
    "%%DocumentFonts: ",
    "%%Baseline: 12.000",
    "%%Dimensions: H=0.167in, W=0.062in",
};

// The procedure set that follows starts with the font variables' line.
constexpr const char* kProcedureHeadLines[] = {
    "%%EndComments",
    "/QXDEF save def 40 dict begin",
    "1 -1 0.000 12.000 translate scale",
};

// The editor ends its lines with CR; the built-in file uses LF.
std::string WithLineFeeds(std::string text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    if (i + 1 < text.size() && text[i + 1] == '\n')
      text.erase(i, 1);
    else
      text[i] = '\n';
  }
  return text;
}

std::string CppLiteral(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '\n') {
      out += "\\n\"\n    \"";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.h\n", argv[0]);
    return 2;
  }
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
  CEqn::eq_set_factory_defaults();
  CEqn eqn;
  eqn.SetContent(eq_create_node(EQBOX_NORMAL), 1);
  HString qxf;
  qxf::eq_save_all(eqn, qxf);
  if (qxf.is_empty()) {
    std::fprintf(stderr, "the empty equation has no text\n");
    return 1;
  }

  std::string eps;
  for (const char* line : kHeadLines) eps += std::string(line) + "\n";
  eps += WithLineFeeds(eps::EpsDataBlock("%%QXFDataBegin", "%%QXFDataEnd", std::string(qxf.text(), qxf.length())));
  for (const char* line : kProcedureHeadLines) eps += std::string(line) + "\n";
  eps::EpsProcedures used;
  used.ellipse = used.sh = used.traptext = used.line = true;
  std::string procedures;
  eps::epsf_save_dict(procedures, used);
  eps += WithLineFeeds(procedures);
  if (!eps.empty() && eps.back() != '\n') eps += "\n";
  eps += "end QXDEF restore\n";

  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "#pragma once\n// Generated from the editor's EPS writer; do not edit.\n"
      << "inline constexpr char kEmptyEquationEps[] =\n    " << CppLiteral(eps) << ";\n";
  return out ? 0 : 1;
}
