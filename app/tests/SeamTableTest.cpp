// One table of the roads a user takes with an equation, walked by a corpus
// (the examples, and a slice of the public LaTeX suite imported): the editor's
// Save and Copy with the factory options and with each compact option, Copy
// As and Save As of the texts that carry the equation's data, Save As of
// every picture kind opened again, qxconvert to every target with the kind
// given and detected (a folder of the editor's saved files, and single files),
// the pictures read back by qxconvert, dropped on a window from another
// program and read as a graphic placed in a page layout. Each road must give
// back the same equation, compared by the leaves of its MathML (what is
// written, in order; the roads through the MathML reader by the size each
// leaf is drawn at too), or end in a warning named here as expected. Roads that still lose an
// equation for a known reason are listed by name below, so that the gap shows
// in every run and the table stays whole.
#include "app/tests/DocumentTestSupport.h"

#include "MathMLConvert/Convert.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/EquationViewPane.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/files/EquationFromFile.h"
#include "app/picture/EditorPictureMaker.h"
#include "app/render/EquationRender.h"
#include "app/tests/ToolRunSupport.h"
#include "editor/CEqEdit.h"
#include "editor/ClipboardFlavors.h"
#include "model/qxf/QxfEnvironment.h"
#include "platform/tests/MissingTool.h"
#include "platform/ui/Drag.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <functional>
#include <map>
#include <set>
#include <cctype>
#include <sstream>
#include <tuple>

using namespace doctest;
using vorne::CEqDocument;

