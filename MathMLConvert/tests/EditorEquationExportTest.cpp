// Every export of an equation the editor holds open gives what the export of
// the text the editor saves of it gives: the same bytes, the same success,
// error and warnings. Checked over every corpus the tool converts (the
// examples, the LaTeX formulas, both MathML collections, the MathType
// equations and the equations of both Word documents) and every output kind.
// An import's equation made straight from the import, without its text, is
// checked the same way against the text it would have written: the same
// saved text, the same refusal, every output the same. Both equations opened
// only as far as a text export lays them out are checked the same way too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlSingleton.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/convert/ImportedEquation.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"
#include "MathMLConvert/tests/LatexTestSupport.h"
#include "app/document/EditorText.h"
#include "app/word/ExtractOleObjectFromWord.h"
#include "model/CColorTable.h"
#include "model/CEqn.h"
#include "model/layout/WrittenValues.h"
#include "model/qxf/QxfEditorText.h"
#include "model/qxf/QxfWriter.h"
#include "foundation/HString.h"
#include "platform/tests/MissingTool.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = VORNE_FIXTURES_DIR;

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// One equation text as a conversion hands it to the editor, with the style
// set it is opened into (empty: the process defaults).
struct Opened {
  std::string name;
  std::string text;
  std::string styleSet;
  // For an import: the same import again, made straight into an equation.
  std::function<bool(ImportedEquation&)> importAgain = {};
};

// The second fields of a corpus of "name TAB formula" lines.
std::vector<std::pair<std::string, std::string>> Lines(const fs::path& path) {
  std::vector<std::pair<std::string, std::string>> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos || tab + 1 == line.size()) continue;
    lines.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return lines;
}

std::vector<Opened> Examples() {
  std::vector<Opened> texts;
  for (const fs::path& file : ExampleEquationFiles()) texts.push_back({file.filename().string(), Read(file), {}});
  return texts;
}

std::vector<Opened> LatexFormulas() {
  std::vector<Opened> texts;
  const st_import_param target = LatexTarget();
  for (const auto& [name, latex] : Lines(kFixtures / "latex/mathjax-testsuite.tsv")) {
    std::string qxf, handedBackText;
    bool handedBack = false;
    if (ImportFromLatex(latex, qxf, target, handedBack, handedBackText) && !handedBack)
      texts.push_back({name, qxf, qxconvert::EngineStyleSet(target), [latex = latex, target](ImportedEquation& eqn) {
                         bool again = false;
                         std::string againText;
                         return ImportFromLatex(latex, eqn, target, again, againText) && !again;
                       }});
  }
  return texts;
}

// Each construct the import builds directly, nested once, a few times, and as
// deep as the import takes it, up to the editor's nesting limit and past it
// (fences reach it), where the editor refuses the text and must refuse the
// built equation alike. Lines broken with "\\" stack one more line at
// each step. The arrays carry rules and two alignments; the two matrices
// are as wide and as tall as the editor takes, every column ruled off in
// one, a cell left empty in the other.
std::vector<Opened> NestedLatexFormulas() {
  constexpr int kMatrixLinesEditorTakes = 32;
  std::string widePreamble = "c", wideTop = "@", wideBottom = "y", tallMatrix = "\\begin{pmatrix}@ & ";
  for (int i = 1; i < kMatrixLinesEditorTakes; ++i) {
    widePreamble += "|c";
    wideTop += " & x";
    wideBottom += " & z";
    tallMatrix += " \\\\ y & z";
  }
  const std::string wideMatrix =
      "\\begin{array}{" + widePreamble + "}" + wideTop + " \\\\ \\hline " + wideBottom + "\\end{array}";
  tallMatrix += "\\end{pmatrix}";
  const std::string kConstructs[] = {"\\frac{@}{x}",
                                     "x^{@}",
                                     "{}_{@}x",
                                     "\\sqrt[n]{@}",
                                     "\\left(@\\right]",
                                     "\\sum_{@}^{n}",
                                     "\\int_{@}",
                                     "\\hat{@}",
                                     "\\overbrace{@}",
                                     "\\xrightarrow{@}",
                                     "\\xleftarrow[x]{@}",
                                     "\\int_{a}^{@}",
                                     "\\overset{x}{@}",
                                     "\\overrightarrow{@}",
                                     "\\underbrace{@}_{x}",
                                     "\\boxed{@}",
                                     "\\cancel{@}",
                                     "@ \\\\ x",
                                     "\\begin{array}{|l|r}\\hline @ & x \\\\ y & z^{2} \\\\ \\hline\\end{array}",
                                     wideMatrix,
                                     tallMatrix};
  const int kDepths[] = {1, 8, 20, 45, 62, 63, 64, 65};
  std::vector<Opened> texts;
  const st_import_param target = LatexTarget();
  for (const std::string& construct : kConstructs) {
    for (const int depth : kDepths) {
      std::string latex = "y";
      const std::string pattern = construct;
      const std::size_t at = pattern.find('@');
      for (int i = 0; i < depth; ++i) latex = pattern.substr(0, at) + latex + pattern.substr(at + 1);
      std::string qxf, handedBackText;
      bool handedBack = false;
      if (!ImportFromLatex(latex, qxf, target, handedBack, handedBackText) || handedBack) continue;
      texts.push_back({pattern + " x" + std::to_string(depth), qxf, qxconvert::EngineStyleSet(target),
                       [latex, target](ImportedEquation& eqn) {
                         bool again = false;
                         std::string againText;
                         return ImportFromLatex(latex, eqn, target, again, againText) && !again;
                       }});
    }
  }
  return texts;
}

