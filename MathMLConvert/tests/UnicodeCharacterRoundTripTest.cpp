// Characters that have no single-byte, symbol or two-byte code (one above
// the basic plane among them) survive every road: each import makes a "\u"
// run of the code point, the editor opens and saves it unchanged, and each
// export writes the character so that its import reads the same code point
// back. Nothing becomes "?" and no warning says so.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tests/MathmlExportSupport.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"
#include "app/document/EditorText.h"
#include "platform/text/Utf8.h"

namespace {

using mathml_test::Warnings;

struct Character {
  char32_t code;
  const char* what;
};
// clang-format off
const Character kCharacters[] = {
    {0x203E, "overline as a character of its own"},
    {0x1D400, "mathematical bold capital A"},
    {0x1F600, "grinning face"},
    {0x1EE00, "Arabic mathematical alef"},
};
// clang-format on

std::string Utf8Of(char32_t code) {
  std::string text;
  vorne::AppendUtf8(text, code);
  return text;
}

std::string UnicodeRun(char32_t code) { return "(" + std::to_string(static_cast<unsigned>(code)) + ")"; }

bool HoldsUnicodeRun(const std::string& qxf, char32_t code) {
  return qxf.find("\\u") != std::string::npos && qxf.find(UnicodeRun(code)) != std::string::npos;
}

// The three text imports, each given the character between two letters.
struct Import {
  const char* name;
  std::string (*source)(const std::string& character);
  bool (*read)(const std::string& text, std::string& qxf);
};

bool ReadMathML(const std::string& text, std::string& qxf) { return ImportFromMathML(text, qxf, {}); }
bool ReadLatex(const std::string& text, std::string& qxf) {
  bool rewrapped = false;
  std::string rewrappedText;
  return ImportFromLatex(text, qxf, {}, rewrapped, rewrappedText);
}
bool ReadAsciiMath(const std::string& text, std::string& qxf) { return ImportFromAsciiMath(text, qxf, {}); }

const Import kImports[] = {
    {"MathML",
     [](const std::string& c) {
       return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>a</mi><mi>" + c + "</mi><mi>b</mi></math>";
     },
     ReadMathML},
    {"LaTeX", [](const std::string& c) { return "a" + c + "b"; }, ReadLatex},
    {"AsciiMath", [](const std::string& c) { return "a" + c + "b"; }, ReadAsciiMath},
};

// The editor's open and save of an imported text, as qxconvert does it.
std::string ThroughEditor(const std::string& qxf) {
  std::string saved;
  EXPECT_TRUE(qxconvert::ImportedEditorText(qxf, {}, "imported", saved));
  return saved;
}

TEST(UnicodeCharacterRoundTrip, EveryImportKeepsTheCodePointThroughTheEditor) {
  for (const Character& c : kCharacters) {
    for (const Import& import : kImports) {
      SCOPED_TRACE(std::string(c.what) + " from " + import.name);
      std::string qxf;
      EXPECT_TRUE(import.read(import.source(Utf8Of(c.code)), qxf))
          << CMlSingleton<CMlError>::GetInstance()->GetFunctionName() << " "
          << CMlSingleton<CMlError>::GetInstance()->GetErrorMessage();
      // MathML's bold capital A is read as the letter A in bold, the
      // alphabet's own form in the editor; every other is kept as it is.
      if (c.code == 0x1D400 && std::string(import.name) == "MathML") {
        EXPECT_NE(qxf.find("(A)"), std::string::npos) << qxf;
        continue;
      }
      EXPECT_TRUE(HoldsUnicodeRun(qxf, c.code)) << qxf;
      EXPECT_EQ(qxf.find("\\C(?)"), std::string::npos) << qxf;
      EXPECT_EQ(Warnings().find("'?'"), std::string::npos) << Warnings();
      const std::string saved = ThroughEditor(qxf);
      EXPECT_TRUE(HoldsUnicodeRun(saved, c.code)) << saved;
    }
  }
}

// Each export of the editor's text, and the import that reads it back.
TEST(UnicodeCharacterRoundTrip, EveryExportWritesTheCharacterItsImportReadsBack) {
  for (const Character& c : kCharacters) {
    SCOPED_TRACE(c.what);
    std::string qxf;
    ASSERT_TRUE(ReadLatex("a" + Utf8Of(c.code) + "b", qxf));
    const std::string saved = ThroughEditor(qxf);
    const std::string character = Utf8Of(c.code);

    std::string mathml, comment, qxfAnnotation, texAnnotation;
    ASSERT_TRUE(ExportToMathML(saved, mathml, {}, comment, qxfAnnotation, texAnnotation));
    EXPECT_EQ(Warnings(), "");
    std::string back;
    ASSERT_TRUE(ReadMathML(mathml, back)) << mathml;
    if (c.code != 0x1D400) {
      EXPECT_TRUE(HoldsUnicodeRun(back, c.code)) << mathml << "\n" << back;
    }

    std::string latex;
    ASSERT_TRUE(ExportToLatex(saved, latex, {}, comment, qxfAnnotation, texAnnotation));
    EXPECT_EQ(Warnings(), "");
    EXPECT_NE(latex.find(character), std::string::npos) << latex;
    ASSERT_TRUE(ReadLatex(latex, back)) << latex;
    EXPECT_TRUE(HoldsUnicodeRun(back, c.code)) << latex << "\n" << back;

    std::string asciiMath;
    ASSERT_TRUE(ExportToAsciiMath(saved, asciiMath, {}));
    EXPECT_EQ(Warnings(), "");
    EXPECT_NE(asciiMath.find(character), std::string::npos) << asciiMath;
    ASSERT_TRUE(ReadAsciiMath(asciiMath, back)) << asciiMath;
    EXPECT_TRUE(HoldsUnicodeRun(back, c.code)) << asciiMath << "\n" << back;

    std::string spoken;
    ASSERT_TRUE(ExportToMathSpeech(saved, spoken, {}));
    EXPECT_EQ(Warnings(), "");
    EXPECT_NE(spoken.find(character), std::string::npos) << spoken;
  }
}

// Numbers that name no character are the question mark, and the warning
// names the number; a UTF-16 pair is one character.
TEST(UnicodeCharacterRoundTrip, UnicodeRunsOfTheEquationText) {
  struct Case {
    const char* run;
    std::string written;
    bool warned;
  };
  const Case cases[] = {
      {"\\u(55349,56320)", Utf8Of(0x1D400), false},
      {"\\u(1114112)", "?", true},
      {"\\u(56320)", "?", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    std::string asciiMath;
    ASSERT_TRUE(ExportToAsciiMath(QxfText(c.run), asciiMath, {}));
    EXPECT_EQ(asciiMath, c.written);
    EXPECT_EQ(Warnings().find("'?'") != std::string::npos, c.warned) << Warnings();
  }
}

}  // namespace
