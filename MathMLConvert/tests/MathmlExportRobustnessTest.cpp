// Mangled QXF texts never make the MathML export crash or write a document
// that is not well-formed: every successful export parses again.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tests/MathmlExportSupport.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"

namespace {

// The three built-in texts come first, so the list is never empty and the test can safely take a
// round number modulo its size.
std::vector<std::string> Seeds() {
  // clang-format off
  std::vector<std::string> seeds = {
      QxfText("\\B{\\C(a&b)\\S(450)\\T(6){\\B{\\C(2)}\\B{\\C(1)}}\\T(16){\\B{\\C(i)}}}"),
      QxfText("\\B{\\T(39,0){\\B{\\C(k)}\\B{\\C(0)}\\B{\\C(n)}\\L(450,1)}\\T(0,3,4){\\B{\\C(x)}}}"),
      QxfText("\\B{\\T(40){\\B{\\C(a)}\\B{\\C(b)}\\V(45)}\\T(49){\\B{\\C(v)}\\A(4,18)}\\T(57){\\B{\\C(z)}\\V(38,7)}}"),
  };
  // clang-format on
  const std::filesystem::path corpus = std::filesystem::path(VORNE_SOURCE_DIR) / "MathMLConvert/fuzz/qxf_corpus";
  // With an error code, a corpus directory that cannot be opened yields an empty loop instead of
  // an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(corpus, error)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    seeds.push_back(text.str());
  }
  return seeds;
}

// Works on its own copy, so a seed stays intact for later rounds. Makes one to four edits, fewer
// if an erase empties the text, since a position modulo zero would be undefined.
std::string Mangle(std::string text, std::mt19937& random) {
  static const std::string kPieces[] = {"\\",   "{",    "}",    "(",    ")",    ",",    "-",    "--",   "&",    "<",
                                        "\x01", "9999", "\\T(", "\\B{", "\\S(", "\\A(", "\\V(", "\\C(", "\\U(", "]]>"};
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    const std::size_t at = random() % text.size();
    // clang-format off
    switch (random() % 3) {
      // The count may run past the end; erase then stops there: at 10 in a 12-byte text, a count
      // of 5 removes 2.
      case 0: text.erase(at, 1 + random() % 8); break;
      case 1: text.insert(at, kPieces[random() % std::size(kPieces)]); break;
      default: text[at] = static_cast<char>(random() % 256); break;
    }
    // clang-format on
  }
  return text;
}

TEST(MathmlExportRobustness, MangledTextsFailCleanlyOrGiveWellFormedMathML) {
  const CMlXMLDocument keepLibrary;
  // The fixed seed repeats the same number sequence each run; the mangled texts repeat too as long
  // as the corpus files and their listing order do.
  std::mt19937 random(20261213);
  const std::vector<std::string> seeds = Seeds();
  int exported = 0;
  for (int round = 0; round < 600; ++round) {
    const std::string qxf = Mangle(seeds[round % seeds.size()], random);
    for (std::int16_t options : {0, 1}) {
      st_export_param param;
      param.contentMarkup = options;
      param.warningComments = options;
      param.namespaceMode = static_cast<std::int16_t>(1 + options);
      // A double hyphen is not allowed inside an XML comment, and a bare ampersand is not
      // well-formed in XML text.
      std::string out, comment = "a -- b", qxfAnnotation = "&#x41;", texAnnotation = "x&y";
      // A refused export is an accepted outcome.
      if (!ExportToMathML(qxf, out, param, comment, qxfAnnotation, texAnnotation)) continue;
      ++exported;
      CMlXMLDocument parsed;
      ASSERT_TRUE(parsed.CreateByXML(out)) << qxf << "\n" << out;
    }
  }
  // Of 1200 attempts, over 100 must succeed; otherwise the parse check could pass having tested
  // almost nothing.
  EXPECT_GT(exported, 100);
}

}  // namespace
