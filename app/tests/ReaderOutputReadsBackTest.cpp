// Every reader of outside text either refuses it or writes an equation text
// the program's own equation reader takes whole: texts that once made a
// reader write what the program could not open again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "app/render/EquationRender.h"
#include "export/tex/ImportTex.h"
#include "model/qxf/QxfEditorText.h"

namespace {

using namespace std::string_literals;

struct Reader {
  const char* name;
  std::function<bool(const std::string& text, std::string& qxf)> read;
};

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"LaTeX",
       [](const std::string& text, std::string& qxf) {
         st_import_param param;
         bool rewrapped = false;
         std::string handedBack;
         return ImportFromLatex(text, qxf, param, rewrapped, handedBack) && !rewrapped;
       }},
      {"AsciiMath",
       [](const std::string& text, std::string& qxf) {
         st_import_param param;
         return ImportFromAsciiMath(text, qxf, param);
       }},
      {"spoken math",
       [](const std::string& text, std::string& qxf) {
         st_import_param param;
         return ImportFromMathSpeech(text, qxf, param);
       }},
      {"plain TeX",
       [](const std::string& text, std::string& qxf) {
         std::string error;
         return vorne::tex::ImportTexToQxf(text, qxf, error);
       }},
  };
  return readers;
}

TEST(ReaderOutputReadsBack, ControlBytesAndBackslashRunsAreRefusedOrWrittenReadably) {
  vorne::PrepareEquationTables();
  const std::string backslashes = "{" + std::string(65, '\\') + ")}";
  // Control bytes go through every reader; the backslash runs through
  // AsciiMath, which found them.
  const struct {
    const char* reader;
    std::string text;
  } cases[] = {
      {"", "{\\\0a}"s},
      {"", "$x\\\0y$"s},
      {"", "a\x01 b"},
      {"", "\\frac{a}{\x7f}"},
      {"", "x\0y"s},
      {"AsciiMath", backslashes},
      {"AsciiMath", "{\\\\\\}"},
      {"AsciiMath", "{" + std::string(64, '\\') + "}"},
  };
  for (const auto& c : cases)
    for (const Reader& reader : Readers()) {
      if (*c.reader != '\0' && std::string(c.reader) != reader.name) continue;
      std::string qxf, saved;
      if (!reader.read(c.text, qxf)) continue;
      EXPECT_EQ(qxf::EditorSavedText(qxf, saved), "") << reader.name << " of " << c.text << " wrote " << qxf;
    }
}

TEST(ReaderOutputReadsBack, TheLatexReaderNamesTheControlByteItRefuses) {
  std::string qxf;
  st_import_param param;
  bool rewrapped = false;
  std::string handedBack;
  EXPECT_FALSE(ImportFromLatex("{\\\0a}"s, qxf, param, rewrapped, handedBack));
  // Line layout is no control byte to refuse.
  EXPECT_TRUE(ImportFromLatex("\\frac{a}\t{b}\r\n", qxf, param, rewrapped, handedBack));
}

}  // namespace