namespace {

const std::string kSeamQxconvert = VORNE_BINARY_DIR "/tools/qxconvert/qxconvert";
const fs::path kSeamLatexSuite = VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv";

// Every how many formulas of the LaTeX suite one joins the corpus: a slice of
// 14 of its 262 (fractions, roots, scripts, matrices, fences, accents and
// operators among them) that keeps the table within minutes on two cores.
constexpr int kSeamLatexSliceStep = 19;
// Every how many corpus equations one is also converted alone, file by file
// (a folder run already converts them all): each single run starts a process.
constexpr int kSeamSingleFileStep = 8;

// The targets qxconvert writes, by their --to name, with the extension of a
// folder run's output files.
struct SeamTarget {
  const char* name;
  const char* extension;
  bool mathml;  // compared by its leaves; otherwise the text itself
};
const SeamTarget kSeamTargets[] = {
    {"qxf", ".qxf", false},       {"mathml", ".mml", true}, {"latex", ".tex", false},  {"tex", ".tex", false},
    {"asciimath", ".txt", false}, {"query", ".txt", false}, {"spoken", ".txt", false},
};

// The picture kinds of Save As, by extension, with the flavour another
// program drops such a picture as (none for the kinds no drop carries);
// TIFF carries no equation data.
struct SeamPicture {
  doc::FourCharCode kind;
  const char* extension;
  vorne::ScrapFlavorType dropped;
};
const SeamPicture kSeamPictures[] = {
    {doc::kKindEps, ".eps", 0},
    {doc::kKindPdf, ".pdf", clip_flavor::kPdf},
    {doc::kKindSvg, ".svg", clip_flavor::kSvg},
    {doc::kKindPict, ".pict", clip_flavor::kPict},
    {doc::kKindPng, ".png", clip_flavor::kPng},
    {doc::kKindJpeg, ".jpg", clip_flavor::kJpeg},
    {doc::kKindGif, ".gif", 0},
    {doc::kKindTiff, ".tif", 0},
};

// An equation of one empty slot in a line of the editor's own, for the
// drops to land in.
constexpr char kSeamEmptyEquation[] = "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\M(1,2){\\B{}}}";

// How far the size a reader draws a leaf at may come back off, as a part of
// it: sizes are written as percentages with one decimal and as lengths with
// one (a nested script's 1.75 mm comes back as 5.0 pt, 0.8 % off).
constexpr double kSeamSizeTolerance = 0.015;

// What a road may give instead of the equation, by road: the warning it
// names. A road that ends so is counted apart, never as a loss.
const std::map<std::string, std::string> kSeamExpectedWarnings = {
    {"Save As TIFF, opened", "a TIFF picture carries no equation data"},
};

// Roads that still lose equations for a known reason, by road and corpus
// name (a name ending in "*" stands for every name it begins).
struct SeamKnownLoss {
  const char* road;
  const char* equation;
  const char* reason;
  // For the drawn roads: how many pixels taller or shorter the equation may
  // come back (a loss of these roads is otherwise one of width alone).
  int heightPixels = 0;
};
// The reason a text stripped of every style row may draw an imported
// equation in other widths.
constexpr char kSeamImportedStyleRows[] =
    "an import opens (in the editor and in qxconvert) in the conversion engine's style set, whose faces are not the "
    "factory ones; a text stripped of every style row takes the reader's factory faces: it is drawn a few pixels "
    "narrower or wider, never at another height (the compact text keeps the rows apart from the reader's, and comes "
    "back the same)";
// The road of MathML read through its markup alone, by the editor's Open.
constexpr char kSeamMathMLMarkupRoad[] = "Save As MathML (MathML without data), opened";
// The reason the same may draw a pixel taller: a command the LaTeX reader
// keeps as the text it was written as stands in the text style, whose face
// in the factory rows stands taller than in the engine's.
constexpr char kSeamKeptCommandText[] =
    "as for every import, and a command kept as the text it was written as (\\fcolorbox, \\genfrac, \\mathstrut, "
    "\\injlim, \\require, \\textstyle) stands in the text style, a pixel taller in the factory faces";
const std::vector<SeamKnownLoss> kSeamKnownLosses = {
    {kSeamMathMLMarkupRoad, "latex-001",
     "a function name the editor's table does not hold (\\operatorname{End}, written as mi End before a function "
     "application) is read from MathML as letters, by qxconvert too"},
    {"its text without style rows, drawn", "latex-058", kSeamKeptCommandText, 1},
    {"its text without style rows, drawn", "latex-115", kSeamKeptCommandText, 1},
    {"its text without style rows, drawn", "latex-134", kSeamKeptCommandText, 1},
    {"its text without style rows, drawn", "latex-153", kSeamKeptCommandText, 1},
    {"its text without style rows, drawn", "latex-229", kSeamKeptCommandText, 1},
    {"its text without style rows, drawn", "latex-248", kSeamKeptCommandText, 1},
    {"its text without style rows, drawn", "latex-210",
     "as for every import, and its line of brackets and letters in the factory faces stands a pixel taller than in "
     "the engine's (its text under \\underset, at the size of the script, no longer sets the height)",
     1},
    {"its text without style rows, drawn", "latex-*", kSeamImportedStyleRows},
};

std::string SeamRead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The leaves of a MathML text in order, each as its element and text:
// what a reader sees, whatever the attributes and rows around them.
std::vector<std::string> SeamMathMLLeaves(const std::string& mathml) {
  static const std::set<std::string> kLeafElements = {"mi", "mn", "mo", "mtext", "ms"};
  std::vector<std::string> leaves;
  for (std::size_t at = mathml.find('<'); at != std::string::npos; at = mathml.find('<', at + 1)) {
    std::size_t name = at + 1;
    if (mathml.compare(name, 2, "m:") == 0) name += 2;
    const std::size_t nameEnd = mathml.find_first_of(" \t\r\n/>", name);
    const std::size_t tagEnd = mathml.find('>', at);
    if (nameEnd == std::string::npos || tagEnd == std::string::npos || mathml[tagEnd - 1] == '/') continue;
    const std::string element = mathml.substr(name, nameEnd - name);
    if (!kLeafElements.count(element)) continue;
    const std::size_t close = mathml.find('<', tagEnd);
    if (close == std::string::npos) break;
    leaves.push_back(element + ":" + mathml.substr(tagEnd + 1, close - tagEnd - 1));
  }
  return leaves;
}

// The points a size attribute's value makes inside an element drawn at
// `around` points: a percentage of it, an em of it, or a length.
double SeamSizeInPoints(const std::string& value, double around) {
  static const struct {
    const char* unit;
    double points;  // per unit
  } kLengths[] = {{"pt", 1.0}, {"mm", 72.0 / 25.4}, {"cm", 72.0 / 2.54}, {"in", 72.0}, {"px", 0.75}, {"pc", 12.0}};
  std::size_t end = 0;
  double amount = 0;
  try {
    amount = std::stod(value, &end);
  } catch (const std::exception&) {
    return around;
  }
  const std::string unit = value.substr(end);
  if (unit == "%") return amount / 100 * around;
  if (unit == "em") return amount * around;
  for (const auto& length : kLengths)
    if (unit == length.unit) return amount * length.points;
  return around;
}

// The leaves of a MathML text in order with the size each is drawn at, in
// points, as its own and its ancestors' "mathsize" attributes state it on a
// page of 12 points (a size left to the reader is the size around).
struct SeamSizedLeaf {
  std::string leaf;
  double points;
};
std::vector<SeamSizedLeaf> SeamMathMLSizedLeaves(const std::string& mathml) {
  constexpr double kSeamPagePoints = 12.0;
  static const std::set<std::string> kLeafElements = {"mi", "mn", "mo", "mtext", "ms"};
  std::vector<SeamSizedLeaf> leaves;
  std::vector<double> sizes = {kSeamPagePoints};
  for (std::size_t at = mathml.find('<'); at != std::string::npos; at = mathml.find('<', at + 1)) {
    const std::size_t tagEnd = mathml.find('>', at);
    if (tagEnd == std::string::npos) break;
    const std::string tag = mathml.substr(at + 1, tagEnd - at - 1);
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    if (tag[0] == '/') {
      if (sizes.size() > 1) sizes.pop_back();
      continue;
    }
    double size = sizes.back();
    if (const std::size_t attribute = tag.find(" mathsize=\""); attribute != std::string::npos) {
      const std::size_t value = attribute + 11;
      size = SeamSizeInPoints(tag.substr(value, tag.find('"', value) - value), size);
    }
    const bool empty = tag.back() == '/';
    std::string element = tag.substr(0, tag.find_first_of(" \t\r\n/"));
    if (element.rfind("m:", 0) == 0) element = element.substr(2);
    if (!empty && kLeafElements.count(element)) {
      const std::size_t close = mathml.find('<', tagEnd);
      if (close == std::string::npos) break;
      leaves.push_back({element + ":" + mathml.substr(tagEnd + 1, close - tagEnd - 1), size});
    }
    if (!empty) sizes.push_back(size);
  }
  return leaves;
}

std::string SeamMathMLOf(const std::string& qxf) {
  std::string mathml, comment, qxfAnnotation, texAnnotation;
  return ExportToMathML(qxf, mathml, st_export_param{}, comment, qxfAnnotation, texAnnotation) ? mathml : "";
}

// What two texts of one equation must share: the leaves of the MathML the
// conversion engine writes of it or, for an equation MathML has no form for,
// its content block as the editor writes it. Nothing when it is neither.
std::optional<std::vector<std::string>> SeamEquationLeaves(const std::string& qxf) {
  std::string mathml, comment, qxfAnnotation, texAnnotation;
  if (ExportToMathML(qxf, mathml, st_export_param{}, comment, qxfAnnotation, texAnnotation))
    return SeamMathMLLeaves(mathml);
  const std::size_t content = qxf.find("\\CONTENT");
  if (content == std::string::npos) return std::nullopt;
  return std::vector<std::string>{"content:" + qxf.substr(content)};
}

// The warning of a road whose target has no form for the equation: the
// original file fails alike.
constexpr char kSeamNoFormWarning[] = "the target has no form for the equation, as from the original file";

// A converted text without its comment lines (LaTeX's "%", which may carry
// the equation's own header) and its trailing blanks.
std::string SeamWithoutComments(const std::string& text) {
  std::istringstream in(text);
  std::string line, kept;
  while (std::getline(in, line))
    if (line.rfind("%", 0) != 0) kept += line + "\n";
  while (!kept.empty() && std::isspace(static_cast<unsigned char>(kept.back()))) kept.pop_back();
  return kept;
}

// The text without its style rows, in either keyword form; its version
// stays. Such a text takes the styles of the reader. (Its size rows stay: the
// compact form leaves them out only where they are the reader's own.)
std::string SeamWithoutStyleRows(const std::string& text) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find_first_of("\r\n", at);
    end = end == std::string::npos ? text.size() : text.find_first_not_of("\r\n", end);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    bool styleRow = false;
    for (const char* row : {"\\STYLE(", "\\st("}) styleRow = styleRow || line.rfind(row, 0) == 0;
    if (!styleRow) kept += line;
    at = end;
  }
  return kept;
}

