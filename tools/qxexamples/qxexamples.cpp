// qxexamples OUTDIR: writes the example equations as QXF files. Each example
// is given as the content of an equation text; it is read, laid out and
// written back whole by the program's own reader and writer, so the files
// carry exactly what the editor itself would save.
#include "app/render/EquationRender.h"
#include "foundation/HString.h"
#include "model/CEqn.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"

#include <cstdio>
#include <fstream>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// One hand-written equation; main turns each entry into a pair of strings and handles it just like
// the generated ones.
struct Example {
  // Becomes the output file's name with .qxf added and also appears in error messages, so it must
  // be unique: a repeated name would overwrite the earlier file.
  const char* name;
  // Only the body that goes between the braces of \CONTENT; main adds the header and the closing
  // brace. Literal parentheses and commas inside \C are written with a backslash, as in n\(n+1\).
  const char* content;
};

// Symbol numbers used below: 379 plus-minus, 57 alpha, 81 beta, 376 pi, 450 sum,
// 227 infinity, 460 theta, 257 less-or-equal, 401 right arrow, 291 minus, 464 times.
// clang-format off
const Example kExamples[] = {
    {"01-linear", "\\M(1,2){\\B{\\C(y=mx+c)}}"},
    {"02-quadratic-formula",
     "\\M(1,2){\\B{\\C(x=)\\T(6,0){\\B{\\C(2a)}\\B{\\S(291)\\C(b)\\S(379)\\T(11,0){\\B{\\C(b)\\T(17,0){\\B{\\C(2)}}\\S(291)\\C(4ac)}\\V(0)}}"
     "\\V(23)}}}"},
    {"03-sum-with-limits",
     "\\M(1,2){\\B{\\T(37,0){\\B{\\C(k)\\T(17,0){\\B{\\C(2)}}}\\B{\\C(k=1)}\\B{\\C(n)}\\L(450,1)}\\C(=)\\T(6,0){\\B{\\C(6)}\\B{\\C(n\\(n+1\\)\\(2n+1\\))}"
     "\\V(23)}}}"},
    {"04-integral",
     "\\M(1,2){\\B{\\T(32,0){\\B{\\C(e)\\T(17,0){\\B{\\S(291)\\C(x)\\T(17,0){\\B{\\C(2)}}}}\\C(dx)}\\B{\\S(291)\\S(227)}\\B{\\S(227)}\\I(0,1)}"
     "\\C(=)\\T(11,0){\\B{\\S(376)}\\V(0)}}}"},
    {"05-matrix",
     "\\M(1,2){\\B{\\C(A=)\\T(0,0){\\B{\\T(47,2,2,1,2,2){\\R(1,2){\\B{\\C(a)}\\B{\\C(c)}}\\R(1,2){\\B{\\C(b)}\\B{\\C(d)}}}}\\V(3)\\V(4)}}}"},
    {"06-nested-fractions",
     "\\M(1,2){\\B{\\C(x=1+)\\T(6,0){\\B{\\C(1+)\\T(6,0){\\B{\\C(1+)\\T(6,0){\\B{\\C(x)}\\B{\\C(1)}\\V(23)}}\\B{\\C(1)}\\V(23)}}\\B{\\C(1)}\\V(23)}}}"},
    {"07-accents", "\\M(1,2){\\B{\\A(2,4){\\C(x)}\\C(+)\\A(2,3){\\C(v)}\\C(+)\\A(2,8){\\C(a)}\\C(=)\\A(2,2){\\C(y)}}}"},
    {"08-greek", "\\M(1,2){\\B{\\S(57)\\C(+)\\S(81)\\C(=)\\S(376)\\S(460)\\S(257)\\C(2)\\S(376)}}"},
    {"09-scripts",
     "\\M(1,2){\\B{\\C(x)\\T(15,0){\\B{\\C(i)}\\B{\\C(2)}}\\C(+)\\C(e)\\T(17,0){\\B{\\C(i)\\S(376)}}\\C(+)\\C(a)\\T(16,0){\\B{\\C(n)\\T(16,0){\\B{\\C(k)}}}}}}"},
    {"10-root-with-index", "\\M(1,2){\\B{\\T(12,0){\\B{\\C(x)\\T(17,0){\\B{\\C(3)}}\\C(+1)}\\B{\\C(3)}\\V(0)}\\C(=y)}}"},
    {"11-fences",
     "\\M(1,2){\\B{\\T(0,0){\\B{\\T(0,0){\\B{\\C(a+b)}\\V(5)\\V(6)}\\C(+)\\T(6,0){\\B{\\C(d)}\\B{\\C(c)}\\V(23)}}\\V(7)\\V(8)}\\C(\\,)"
     "\\T(0,0){\\B{\\C(x)}\\V(22)\\V(22)}\\C(\\,)\\T(0,0){\\B{\\C(u\\,v)}\\V(9)\\V(10)}}}"},
    {"12-limit-arrow",
     "\\M(1,2){\\B{\\T(22,0){\\B{\\C(lim)}\\B{\\C(x)\\S(401)\\C(0)}}\\T(6,0){\\B{\\C(x)}\\B{\\C(sin x)}\\V(23)}\\C(=1)}}"},
};
// clang-format on