std::vector<Opened> MathMLFormulas(const char* file) {
  std::vector<Opened> texts;
  const st_import_param target;
  for (const auto& [name, mathml] : Lines(kFixtures / "mathml" / file)) {
    std::string qxf;
    if (ImportFromMathML(mathml, qxf, target))
      texts.push_back({name, qxf, qxconvert::EngineStyleSet(target), [mathml = mathml, target](ImportedEquation& eqn) {
                         return ImportFromMathML(mathml, eqn, target);
                       }});
  }
  return texts;
}

std::vector<Opened> MathTypeEquations() {
  std::vector<Opened> texts;
  const fs::path folder = kFixtures / "mtef/jure-mathtype/input";
  if (!fs::is_directory(folder)) return texts;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  const st_import_param target;
  for (const fs::path& file : files) {
    const std::string bytes = Read(file);
    std::string qxf;
    if (ImportFromMathType(bytes.data(), static_cast<int>(bytes.size()), qxf, target))
      texts.push_back(
          {file.filename().string(), qxf, qxconvert::EngineStyleSet(target), [bytes, target](ImportedEquation& eqn) {
             return ImportFromMathType(bytes.data(), static_cast<int>(bytes.size()), eqn, target);
           }});
  }
  return texts;
}

std::vector<Opened> WordEquations() {
  std::vector<Opened> texts;
  const st_import_param target;
  for (const char* document : {"equations.doc", "equations.docx"}) {
    const fs::path input = kFixtures / "word" / document;
    if (!fs::exists(input)) continue;
    const fs::path out = fs::path(testing::TempDir()) / ("editor-equation-" + std::string(document));
    fs::remove_all(out);
    fs::create_directories(out);
    CWDReport report(false);
    std::list<std::string> files;
    ExtractOleObjectFromWord(input.string(), out.string(), "", "eq", false, true, &report, &files);
    for (const std::string& file : files)
      texts.push_back({std::string(document) + "/" + fs::path(file).filename().string(), Read(file),
                       qxconvert::EngineStyleSet(target)});
    fs::remove_all(out);
  }
  return texts;
}

// A saved text without its clock reading, which two saves a second apart differ in.
std::string WithoutSaveDate(std::string saved) {
  const std::size_t date = saved.find("\\DATE(");
  if (date != std::string::npos) saved.erase(date, saved.find(')', date) - date);
  return saved;
}

// What one export gave.
struct Exported {
  bool ok = false;
  std::string out;
  int error = 0;
  std::string warnings;
};

template <class Export>
Exported Run(Export&& exportTo) {
  Exported result;
  result.ok = exportTo(result.out);
  result.error = CMlSingleton<CMlError>::GetInstance()->GetErrorCode();
  result.warnings = CMlSingleton<CMlWarning>::GetInstance()->OutputToString();
  if (!result.ok) result.out.clear();  // callers use the output only after success
  return result;
}

// One output kind, run once from the saved text and once from the open equation.
struct OutputKind {
  const char* name;
  std::function<Exported(const std::string& saved)> fromText;
  std::function<Exported(CEqn& eqn)> fromEquation;
};

template <class Param, class Call>
OutputKind Kind(const char* name, Param param, Call call) {
  return {name,
          [=](const std::string& saved) { return Run([&](std::string& out) { return call(saved, out, param); }); },
          [=](CEqn& eqn) { return Run([&](std::string& out) { return call(eqn, out, param); }); }};
}

