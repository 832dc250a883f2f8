// What every writer makes of the characters of an equation's text: text
// kept as two-byte (CP932) runs comes out as UTF-8 and reads back as the same
// characters, letters no table names are written as themselves, and control
// characters are replaced, each writer saying so in the same words.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/mathml/XmlForbiddenCharacters.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"
#include "export/tex/ExportTex.h"
#include "export/tex/ImportTex.h"
#include "platform/text/Utf8.h"

namespace {

struct Writer {
  const char* name;
  std::function<bool(const std::string& qxf, std::string& out)> write;
  // Reads the written text back to an equation text; null where the
  // notation has no reader (the query text).
  std::function<bool(const std::string& text, std::string& qxf)> read;
};

bool ReadLatex(const std::string& text, std::string& qxf) {
  bool rewrapped = false;
  std::string rewrappedText;
  return ImportFromLatex(text, qxf, {}, rewrapped, rewrappedText) && !rewrapped;
}

Writer LatexWriter(const char* name, std::int16_t mode) {
  return {name,
          [mode](const std::string& qxf, std::string& out) {
            st_export_param_ltx param;
            param.outputMode = mode;
            std::string comment, qxfAnnotation, texAnnotation;
            return ExportToLatex(qxf, out, param, comment, qxfAnnotation, texAnnotation);
          },
          ReadLatex};
}

std::vector<Writer> AllWriters() {
  return {
      {"MathML",
       [](const std::string& qxf, std::string& out) {
         std::string comment, qxfAnnotation, texAnnotation;
         return ExportToMathML(qxf, out, {}, comment, qxfAnnotation, texAnnotation);
       },
       [](const std::string& text, std::string& qxf) { return ImportFromMathML(text, qxf, {}); }},
      LatexWriter("LaTeX", 0),
      LatexWriter("AMS-LaTeX", 1),
      LatexWriter("MediaWiki", 2),
      LatexWriter("math-only LaTeX", 3),
      LatexWriter("body-only LaTeX", 4),
      {"AsciiMath", [](const std::string& qxf, std::string& out) { return ExportToAsciiMath(qxf, out, {}); },
       [](const std::string& text, std::string& qxf) { return ImportFromAsciiMath(text, qxf, {}); }},
      {"spoken", [](const std::string& qxf, std::string& out) { return ExportToMathSpeech(qxf, out, {}); },
       [](const std::string& text, std::string& qxf) {
         st_import_param param;
         param.speech = 1;  // every character taken, as a spoken-math file is opened
         return ImportFromMathSpeech(text, qxf, param);
       }},
      {"query", [](const std::string& qxf, std::string& out) { return ExportToWolframAlpha(qxf, out, {}); }, nullptr},
      {"plain TeX",
       [](const std::string& qxf, std::string& out) {
         std::string error;
         return vorne::tex::ExportTexFromQxf(qxf, false, out, error);
       },
       [](const std::string& text, std::string& qxf) {
         std::string error;
         return vorne::tex::ImportTexToQxf(text, qxf, error);
       }},
  };
}

bool IsUtf8(const std::string& text) {
  for (char32_t c : vorne::Utf8CodePoints(text))
    if (c == 0xFFFD) return false;
  return true;
}

// The characters an equation text holds, as its MathML shows them: numeric
// references resolved, so that a character reads the same however written.
// The content is written in the settings of the texts written here, which
// the readers' own texts need not hold in full.
std::string ShownCharacters(const std::string& qxf) {
  const std::size_t open = qxf.find('{', qxf.find("\\CONTENT"));
  const std::size_t close = qxf.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return "(no content)";
  std::string mathml, comment, qxfAnnotation, texAnnotation;
  if (!ExportToMathML(QxfText(qxf.substr(open + 1, close - open - 1)), mathml, {}, comment, qxfAnnotation,
                      texAnnotation))
    return "(no MathML)";
  std::string shown;
  for (std::size_t i = 0; i < mathml.size();) {
    std::uint32_t code = 0;
    std::size_t length = 0;
    if (vorne::mathml::ReadCharacterReference(mathml, i, code, length)) {
      vorne::AppendUtf8(shown, code);
      i += length;
    } else {
      shown += mathml[i++];
    }
  }
  return shown;
}

std::string Warnings() { return CMlSingleton<CMlWarning>::GetInstance()->OutputToString(); }

// Characters a typed equation keeps as two-byte text: an arrow, the
// ellipsis, the partial sign, a Greek, a Cyrillic and a CJK letter.
constexpr const char* kTwoByteCharacters[] = {"⇒", "…", "∂", "ε", "Б", "私"};

TEST(WriterCharacters, TwoByteTextIsWrittenAsUtf8AndReadsBack) {
  for (const char* character : kTwoByteCharacters) {
    const std::string code = TwoByteCode(character);
    ASSERT_EQ(code.size(), 2u) << character;
    const std::string qxf = QxfText("\\B{\\C(a)\\W(" + code + ")\\C(b)}");
    for (const Writer& writer : AllWriters()) {
      SCOPED_TRACE(std::string(writer.name) + " " + character);
      std::string written;
      ASSERT_TRUE(writer.write(qxf, written));
      EXPECT_TRUE(IsUtf8(written)) << written;
      EXPECT_EQ(written.find(code), std::string::npos) << written;
      if (!writer.read) continue;
      std::string back;
      ASSERT_TRUE(writer.read(written, back)) << written;
      EXPECT_NE(ShownCharacters(back).find(character), std::string::npos) << written << "\n" << ShownCharacters(back);
    }
  }
}

// The spoken writer says the name of a character that has one, and the TeX
// writer writes a command of its own where it has one; both write other
// characters as themselves.
TEST(WriterCharacters, NamedTwoByteCharacters) {
  struct Case {
    const char* character;
    const char* spoken;
    const char* tex;
  } cases[] = {
      {"⇒", "implies", "\\Rightarrow"},
      {"∂", "partial", "\\partial"},
      {"Б", "Б", "Б"},
      {"私", "私", "私"},
  };
  const std::vector<Writer> writers = AllWriters();
  const Writer& spoken = writers[7];
  const Writer& tex = writers[9];
  for (const Case& c : cases) {
    const std::string qxf = QxfText("\\B{\\W(" + TwoByteCode(c.character) + ")}");
    std::string said, texText;
    ASSERT_TRUE(spoken.write(qxf, said));
    ASSERT_TRUE(tex.write(qxf, texText));
    EXPECT_NE(said.find(c.spoken), std::string::npos) << said;
    EXPECT_NE(texText.find(c.tex), std::string::npos) << texText;
  }
}

// A letter the Unicode-text notations have no name for is written as itself,
// without a warning.
TEST(WriterCharacters, UnnamedLettersStandForThemselves) {
  const std::vector<Writer> writers = AllWriters();
  for (const char* letter : {"À", "Ç"}) {
    const std::string qxf = QxfText("\\B{\\u(" + std::to_string(vorne::Utf8CodePoints(letter).front()) + ")}");
    for (const Writer& writer : {writers[6], writers[7], writers[8]}) {
      SCOPED_TRACE(std::string(writer.name) + " " + letter);
      std::string written;
      ASSERT_TRUE(writer.write(qxf, written));
      EXPECT_NE(written.find(letter), std::string::npos) << written;
      EXPECT_EQ(Warnings(), "");
    }
  }
}

// Letters without a two-byte code, which the equation keeps by their code
// points, read back as themselves through every writer that writes them;
// a writer that cannot (LaTeX without its AMS text commands) says so.
TEST(WriterCharacters, LettersWithoutTwoByteCodesReadBack) {
  for (const char* letter : {"é", "À", "Ç", "€"}) {
    ASSERT_TRUE(TwoByteCode(letter).empty()) << letter;
    const std::string qxf =
        QxfText("\\B{\\C(a)\\u(" + std::to_string(vorne::Utf8CodePoints(letter).front()) + ")\\C(b)}");
    for (const Writer& writer : AllWriters()) {
      SCOPED_TRACE(std::string(writer.name) + " " + letter);
      std::string written;
      ASSERT_TRUE(writer.write(qxf, written));
      EXPECT_TRUE(IsUtf8(written)) << written;
      if (!Warnings().empty()) {
        const std::string name = writer.name;
        EXPECT_TRUE(name.find("LaTeX") != std::string::npos || name == "MediaWiki") << Warnings();
        continue;
      }
      if (!writer.read) continue;
      std::string back;
      ASSERT_TRUE(writer.read(written, back)) << written;
      EXPECT_NE(ShownCharacters(back).find(letter), std::string::npos) << written << "\n" << ShownCharacters(back);
    }
  }
}

// Control characters in a run, written raw (\C) or by code (\u): every
// writer puts '?' in their place (spoken math says it) and names the first
// in the same warning. (The editor's reader takes a raw byte 1 to 4 as the
// high byte of a code from 256 up, no control character.)
TEST(WriterCharacters, ControlCharactersAreReplacedAndSaid) {
  struct Case {
    const char* content;
    const char* named;
  } cases[] = {
      {"\\B{\\C(a\x7Fz)}", "U+007F"},
      {"\\B{\\C(a\x0Bz)}", "U+000B"},
      {"\\B{\\C(a)\\u(1)\\C(z)}", "U+0001"},
      {"\\B{\\C(a)\\u(11)\\C(z)}", "U+000B"},
  };
  for (const Case& c : cases) {
    const std::string qxf = QxfText(c.content);
    for (const Writer& writer : AllWriters()) {
      SCOPED_TRACE(std::string(writer.name) + " " + c.named);
      std::string written;
      ASSERT_TRUE(writer.write(qxf, written));
      for (char byte : {'\x01', '\x7F', '\x0B'}) EXPECT_EQ(written.find(byte), std::string::npos) << written;
      const char* standIn = std::string(writer.name) == "spoken" ? "a question mark z" : "?";
      EXPECT_NE(written.find(standIn), std::string::npos) << written;
      EXPECT_EQ(Warnings(), std::string(kMlWarnUnicodeToQuestion) + " : " + c.named + "\n");
    }
  }
}

// The equation text of what a LaTeX formula reads as, its content written
// in the settings of the texts written here; empty when it is not read.
std::string LatexEquation(const std::string& latex) {
  std::string qxf;
  if (!ReadLatex(latex, qxf)) return "";
  const std::size_t open = qxf.find('{', qxf.find("\\CONTENT"));
  const std::size_t close = qxf.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  return QxfText(qxf.substr(open + 1, close - open - 1));
}

// The MathML of what a LaTeX formula reads as, and the reader's warnings.
std::string MathMLOfLatex(const std::string& latex, std::string& warnings) {
  const std::string qxf = LatexEquation(latex);
  warnings = Warnings();
  std::string mathml, comment, qxfAnnotation, texAnnotation;
  if (qxf.empty() || !ExportToMathML(qxf, mathml, {}, comment, qxfAnnotation, texAnnotation)) return "(no MathML)";
  return mathml;
}

// A command the LaTeX reader does not know is kept as the text it was
// written as, said in a warning: every writer writes that text whole, never
// a function name found inside it ("\\superr" is no "sup" and "err").
TEST(WriterCharacters, KeptCommandsAreWrittenWhole) {
  const std::string qxf = LatexEquation("\\superr + \\degree x");
  ASSERT_NE(qxf, "");
  EXPECT_EQ(Warnings(), "The Command was ignored : \\superr\nThe Command was ignored : \\degree\n");
  // In the order of AllWriters.
  const char* const kept[] = {
      "<mtext>\\superr</mtext>",
      "\\mbox{\\textbackslash{}superr}",
      "\\mbox{\\textbackslash{}superr}",
      "\\mbox{\\textbackslash{}superr}",
      "\\mbox{\\textbackslash{}superr}",
      "\\mbox{\\textbackslash{}superr}",
      "\"\\superr\"",
      "backslash superr",
      "\\superr plus",
      "{\\rm \\backslash superr}",
  };
  const std::vector<Writer> writers = AllWriters();
  ASSERT_EQ(writers.size(), std::size(kept));
  for (std::size_t i = 0; i < writers.size(); ++i) {
    SCOPED_TRACE(writers[i].name);
    std::string written;
    ASSERT_TRUE(writers[i].write(qxf, written));
    EXPECT_NE(written.find(kept[i]), std::string::npos) << written;
    for (const char* split : {"sup<", "\\sup{", "\\sup ", "\"sup\"", "supremum", "&#x2061;"})
      EXPECT_EQ(written.find(split), std::string::npos) << written;
  }
}

// What each LaTeX mode writes of kept commands and of text holding the
// characters it spells as commands reads back as the same equation, all of
// it read.
TEST(WriterCharacters, KeptCommandsReadBackFromLatex) {
  const char* const formulas[] = {
      "\\superr + \\degree x",
      "a\\foo b",
      "\\mathbf{\\foo} x",
      "\\text{a\\textasciicircum b\\textasciitilde c\\textbackslash}",
  };
  const std::vector<Writer> writers = AllWriters();
  for (const char* formula : formulas) {
    std::string warnings;
    const std::string first = MathMLOfLatex(formula, warnings);
    for (std::size_t i = 1; i <= 5; ++i) {
      SCOPED_TRACE(std::string(writers[i].name) + " " + formula);
      std::string written;
      ASSERT_TRUE(writers[i].write(LatexEquation(formula), written));
      std::string again;
      EXPECT_EQ(MathMLOfLatex(written, again), first) << written;
      // The text it was kept as is read whole, with nothing left to warn of.
      EXPECT_EQ(again, "") << written;
    }
  }
}

}  // namespace
