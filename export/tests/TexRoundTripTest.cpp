// Every example equation written as plain TeX and read back gives the same
// equation text, apart from the differences listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "export/tex/ExportTex.h"
#include "export/tex/ImportTex.h"
#include "foundation/HString.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/DefaultTablesEdits.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"

namespace vorne::tex {
namespace {

void ReplaceAllOccurrences(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The position of the brace closing the one at `open`.
size_t Closing(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
      continue;
    }
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return i;
  }
  return std::string::npos;
}

// The content part of an equation text, with the differences plain TeX
// cannot carry taken out of both sides:
// - a formula of one line written as lines reads back as that line ("\cr"
//   before a closing brace ends the group);
// - the boxes the reader makes take the editor's minimum box height;
// - "\left" ... "\right" reads back as the fence form of those commands;
// - blanks typed as characters are dropped, as TeX drops blanks in formulas.
std::string Content(const std::string& qxf) {
  const size_t start = qxf.find("\\CONTENT");
  if (start == std::string::npos) return {};
  std::string content;
  for (char c : qxf.substr(start))
    if (c != '\r' && c != '\n') content += c;  // line ends are layout only
  ReplaceAllOccurrences(content, "\\B[,,,,,,,,,3,]", "\\B");
  for (const char* fence : {"\\T(0,", "\\T(1,", "\\T(2,"})
    ReplaceAllOccurrences(content, std::string(fence) + "0)", std::string(fence) + "3)");
  ReplaceAllOccurrences(content, "\\C( )", "");
  const std::string lines = "\\CONTENT{\\M(";
  if (content.rfind(lines, 0) == 0) {
    const size_t body = content.find('{', lines.size());
    const size_t row = body + 1;
    if (body != std::string::npos && content.compare(row, 3, "\\B{") == 0) {
      const size_t rowEnd = Closing(content, row + 2);
      if (rowEnd != std::string::npos && rowEnd + 1 == Closing(content, body))
        content = "\\CONTENT{" + content.substr(row, rowEnd + 1 - row) + "}";
    }
  }
  return content;
}

// The process's defaults as a freshly installed editor has them.
void PrepareFactoryDefaults() {
  CEqPref::ResetModelDefaults();
  CEqn::eq_reset_process_tables();
  CEqn::eq_set_factory_defaults();
}

std::string Rewritten(const std::string& qxf) {
  PrepareFactoryDefaults();
  CEqn eqn;
  eqn.SetContent(qxf::eq_load(eqn, qxf.c_str(), EQSIZE_FULL).root, 0);
  HString out;
  qxf::QxfWriter(eqn).eq_save_all(out);
  return out.text() ? Content(std::string(out.text(), out.length())) : std::string();
}

// Examples whose TeX text does not carry them whole, and why.
// clang-format off
const std::map<std::string, const char*> kListedDifferences = {
    {"05-matrix.qxf", "\\matrix is not read: its rows read back as aligned lines"},
    {"13-stretchy-fences.qxf", "a triple bar is written as a double one"},
    {"14-stretchy-corners-and-vertical-arrows.qxf", "the writer has no text for corners and arrows: it does not read"},
    {"15-stretchy-over.qxf", "the writer leaves out the less common decorations"},
    {"16-stretchy-under.qxf", "the writer leaves out the less common decorations"},
    {"17-arrows-and-harpoons.qxf", "the writer leaves out arrows and harpoons over a base"},
    {"18-radicals-and-divisions.qxf", "reversed roots and angle divisions are written as the plain ones"},
    {"19-frame-styles-0-9.qxf", "frames have no TeX command"},
    {"19-frame-styles-10-19.qxf", "frames have no TeX command"},
    {"19-frame-styles-20-29.qxf", "frames have no TeX command"},
    {"19-frame-styles-30-36.qxf", "frames have no TeX command"},
};
// clang-format on
// Examples that read back to the same equation text; fewer is a fault.
constexpr int kExamplesReadBackWhole = 11;

TEST(TexRoundTrip, ExampleEquationsReadBack) {
  PrepareFactoryDefaults();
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
    const std::string name = entry.path().filename().string();
    if (got == expected) {
      ++same;
      EXPECT_EQ(kListedDifferences.count(name), 0u) << name << " now reads back whole: take it off the list";
    } else if (!kListedDifferences.count(name)) {
      ADD_FAILURE() << name << "\n" << tex << "\nexpected " << expected << "\ngot      " << got;
    }
  }
  EXPECT_GE(same, kExamplesReadBackWhole) << "of " << total;
  EXPECT_EQ(same + static_cast<int>(kListedDifferences.size()), total);
}

// Reading and writing plain TeX leave the process's defaults as they found
// them: the editor keeps its user's preferences, and the other threads of a
// folder run keep the tables they are reading.
TEST(TexRoundTrip, ReadingAndWritingLeaveTheProcessDefaultsAlone) {
  PrepareFactoryDefaults();
  // A user's preference and default full size, unlike the factory's.
  CEqPref::sCursorMove = CEqPref::sCursorMove + 1;
  CEqn::m_DefaultEqDefineSizeTbl[0] = HUnit(kUnitPoint, CEqn::m_DefaultEqDefineSizeTbl[0].m_Value + 2);
  eq_note_default_tables_edited();
  const uint8_t userCursorMove = CEqPref::sCursorMove;
  const float userFullSize = CEqn::m_DefaultEqDefineSizeTbl[0].m_Value;

  std::string qxf, tex, error;
  ASSERT_TRUE(ImportTexToQxf("$$x^2+\\frac{a}{b}$$", qxf, error)) << error;
  ASSERT_TRUE(ExportTexFromQxf(qxf, false, tex, error)) << error;
  EXPECT_EQ(CEqPref::sCursorMove, userCursorMove);
  // Copied out first: the size is a packed field, which a reference may not bind.
  const float fullSizeAfter = CEqn::m_DefaultEqDefineSizeTbl[0].m_Value;
  EXPECT_EQ(fullSizeAfter, userFullSize);
  PrepareFactoryDefaults();
}

}  // namespace
}  // namespace vorne::tex