std::vector<OutputKind> OutputKinds() {
  std::vector<OutputKind> kinds;
  auto mathml = [](auto& source, std::string& out, const st_export_param& param) {
    std::string comment = "made by a test", qxfAnnotation, texAnnotation;
    return ExportToMathML(source, out, param, comment, qxfAnnotation, texAnnotation);
  };
  st_export_param plain, prefixed, page;
  prefixed.namespaceMode = 1;
  page.xhtmlPage = 1;
  kinds.push_back(Kind("MathML", plain, mathml));
  kinds.push_back(Kind("MathML with prefix", prefixed, mathml));
  kinds.push_back(Kind("MathML page", page, mathml));
  auto latex = [](auto& source, std::string& out, const st_export_param_ltx& param) {
    std::string comment, qxfAnnotation, texAnnotation;
    return ExportToLatex(source, out, param, comment, qxfAnnotation, texAnnotation);
  };
  // LaTeX, AMS LaTeX, MediaWiki, the further modes, and the body alone.
  for (std::int16_t mode = 0; mode <= 4; ++mode) {
    st_export_param_ltx param;
    param.outputMode = mode;
    param.warningComments = 1;
    kinds.push_back(Kind(mode == 0 ? "LaTeX" : "LaTeX mode", param, latex));
  }
  st_export_param_ltx document;
  document.wholeDocument = 1;
  kinds.push_back(Kind("LaTeX document", document, latex));
  const st_export_param_asciimath asciiMath;
  kinds.push_back(
      Kind("AsciiMath", asciiMath, [](auto& source, std::string& out, const st_export_param_asciimath& param) {
        return ExportToAsciiMath(source, out, param);
      }));
  kinds.push_back(Kind("query", asciiMath, [](auto& source, std::string& out, const st_export_param_asciimath& param) {
    return ExportToWolframAlpha(source, out, param);
  }));
  const st_export_param_mathspeech speech;
  kinds.push_back(Kind("spoken", speech, [](auto& source, std::string& out, const st_export_param_mathspeech& param) {
    return ExportToMathSpeech(source, out, param);
  }));
  return kinds;
}

struct Corpus {
  const char* name;
  std::function<std::vector<Opened>()> texts;
  bool isFixture;  // public test data, absent on some machines
};

class EditorEquationExport : public testing::TestWithParam<Corpus> {};