struct SeamEquation {
  std::string name;
  fs::path file;
};

// How one road ended for one equation.
enum class SeamOutcome { kSame, kWarned, kKnownLoss, kLost };

class SeamTable : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (!fs::exists(kSeamQxconvert)) VORNE_SKIP_FOR_MISSING_TOOL("qxconvert is not built");
    work = home / "seams";
    fs::create_directories(work);
    // qxconvert reads the options of a configuration folder of its own: the
    // factory ones.
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    DocumentTest::TearDown();
  }

  int Qxconvert(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kSeamQxconvert);
    return vorne::test::RunTool(std::move(arguments), work / "qxconvert.log");
  }

  // The corpus of the examples.
  std::vector<SeamEquation> Examples() {
    std::vector<SeamEquation> corpus;
    for (const auto& entry : fs::directory_iterator(fs::path(VORNE_SOURCE_DIR) / "examples"))
      if (entry.path().extension() == ".qxf") corpus.push_back({entry.path().stem().string(), entry.path()});
    std::sort(corpus.begin(), corpus.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return corpus;
  }

  // The slice of the LaTeX suite, imported into QXF files by qxconvert.
  std::vector<SeamEquation> LatexSlice() {
    std::ifstream in(kSeamLatexSuite);
    const fs::path latex = work / "latex-in", qxf = work / "latex-qxf";
    fs::create_directories(latex);
    std::string line;
    int formula = 0;
    while (std::getline(in, line)) {
      const std::size_t tab = line.find('\t');
      if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
      if (formula++ % kSeamLatexSliceStep != 0) continue;
      char name[32];
      std::snprintf(name, sizeof name, "latex-%03d", formula);
      std::ofstream(latex / (std::string(name) + ".tex"), std::ios::binary) << line.substr(tab + 1);
    }
    Qxconvert({"--from", "latex", "--to", "qxf", latex.string(), qxf.string()});
    std::vector<SeamEquation> corpus;
    if (!fs::is_directory(qxf)) return corpus;
    for (const auto& entry : fs::directory_iterator(qxf))
      corpus.push_back({entry.path().stem().string(), entry.path()});
    std::sort(corpus.begin(), corpus.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return corpus;
  }

  void Record(const std::string& road, const std::string& equation, SeamOutcome outcome,
              const std::string& detail = {}) {
    Tally& tally = tallies[road];
    ++tally.walked;
    if (outcome == SeamOutcome::kSame) ++tally.same;
    if (outcome == SeamOutcome::kWarned) ++tally.warned;
    if (outcome == SeamOutcome::kKnownLoss) ++tally.known;
    if (outcome == SeamOutcome::kLost) {
      ADD_FAILURE() << road << ": " << equation << " comes back changed" << (detail.empty() ? "" : ": ") << detail;
    }
    if (outcome == SeamOutcome::kSame && IsKnownLoss(road, equation))
      std::printf("  %s: %s comes back the same: take it off the known losses\n", road.c_str(), equation.c_str());
  }

  // The known loss of the road for the equation, the first that names it;
  // null for none.
  const SeamKnownLoss* KnownLoss(const std::string& road, const std::string& equation) const {
    for (const SeamKnownLoss& loss : kSeamKnownLosses) {
      const std::string_view name = loss.equation;
      const bool named = name.ends_with('*') ? std::string_view(equation).starts_with(name.substr(0, name.size() - 1))
                                             : equation == name;
      if (road == loss.road && named) return &loss;
    }
    return nullptr;
  }
  bool IsKnownLoss(const std::string& road, const std::string& equation) const {
    return KnownLoss(road, equation) != nullptr;
  }

  // Compares what a road gave back with the equation it started from.
  void Compare(const std::string& road, const SeamEquation& equation, const std::optional<std::string>& qxf,
               const std::string& why = {}) {
    CompareLeaves(road, equation, qxf ? SeamEquationLeaves(*qxf) : std::nullopt, why);
  }

  void CompareLeaves(const std::string& road, const SeamEquation& equation,
                     const std::optional<std::vector<std::string>>& got, const std::string& why) {
    const std::vector<std::string>& want = sourceLeaves.at(equation.name);
    if (got && *got == want) return Record(road, equation.name, SeamOutcome::kSame);
    if (const auto warning = kSeamExpectedWarnings.find(road); warning != kSeamExpectedWarnings.end()) {
      warnings.insert(warning->first + ": " + warning->second);
      return Record(road, equation.name, SeamOutcome::kWarned);
    }
    if (IsKnownLoss(road, equation.name)) return Record(road, equation.name, SeamOutcome::kKnownLoss);
    if (want.front().rfind("content:", 0) == 0 && road.find("MathML") != std::string::npos) {
      warnings.insert(std::string(kSeamNoFormWarning) + ": MathML");
      return Record(road, equation.name, SeamOutcome::kWarned);
    }
    std::string detail = why;
    if (got) {
      std::size_t at = 0;
      while (at < got->size() && at < want.size() && (*got)[at] == want[at]) ++at;
      detail += " leaf " + std::to_string(at) + ": " + (at < want.size() ? want[at] : "(none)") + " became " +
                (at < got->size() ? (*got)[at] : "(none)");
    }
    Record(road, equation.name, SeamOutcome::kLost, detail);
  }

  // Compares the size a reader draws each leaf at, in what a road gave back
  // and in the source, as a part of the first leaf's size: for the roads
  // through the MathML reader, which takes the sizes from the markup, not
  // from the equation's own text. (A formula whose markup states no size of
  // its own is drawn at the size of the page it lands on: the whole formula
  // may come back larger or smaller, its parts in proportion.)
  void CompareSizes(const std::string& road, const SeamEquation& equation, const std::optional<std::string>& qxf) {
    const std::vector<SeamSizedLeaf>& want = sourceSizes.at(equation.name);
    if (want.empty()) {
      warnings.insert(std::string(kSeamNoFormWarning) + ": MathML");
      return Record(road, equation.name, SeamOutcome::kWarned);
    }
    std::string detail = "nothing read back";
    if (qxf) {
      const std::vector<SeamSizedLeaf> got = SeamMathMLSizedLeaves(SeamMathMLOf(*qxf));
      const auto same = [&](std::size_t at) {
        const double wanted = want[at].points / want[0].points, given = got[at].points / got[0].points;
        return got[at].leaf == want[at].leaf && std::abs(given - wanted) <= kSeamSizeTolerance * wanted;
      };
      std::size_t at = 0;
      while (at < got.size() && at < want.size() && same(at)) ++at;
      if (at == got.size() && at == want.size()) return Record(road, equation.name, SeamOutcome::kSame);
      const auto describe = [at](const std::vector<SeamSizedLeaf>& leaves) {
        return at < leaves.size() ? leaves[at].leaf + " at " + std::to_string(leaves[at].points) + " pt" : "(none)";
      };
      detail = "leaf " + std::to_string(at) + ": " + describe(want) + " became " + describe(got);
    }
    if (IsKnownLoss(road, equation.name)) return Record(road, equation.name, SeamOutcome::kKnownLoss);
    Record(road, equation.name, SeamOutcome::kLost, detail);
  }

  // The document opened from a file, its equation text; nothing when it does not open.
  std::optional<std::string> Reopened(const fs::path& file) {
    CEqDocument* opened = Open(file.string());
    std::optional<std::string> text;
    if (opened->Opened()) text = opened->EquationText();
    vorne::DisposeDocument(opened);
    return text;
  }

  // What a copy left on the clipboard, pasted over the whole equation of a
  // fresh document, as the document then holds it.
  std::optional<std::string> Pasted() {
    CEqDocument* target = Open((fs::path(VORNE_SOURCE_DIR) / "examples" / "01-linear.qxf").string());
    std::optional<std::string> text;
    if (target->Opened()) {
      target->Window()->Show();
      target->Window()->Select();
      target->Equation()->ESelect_All();
      if (target->Window()->ObeyCommand(vorne::kCmdPaste, nullptr)) text = target->EquationText();
    }
    vorne::DisposeDocument(target);
    return text;
  }

  // A picture another program drops as `flavor` on a window whose equation
  // is one empty slot, as the window then holds it.
  std::optional<std::string> Dropped(vorne::ScrapFlavorType flavor, const std::string& bytes) {
    const fs::path empty = work / "empty.qxf";
    if (!fs::exists(empty)) std::ofstream(empty, std::ios::binary) << kSeamEmptyEquation;
    CEqDocument* target = Open(empty.string());
    std::optional<std::string> text;
    if (target->Opened()) {
      target->Window()->Show();
      target->Window()->Select();
      const vorne::ui::FlavorBytes data(bytes.begin(), bytes.end());
      const vorne::ui::DropData drop(
          {flavor}, [data](vorne::ui::DragFlavor) { return std::optional(data); }, false);
      if (vorne::ui::DropOnto(*target->Window()->View(), drop, {})) text = target->EquationText();
    }
    vorne::DisposeDocument(target);
    return text;
  }

  // A document of the file, opened once for every road that only reads its
  // equation (saves and copies change neither the equation nor its
  // settings): each open makes a window and draws it.
  struct SourceDocument {
    struct Dispose {
      void operator()(CEqDocument* document) const { vorne::DisposeDocument(document); }
    };
    std::unique_ptr<CEqDocument, Dispose> document;
    bool Opened() const { return document->Opened(); }
  };
  SourceDocument OpenSource(const fs::path& file) {
    return {std::unique_ptr<CEqDocument, SourceDocument::Dispose>(Open(file.string()))};
  }

  // Runs `command` on the whole equation of the source document and pastes
  // what it copied.
  std::optional<std::string> CopiedAndPasted(const SourceDocument& source, vorne::ui::CommandT command) {
    if (!source.Opened()) return std::nullopt;
    CEqDocument* document = source.document.get();
    document->Window()->Show();
    document->Window()->Select();
    document->Equation()->ESelect_All();
    if (!document->Window()->ObeyCommand(command, nullptr)) return std::nullopt;
    return Pasted();
  }

  // Saves the equation of the source document as `kind` into `out`.
  bool SavedAs(const SourceDocument& source, doc::FourCharCode kind, const fs::path& out) {
    return source.Opened() && source.document->Plug_In_DoAESave(out.string(), kind, nullptr);
  }

  // A text without style rows draws as the same text with them: drawn as it
  // is (the same as the text with its own rows, where those are the factory
  // ones), and opened by the editor first, which writes the rows it took. So
  // does the compact text the data blocks of MathML and TeX carry, which
  // leaves out the rows a reader has of its own: an equation reopened from
  // compact data is drawn at the size it had.
  void CompareRendering(const SeamEquation& equation, const std::string& text, const std::string& compact) {
    const std::string stripped = SeamWithoutStyleRows(text);
    ASSERT_NE(stripped, text) << equation.name << ": the editor writes style rows";
    const fs::path file = work / (equation.name + "-without-style-rows.qxf");
    std::ofstream(file, std::ios::binary) << stripped;
    const std::optional<std::string> opened = Reopened(file);
    const fs::path compactFile = work / (equation.name + "-compact.qxf");
    std::ofstream(compactFile, std::ios::binary) << compact;
    const std::optional<std::string> compactOpened = Reopened(compactFile);
    const vorne::RenderedEquation full = vorne::RenderEquationText(text, vorne::kDefaultRenderRate);
    ASSERT_TRUE(full.image) << equation.name << ": " << full.error;
    const auto size = [](const vorne::RenderedEquation& drawn) {
      return drawn.image ? std::to_string(drawn.image->Width()) + "x" + std::to_string(drawn.image->Height()) + " px"
                         : drawn.error;
    };
    const vorne::RenderedEquation strippedDrawn = vorne::RenderEquationText(stripped, vorne::kDefaultRenderRate);
    // Each road, what it drew, and what it is compared with.
    const std::tuple<std::string, std::string, const vorne::RenderedEquation*> roads[] = {
        {"its text without style rows, drawn", stripped, &full},
        {"its text without style rows, opened and drawn", opened.value_or(""), &strippedDrawn},
        {"its compact text, drawn", compact, &full},
        {"its compact text, opened and drawn", compactOpened.value_or(""), &full},
    };
    for (const auto& [road, drawnText, compared] : roads) {
      const vorne::RenderedEquation bare = vorne::RenderEquationText(drawnText, vorne::kDefaultRenderRate);
      const vorne::RenderedEquation& before = *compared;
      if (size(bare) == size(before)) {
        Record(road, equation.name, SeamOutcome::kSame);
        continue;
      }
      // A known loss of these roads is one of width (and of the few pixels
      // of height it names): an equation drawn at another height came back
      // at another size.
      const SeamKnownLoss* known = KnownLoss(road, equation.name);
      const bool heightKept = known && bare.image && before.image &&
                              std::abs(bare.image->Height() - before.image->Height()) <= known->heightPixels;
      Record(road, equation.name, heightKept ? SeamOutcome::kKnownLoss : SeamOutcome::kLost,
             size(before) + " became " + size(bare));
    }
  }

  void WalkEditorRoads(const std::vector<SeamEquation>& corpus);
  void WalkQxconvertRoads(const std::vector<SeamEquation>& corpus);
  void Walk(const std::vector<SeamEquation>& corpus);
  void PrintTallies(const char* corpusName, std::size_t size) const;

  struct Tally {
    int walked = 0, same = 0, warned = 0, known = 0;
  };
  std::map<std::string, Tally> tallies;
  std::map<std::string, std::vector<std::string>> sourceLeaves;
  std::map<std::string, std::vector<SeamSizedLeaf>> sourceSizes;
  // Whether the MathML roads compare sizes: an equation imported from LaTeX
  // is in the conversion engine's style set, whose script sizes are not the
  // editor's, and its MathML leaves script sizes to the reader.
  bool compareSizes = true;
  // The expected warnings the roads ended in.
  std::set<std::string> warnings;
  picture::ScopedEditorPictureMaker pictures;
  fs::path work;
};

// The options each editor road runs with, from the factory ones.
struct SeamOptionSet {
  const char* name;
  bool ownText;      // Save and Copy
  bool carriedData;  // Copy As and Save As MathML and LaTeX
  std::function<void(CPref&)> set;
};

void SeamTable::WalkEditorRoads(const std::vector<SeamEquation>& corpus) {
  // Each option set walks the roads whose writing it changes: the keyword
  // form the equation's own text (Save, Copy), the compact data the texts
  // that carry it (Copy As, Save As MathML and LaTeX).
  const SeamOptionSet optionSets[] = {
      {"factory options", true, true, [](CPref&) {}},
      {"full keywords", true, false, [](CPref& o) { o.m_UseCompactQXF = 0; }},
      {"compact data", false, true, [](CPref& o) { o.m_MathMLIncludeCompactQXData = o.m_TeXIncludeCompactQXData = 1; }},
      // MathML read through its markup alone, sizes and all.
      {"MathML without data", false, true, [](CPref& o) { o.m_MathMLIncludeQXData = 0; }},
  };
  for (const SeamOptionSet& options : optionSets) {
    CPref::GetDefault().FactorySettings();
    options.set(CPref::GetDefault());
    const std::string with = std::string(" (") + options.name + ")";
    // The equation files alone in their folder: qxconvert converts it whole.
    const fs::path saved = work / (std::string("saved-") + options.name);
    const fs::path texts = work / (std::string("texts-") + options.name);
    fs::create_directories(saved);
    fs::create_directories(texts);
    for (const SeamEquation& equation : corpus) {
      SCOPED_TRACE(equation.name + with);
      // The saves go first: a copy leaves the whole equation selected.
      const SourceDocument source = OpenSource(equation.file);
      if (options.ownText) {
        const fs::path qxf = saved / (equation.name + ".qxf");
        Compare("Save" + with + ", opened", equation,
                SavedAs(source, doc::kKindQxf, qxf) ? Reopened(qxf) : std::nullopt);
      }
      if (options.carriedData) {
        const fs::path mathml = texts / (equation.name + ".mml"), latex = texts / (equation.name + ".tex");
        const std::optional<std::string> mathmlOpened =
            SavedAs(source, doc::kKindMathML, mathml) ? Reopened(mathml) : std::nullopt;
        Compare("Save As MathML" + with + ", opened", equation, mathmlOpened);
        if (compareSizes) CompareSizes("Save As MathML" + with + ", opened, sizes", equation, mathmlOpened);
        Compare("Save As LaTeX" + with + ", opened", equation,
                SavedAs(source, doc::kKindLatex, latex) ? Reopened(latex) : std::nullopt);
      }
      if (options.ownText) Compare("Copy" + with + ", pasted", equation, CopiedAndPasted(source, vorne::kCmdCopy));
      if (!options.carriedData) continue;
      // (A paste takes the size of the document it goes into: its sizes are not compared.)
      Compare("Copy As MathML" + with + ", pasted", equation, CopiedAndPasted(source, vorne::kCmdCopyAsMathML));
      Compare("Copy As LaTeX" + with + ", pasted", equation, CopiedAndPasted(source, vorne::kCmdCopyAsLaTeXInline));
    }
  }
  CPref::GetDefault().FactorySettings();
  // Every picture kind, saved with the factory options (an SVG's glyphs as
  // text in embedded fonts), opened again, read as a placed graphic and
  // dropped; the pictures stay for qxconvert to read back.
  for (const SeamPicture& picture : kSeamPictures)
    fs::create_directories(work / (std::string("pictures") + picture.extension));
  for (const SeamEquation& equation : corpus) {
    const SourceDocument source = OpenSource(equation.file);
    for (const SeamPicture& picture : kSeamPictures) {
      SCOPED_TRACE(equation.name + picture.extension);
      const std::string kind = vorne::FourCharCodeToText(picture.kind);
      const fs::path out = work / (std::string("pictures") + picture.extension) / (equation.name + picture.extension);
      const std::string road = std::string("Save As ") + (picture.kind == doc::kKindTiff ? "TIFF" : kind) + ", opened";
      const bool saved = SavedAs(source, picture.kind, out);
      Compare(road, equation, saved ? Reopened(out) : std::nullopt);
      if (picture.kind == doc::kKindTiff) continue;
      const std::string bytes = saved ? SeamRead(out) : std::string();
      Compare("Save As " + kind + ", read as a placed graphic", equation,
              saved ? files::ReadEquationFromGraphic(bytes).text : std::nullopt);
      if (picture.dropped != 0)
        Compare("Save As " + kind + ", dropped", equation, saved ? Dropped(picture.dropped, bytes) : std::nullopt);
    }
  }
}

void SeamTable::WalkQxconvertRoads(const std::vector<SeamEquation>& corpus) {
  const fs::path sources = work / "sources", saved = work / "saved-factory options";
  fs::create_directories(sources);
  for (const SeamEquation& equation : corpus)
    fs::copy_file(equation.file, sources / (equation.name + ".qxf"), fs::copy_options::overwrite_existing);
  for (const SeamTarget& target : kSeamTargets) {
    const std::string to = target.name;
    const fs::path reference = work / ("reference-" + to), given = work / ("given-" + to),
                   detected = work / ("detected-" + to);
    // QXF to QXF is a conversion of a file whose kind is detected only.
    const bool kindGiven = to != "qxf";
    const std::vector<std::string> from =
        kindGiven ? std::vector<std::string>{"--from", "qxf"} : std::vector<std::string>{};
    std::vector<std::string> arguments = from;
    arguments.insert(arguments.end(), {"--to", to, sources.string(), reference.string()});
    Qxconvert(arguments);
    if (kindGiven) Qxconvert({"--from", "qxf", "--to", to, saved.string(), given.string()});
    Qxconvert({"--to", to, saved.string(), detected.string()});
    int index = 0;
    for (const SeamEquation& equation : corpus) {
      const std::string file = equation.name + target.extension;
      // One file alone, the kind given and detected.
      std::vector<std::pair<std::string, fs::path>> outputs = {{"folder, kind detected", detected / file}};
      if (kindGiven) outputs.push_back({"folder, kind given", given / file});
      if (index++ % kSeamSingleFileStep == 0) {
        const fs::path single = work / ("single-" + to);
        fs::create_directories(single);
        const fs::path in = saved / (equation.name + ".qxf");
        Qxconvert({"--to", to, in.string(), (single / ("detected-" + file)).string()});
        outputs.push_back({"one file, kind detected", single / ("detected-" + file)});
        if (kindGiven) {
          Qxconvert({"--from", "qxf", "--to", to, in.string(), (single / ("given-" + file)).string()});
          outputs.push_back({"one file, kind given", single / ("given-" + file)});
        }
      }
      for (const auto& [how, output] : outputs) {
        const std::string road = "qxconvert --to " + to + ", " + how;
        if (!fs::exists(output)) {
          if (!fs::exists(reference / file)) {
            Record(road, equation.name, SeamOutcome::kWarned);
            warnings.insert(std::string(kSeamNoFormWarning) + ": " + to);
          } else {
            CompareLeaves(road, equation, std::nullopt, "no output: " + SeamRead(work / "qxconvert.log"));
          }
          continue;
        }
        if (target.mathml) {
          CompareLeaves(road, equation, SeamMathMLLeaves(SeamRead(output)), "");
        } else if (to == "qxf") {
          Compare(road, equation, SeamRead(output));
        } else {
          const bool same = SeamWithoutComments(SeamRead(output)) == SeamWithoutComments(SeamRead(reference / file));
          CompareLeaves(road, equation, same ? std::optional(sourceLeaves.at(equation.name)) : std::nullopt,
                        "differs from the text of the original file");
        }
      }
    }
  }
  // The pictures Save As wrote, read back with their kind detected.
  for (const SeamPicture& picture : kSeamPictures) {
    if (picture.kind == doc::kKindTiff) continue;
    const fs::path out = work / (std::string("read-back") + picture.extension);
    Qxconvert({"--to", "qxf", (work / (std::string("pictures") + picture.extension)).string(), out.string()});
    const std::string road = std::string("picture read back by qxconvert: ") + (picture.extension + 1);
    for (const SeamEquation& equation : corpus) {
      const fs::path qxf = out / (equation.name + ".qxf");
      Compare(road, equation, fs::exists(qxf) ? std::optional(SeamRead(qxf)) : std::nullopt, "no output");
    }
  }
}

void SeamTable::Walk(const std::vector<SeamEquation>& corpus) {
  for (const SeamEquation& equation : corpus) {
    CEqDocument* source = Open(equation.file.string());
    ASSERT_TRUE(source->Opened()) << equation.file;
    const std::string text = source->EquationText();
    gUseQXFannoCompact = 1;
    const std::string compact = source->EquationText();
    gUseQXFannoCompact = 0;
    vorne::DisposeDocument(source);
    std::optional<std::vector<std::string>> leaves = SeamEquationLeaves(text);
    ASSERT_TRUE(leaves && !leaves->empty()) << equation.name << ": no MathML to compare with";
    sourceLeaves[equation.name] = *leaves;
    sourceSizes[equation.name] = SeamMathMLSizedLeaves(SeamMathMLOf(text));
    CompareRendering(equation, text, compact);
  }
  WalkEditorRoads(corpus);
  WalkQxconvertRoads(corpus);
}

void SeamTable::PrintTallies(const char* corpusName, std::size_t size) const {
  std::printf(
      "%s: %zu equations; per road, how many came back the same, ended in an expected warning, are known "
      "losses, and were lost\n",
      corpusName, size);
  std::printf("  %5s %6s %5s %4s  %s\n", "same", "warned", "known", "lost", "road");
  Tally all;
  for (const auto& [road, tally] : tallies) {
    const int lost = tally.walked - tally.same - tally.warned - tally.known;
    std::printf("  %5d %6d %5d %4d  %s\n", tally.same, tally.warned, tally.known, lost, road.c_str());
    all.walked += tally.walked;
    all.same += tally.same;
    all.warned += tally.warned;
    all.known += tally.known;
  }
  std::printf("  %5d %6d %5d %4d  every road, %d walks\n", all.same, all.warned, all.known,
              all.walked - all.same - all.warned - all.known, all.walked);
  for (const std::string& warning : warnings) std::printf("  expected warning: %s\n", warning.c_str());
  for (const SeamKnownLoss& loss : kSeamKnownLosses) {
    const auto tally = tallies.find(loss.road);
    if (tally != tallies.end() && tally->second.known > 0)
      std::printf("  known loss: %s, %s: %s\n", loss.road, loss.equation, loss.reason);
  }
}

// Two suites, so that CTest runs the corpora side by side.
class SeamTableOfExamples : public SeamTable {};
class SeamTableOfTheLatexSuite : public SeamTable {};

// One LaTeX file looks the same whichever road opens it: the editor's File >
// Open and qxconvert both open an import in the style set the import wrote
// its sizes against, so the two draw it alike and write the same MathML of
// it, with no part at a size of its own.
class SeamTableOfImportRoads : public SeamTable {};

TEST_F(SeamTableOfImportRoads, ALatexFileOpensInTheEditorAsQxconvertConvertsIt) {
  // Templates (fractions, roots, scripts, limits, fences) carry the sizes
  // the import gave them; letters, digits and text do not.
  const std::string formulas[] = {
      R"(\frac{a}{b}+\sqrt{x^2})",
      R"(\sum_{i=1}^{n} i^2 \text{ if } n>0)",
      R"(\left( \int_0^1 f(x)\,dx \right))",
  };
  const auto drawnSize = [](const std::string& qxf) {
    const vorne::RenderedEquation drawn = vorne::RenderEquationText(qxf, vorne::kDefaultRenderRate);
    return drawn.image ? std::to_string(drawn.image->Width()) + "x" + std::to_string(drawn.image->Height()) + " px"
                       : drawn.error;
  };
  const auto mathml = [](const std::string& qxf) {
    std::string written, comment, qxfAnnotation, texAnnotation;
    return ExportToMathML(qxf, written, st_export_param{}, comment, qxfAnnotation, texAnnotation) ? written
                                                                                                  : "not written";
  };
  int index = 0;
  for (const std::string& latex : formulas) {
    SCOPED_TRACE(latex);
    const std::string name = "formula-" + std::to_string(++index);
    const fs::path tex = work / (name + ".tex"), converted = work / (name + ".qxf");
    std::ofstream(tex, std::ios::binary) << latex;
    ASSERT_EQ(Qxconvert({"--from", "latex", "--to", "qxf", tex.string(), converted.string()}), 0)
        << SeamRead(work / "qxconvert.log");
    const std::optional<std::string> opened = Reopened(tex);
    ASSERT_TRUE(opened);
    const std::string qxconvertText = SeamRead(converted);
    EXPECT_EQ(drawnSize(*opened), drawnSize(qxconvertText));
    const std::string editorMathML = mathml(*opened);
    EXPECT_EQ(editorMathML, mathml(qxconvertText));
    EXPECT_EQ(editorMathML.find("mathsize"), std::string::npos) << editorMathML;
  }
}

TEST_F(SeamTableOfExamples, EachComesBackFromEveryRoad) {
  const std::vector<SeamEquation> corpus = Examples();
  ASSERT_GE(corpus.size(), 20u);
  Walk(corpus);
  PrintTallies("examples", corpus.size());
}

TEST_F(SeamTableOfTheLatexSuite, ASliceComesBackFromEveryRoad) {
  if (!fs::exists(kSeamLatexSuite)) VORNE_SKIP_FOR_MISSING_TOOL("fixture not present: " << kSeamLatexSuite);
  const std::vector<SeamEquation> corpus = LatexSlice();
  compareSizes = false;
  ASSERT_GE(corpus.size(), 12u) << SeamRead(work / "qxconvert.log");
  Walk(corpus);
  PrintTallies("LaTeX suite slice", corpus.size());
}

}  // namespace
