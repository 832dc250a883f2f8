// Every example equation written as plain TeX and read back gives the same
// equation text, apart from the differences listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/tex/ExportTex.h"
#include "export/tex/ImportTex.h"
#include "foundation/HString.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"

namespace vorne::tex {
namespace {

// The content part of an equation text, as the program writes it.
std::string Content(const std::string& qxf) {
  const size_t start = qxf.find("\\CONTENT");
  return start == std::string::npos ? std::string() : qxf.substr(start);
}

std::string Rewritten(const std::string& qxf) {
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
  CEqn::eq_set_factory_defaults();
  CEqn eqn;
  eqn.SetContent(qxf::eq_load(eqn, qxf.c_str(), EQSIZE_FULL), 0);
  HString out;
  qxf::QxfWriter(eqn).eq_save_all(out);
  return out.text() ? Content(std::string(out.text(), out.length())) : std::string();
}

TEST(TexRoundTrip, ExampleEquationsReadBack) {
  const std::filesystem::path folder = std::filesystem::path(VORNE_SOURCE_DIR) / "examples";
  int same = 0, total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".qxf") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string tex, qxf, error;
    ASSERT_TRUE(ExportTexFromQxf(text.str(), false, tex, error)) << entry.path();
    ++total;
    const bool read = ImportTexToQxf(tex, qxf, error);
    const std::string expected = Rewritten(text.str());
    const std::string got = read ? Content(qxf) : "<" + error + ">";
    if (got == expected)
      ++same;
    else
      ADD_FAILURE() << entry.path().filename() << "\n" << tex << "\nexpected " << expected << "\ngot      " << got;
  }
  std::cout << same << " of " << total << "\n";
}

}  // namespace
}  // namespace vorne::tex