TEST_P(EditorEquationExport, GivesTheBytesOfTheSavedText) {
  const Corpus& corpus = GetParam();
  const std::vector<Opened> texts = corpus.texts();
  if (texts.empty() && corpus.isFixture) VORNE_SKIP_FOR_MISSING_TOOL(corpus.name << ": fixture not present");
  ASSERT_FALSE(texts.empty()) << corpus.name;
  vorne::PrepareEquationTables();
  const std::vector<OutputKind> kinds = OutputKinds();
  std::size_t compared = 0, wholly = 0, written = 0, built = 0, writtenAgain = 0, measuredForText = 0;
  for (const Opened& opened : texts) {
    std::string saved;
    std::unique_ptr<CEqn> eqn, forText;
    const std::string savedReason = qxf::EditorSavedText(opened.text, saved, opened.styleSet);
    const std::string openedReason = qxf::EditorOpenedEquation(opened.text, eqn, opened.styleSet);
    // The editor refuses a text on both roads alike, however far it lays it out.
    ASSERT_EQ(savedReason, openedReason) << opened.name;
    ASSERT_EQ(qxf::EditorOpenedEquation(opened.text, forText, opened.styleSet, qxf::OpenLayout::kTextExport),
              openedReason)
        << opened.name;
    // The import made straight into an equation, without the text: refused
    // alike, else the same equation.
    std::unique_ptr<CEqn> imported, importedForText;
    if (opened.importAgain) {
      for (const qxf::OpenLayout layout : {qxf::OpenLayout::kFull, qxf::OpenLayout::kTextExport}) {
        ImportedEquation again;
        again.styleSet = opened.styleSet;
        again.layout = layout;
        ASSERT_TRUE(opened.importAgain(again)) << opened.name;
        ASSERT_EQ(again.refusal, openedReason) << opened.name;
        (layout == qxf::OpenLayout::kFull ? imported : importedForText) = std::move(again.eqn);
        if (layout != qxf::OpenLayout::kFull) continue;
        built += static_cast<std::size_t>(again.builtItems);
        writtenAgain += static_cast<std::size_t>(again.writtenItems);
      }
    }
    if (!savedReason.empty()) continue;
    ASSERT_TRUE(eqn) << opened.name;
    ASSERT_TRUE(forText) << opened.name;
    if (vorne::layout::WrittenValuesNeedMeasuring(forText->m_Root)) ++measuredForText;
    // Every equation but the one laid out in full writes the text it writes.
    for (CEqn* other : {forText.get(), imported.get(), importedForText.get()}) {
      if (!opened.importAgain && other != forText.get()) continue;
      ASSERT_TRUE(other) << opened.name;
      std::string savedAgain;
      ASSERT_TRUE(qxconvert::SavedText(*other, savedAgain)) << opened.name;
      EXPECT_EQ(WithoutSaveDate(saved), WithoutSaveDate(savedAgain))
          << opened.name << (other == imported.get() ? " (imported)" : " (for text)");
    }
    {
      // How much of the equation the reader took from the nodes themselves.
      std::string comment, qxfAnnotation, texAnnotation;
      CMlQxf reader(st_export_param(), comment, qxfAnnotation, texAnnotation);
      if (reader.ReadEditorEquation(*eqn)) {
        written += static_cast<std::size_t>(reader.WrittenItemCount());
        if (reader.WrittenItemCount() == 0) ++wholly;
      }
    }
    for (const OutputKind& kind : kinds) {
      const Exported fromText = kind.fromText(saved);
      for (CEqn* equation : {eqn.get(), imported.get(), forText.get(), importedForText.get()}) {
        if (!equation) continue;
        const Exported fromEquation = kind.fromEquation(*equation);
        const char* road = equation == eqn.get()        ? " (opened)"
                           : equation == imported.get() ? " (imported)"
                           : equation == forText.get()  ? " (opened for text)"
                                                        : " (imported for text)";
        EXPECT_EQ(fromText.ok, fromEquation.ok) << opened.name << " " << kind.name << road;
        EXPECT_EQ(fromText.error, fromEquation.error) << opened.name << " " << kind.name << road;
        EXPECT_EQ(fromText.warnings, fromEquation.warnings) << opened.name << " " << kind.name << road;
        EXPECT_EQ(fromText.out, fromEquation.out) << opened.name << " " << kind.name << road;
        ++compared;
      }
    }
  }
  std::printf(
      "%s: %zu equations, %zu outputs compared; %zu equations read wholly from their nodes, %zu items "
      "written; imports: %zu items built from the tree, %zu written; %zu laid out in full for a text export\n",
      corpus.name, texts.size(), compared, wholly, written, built, writtenAgain, measuredForText);
}

// An equation whose tables differ from the last one exported on the thread
// has its own header read: its full size shows in its MathML, as in the
// text the editor saves of it, and each equation's output comes back when it
// is exported again after the other (the attributes built from one header's
// style rows and sizes never serve another).
TEST(EditorEquationHeader, ChangedTablesAreReadAgain) {
  vorne::PrepareEquationTables();
  const std::vector<fs::path> files = ExampleEquationFiles();
  ASSERT_FALSE(files.empty());
  const std::string text = Read(files.front());
  std::unique_ptr<CEqn> first, second;
  ASSERT_EQ(qxf::EditorOpenedEquation(text, first), "");
  ASSERT_EQ(qxf::EditorOpenedEquation(text, second), "");
  second->m_EqDefineSizeTbl[0].m_Value = second->m_EqDefineSizeTbl[0].m_Value * 2;
  HString written;
  qxf::QxfWriter(*second).eq_save_all(written);
  const std::string secondText(written.text(), static_cast<std::size_t>(written.length()));

  auto exported = [](auto& source) {
    std::string out, comment, qxfAnnotation, texAnnotation;
    EXPECT_TRUE(ExportToMathML(source, out, st_export_param(), comment, qxfAnnotation, texAnnotation));
    return out;
  };
  const std::string firstOut = exported(*first);
  const std::string secondOut = exported(*second);
  EXPECT_NE(firstOut, secondOut);
  EXPECT_EQ(secondOut, exported(secondText));
  EXPECT_EQ(exported(*first), firstOut);
  EXPECT_EQ(exported(*second), secondOut);
}