// A tall content for the fences: a fraction over a fraction.
const char* const kTall = "\\T(6,0){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}";

// Wraps the tall fraction in a template of kind 0, with the left number in the first \V and the
// right in the second. Fence(3, 4) ends in }\V(3)\V(4)}, the same form that 05-matrix uses around
// its table.
std::string Fence(int left, int right) {
  return "\\T(0,0){\\B{" + std::string(kTall) + "}\\V(" + std::to_string(left) + ")\\V(" + std::to_string(right) + ")}";
}

// Builds a one-slot template: Over(46, 15, "abc") gives \T(46,0){\B{\C(abc)}\V(15)}. The content
// is pasted in as it is, so a caller must already have escaped parentheses and commas.
std::string Over(int templateKind, int shape, const char* content) {
  return "\\T(" + std::to_string(templateKind) + ",0){\\B{\\C(" + content + ")}\\V(" + std::to_string(shape) + ")}";
}

// The examples that show every stretchy kind and every frame style, made in code.
std::vector<std::pair<std::string, std::string>> StretchyExamples() {
  // Pairs of file name and content, in the order main writes them.
  std::vector<std::pair<std::string, std::string>> out;
  std::string fences;
  const int pairs[][2] = {{3, 4},   {5, 6},   {7, 8},   {9, 10},  {11, 12}, {13, 14},
                          {33, 34}, {39, 40}, {22, 22}, {24, 24}, {57, 57}};
  // The fences are joined without a separator, so all the pairs stand side by side in one
  // equation.
  for (const auto& p : pairs) fences += Fence(p[0], p[1]);
  out.push_back({"13-stretchy-fences", "\\M(1,2){\\B{" + fences + "}}"});
  std::string corners;
  const int cornerPairs[][2] = {{63, 64}, {65, 66}, {67, 68}, {26, 27}, {28, 28}, {83, 84}, {85, 86}, {87, 88}};
  for (const auto& p : cornerPairs) corners += Fence(p[0], p[1]);
  out.push_back({"14-stretchy-corners-and-vertical-arrows", "\\M(1,2){\\B{" + corners + "}}"});
  std::string over;
  // Each shape is followed by an escaped comma, the last one too, which keeps neighbours apart on
  // the line.
  for (int k : {15, 17, 19, 41, 42, 70, 72, 74, 76, 78, 90, 91, 92, 93, 94}) over += Over(46, k, "abc") + "\\C(\\,)";
  out.push_back({"15-stretchy-over", "\\M(1,2){\\B{" + over + "}}"});
  std::string under;
  // Same scheme as the loop above but with template kind 45; the order of this list is the order
  // in the equation.
  for (int k : {16, 18, 20, 69, 71, 73, 75, 77, 79, 80, 81, 82, 89, 25, 58}) under += Over(45, k, "abc") + "\\C(\\,)";
  out.push_back({"16-stretchy-under", "\\M(1,2){\\B{" + under + "}}"});
  std::string arrows;
  for (int k : {29, 30, 31, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54}) arrows += Over(46, k, "xyz") + "\\C(\\,)";
  out.push_back({"17-arrows-and-harpoons", "\\M(1,2){\\B{" + arrows + "}}"});
  out.push_back(
      {"18-radicals-and-divisions",
       "\\M(1,2){\\B{\\T(11,0){\\B{" + std::string(kTall) +
           "}\\V(0)}\\C(\\,)\\T(61,0){\\B{\\C(x+1)}\\V(62)}\\C(\\,)"
           "\\T(13,0){\\B{\\C(12)}\\V(32)}\\C(\\,)\\T(54,0){\\B{\\C(34)}\\V(35)}\\C(\\,)\\T(60,0){\\B{\\C(56)}\\V(55)}"
           "\\C(\\,)\\T(8,0){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}}}"});
  // Styles 0 to 36 are split into files of ten: three full rows, then a last one with the seven
  // styles 30 to 36.
  for (int row = 0; row < 4; ++row) {
    std::string frames;
    // The cap of 37 is exclusive and stops row 3 after style 36. Each frame holds x+style, so its
    // number can be read in the equation itself.
    for (int style = row * 10; style < std::min(row * 10 + 10, 37); ++style)
      frames += "\\T(57,0){\\B{\\C(x+" + std::to_string(style) + ")}\\V(38," + std::to_string(style) + ")}\\C(\\,)";
    // The name gives an inclusive range, hence 9 and 36 here against 10 and 37 in the loop. Row 3
    // gives min(39, 36), so the name ends in 30-36. Both limits must change together if styles are
    // added.
    out.push_back({"19-frame-styles-" + std::to_string(row * 10) + "-" + std::to_string(std::min(row * 10 + 9, 36)),
                   "\\M(1,2){\\B{" + frames + "}}"});
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 marks wrong usage, apart from 1 for examples that failed.
  if (argc != 2) {
    std::fprintf(stderr, "usage: qxexamples OUTDIR\n");
    return 2;
  }
  vorne::PrepareEquationTables();
  qxf::QxfEnvironment env;
  // A constant clock, so a time taken from it does not differ between runs.
  env.clock = [] { return qxf::QxfDateTime{2026, 12, 13, 9, 0, 0}; };
  // A named local, so it lives until main returns and spans the whole loop; being declared after
  // env, it is destroyed before it.
  qxf::ScopedEnvironment scoped(env);
  int failures = 0;
  std::vector<std::pair<std::string, std::string>> all;
  for (const Example& example : kExamples) all.push_back({example.name, example.content});
  for (auto& generated : StretchyExamples()) all.push_back(generated);
  // A failing example is reported and counted, and the loop goes on, so one run shows every
  // failure.
  for (const auto& [name, content] : all) {
    std::string text =
        std::string("\\INFORMATION{\\CREATOR(Vorne examples)\\VERSION(7,2,3)}\\CONTENT{") + content + "}";
    // A fresh equation for each example, so no content carries over from the one before.
    CEqn eqn;
    CEq* root = qxf::eq_load(eqn, text.c_str(), EQSIZE_FULL).root;
    if (!root) {
      std::fprintf(stderr, "qxexamples: %s does not read\n", name.c_str());
      ++failures;
      continue;
    }
    // The loaded tree has to be put into the equation before the save below, since the writer is
    // given eqn and not root.
    eqn.SetContent(root, 1);
    HString out;
    qxf::QxfWriter writer(eqn);
    // The text is looked at only after a successful save; a null text counts as a failure too, so
    // the write below never gets a null pointer.
    if (!writer.eq_save_all(out) || !out.text()) {
      std::fprintf(stderr, "qxexamples: %s does not write\n", name.c_str());
      ++failures;
      continue;
    }
    std::string path = std::string(argv[1]) + "/" + name + ".qxf";
    // Binary mode keeps line ends from being translated, and an existing file is replaced. The
    // stream does not create directories, so OUTDIR must already exist.
    std::ofstream file(path, std::ios::binary);
    file.write(out.text(), out.length());
    // If the file could not be opened, the stream is already in a failed state and the write does
    // nothing, so this test catches a missing directory as well.
    if (!file) {
      std::fprintf(stderr, "qxexamples: %s cannot be written\n", path.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