// So too an equation whose colours differ: a colour changed, renamed or
// added is written into the header, and read from it again.
TEST(EditorEquationHeader, ChangedColoursAreReadAgain) {
  vorne::PrepareEquationTables();
  const std::vector<fs::path> files = ExampleEquationFiles();
  ASSERT_FALSE(files.empty());
  const std::string text = Read(files.front());
  auto exported = [](auto& source) {
    std::string out, comment, qxfAnnotation, texAnnotation;
    EXPECT_TRUE(ExportToMathML(source, out, st_export_param(), comment, qxfAnnotation, texAnnotation));
    return out;
  };
  // The equation's colour, which its MathML shows, and the rows beside it.
  constexpr std::uint16_t kComponentFlip = 0x8000;
  struct Change {
    const char* name;
    bool shows;
    void (*apply)(CColorTable& table);
  } changes[] = {
      {"component", true,
       [](CColorTable& table) {
         COLOR_UNIT colour;
         ASSERT_EQ(table.getByIndex(0, &colour), kColorOK);
         colour.red ^= kComponentFlip;
         colour.value[0] ^= kComponentFlip;
         table.update(colour);
       }},
      {"name", false,
       [](CColorTable& table) {
         COLOR_UNIT colour;
         ASSERT_EQ(table.getByIndex(0, &colour), kColorOK);
         colour.name[1] ^= 1;
         table.update(colour);
       }},
      {"added", false,
       [](CColorTable& table) {
         COLOR_UNIT colour;
         ASSERT_EQ(table.getByIndex(0, &colour), kColorOK);
         colour.uid = 0;
         colour.name[0] = 1;
         colour.name[1] = 'Q';
         table.append(colour);
       }},
  };
  for (const Change& change : changes) {
    std::unique_ptr<CEqn> first, second;
    ASSERT_EQ(qxf::EditorOpenedEquation(text, first), "");
    ASSERT_EQ(qxf::EditorOpenedEquation(text, second), "");
    change.apply(*second->m_ColorTable);
    HString written;
    qxf::QxfWriter(*second).eq_save_all(written);
    const std::string secondText(written.text(), static_cast<std::size_t>(written.length()));

    const std::string firstOut = exported(*first);
    const std::string secondOut = exported(*second);
    if (change.shows) {
      EXPECT_NE(firstOut, secondOut) << change.name;
    }
    EXPECT_EQ(secondOut, exported(secondText)) << change.name;
    EXPECT_EQ(exported(*first), firstOut) << change.name;
    EXPECT_EQ(exported(*second), secondOut) << change.name;
  }
}

// The sizes of the script levels are kept with a header's style attributes:
// an equation whose script rows differ has its own, and each equation's
// scripts come back as they were when it is exported again after the other.
TEST(EditorEquationHeader, ChangedScriptSizesAreReadAgain) {
  vorne::PrepareEquationTables();
  // A script inside a script: both levels show.
  std::string text;
  for (const fs::path& example : ExampleEquationFiles())
    if (example.filename() == "09-scripts.qxf") text = Read(example);
  ASSERT_FALSE(text.empty());
  auto exported = [](auto& source) {
    std::string out, comment, qxfAnnotation, texAnnotation;
    EXPECT_TRUE(ExportToMathML(source, out, st_export_param(), comment, qxfAnnotation, texAnnotation));
    return out;
  };
  for (const int row : {EQSIZE_SUB, EQSIZE_SUBSUB}) {
    std::unique_ptr<CEqn> first, second;
    ASSERT_EQ(qxf::EditorOpenedEquation(text, first), "");
    ASSERT_EQ(qxf::EditorOpenedEquation(text, second), "");
    second->m_EqDefineSizeTbl[row].m_Value = second->m_EqDefineSizeTbl[row].m_Value * 2;
    HString written;
    qxf::QxfWriter(*second).eq_save_all(written);
    const std::string secondText(written.text(), static_cast<std::size_t>(written.length()));

    const std::string firstOut = exported(*first);
    const std::string secondOut = exported(*second);
    EXPECT_NE(firstOut, secondOut) << "size row " << row;
    EXPECT_EQ(secondOut, exported(secondText)) << "size row " << row;
    EXPECT_EQ(exported(*first), firstOut) << "size row " << row;
    EXPECT_EQ(exported(*second), secondOut) << "size row " << row;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Corpora, EditorEquationExport,
    testing::Values(Corpus{"examples", Examples, false},
                    Corpus{"latex", LatexFormulas, true},
                    Corpus{"nested_latex", NestedLatexFormulas, false},
                    Corpus{"mathml_mathjax", [] { return MathMLFormulas("mathjax.tsv"); }, true},
                    Corpus{"mathml_temml", [] { return MathMLFormulas("temml.tsv"); }, true},
                    Corpus{"mathtype", MathTypeEquations, true},
                    Corpus{"word", WordEquations, true}),
    [](const testing::TestParamInfo<Corpus>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
