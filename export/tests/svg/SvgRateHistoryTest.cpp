// A layout is a function of the equation and the view rate alone. The export
// lays an equation out again at its own rate after the load's layout, and
// the editor lays it out once more at its own rate afterwards: both must give
// node for node what a first layout at that rate gives.
#include "MathMLConvert/Convert.h"
#include "app/document/EditorText.h"
#include "export/tests/svg/SvgTestSupport.h"

#include <string>
#include <vector>

namespace svg::test {
namespace {

// The export's own rate (32 internal units to the point).
constexpr short kExportRate = 3200;
// The rates an equation is first laid out at before it is exported: the
// editor's at 100 %, a new equation's own, and the export's (laid out again
// at the same rate).
constexpr short kLoadRates[] = {100, kNewEquationViewRate, kExportRate};

// A few suite formulas beside the examples: roots with an index over a low
// and a tall radicand (the index meets a hook sized by the template's
// height), and common constructs around them.
// clang-format off
const char* const kFormulas[] = {
    "$\\sqrt[3] x$",
    "$\\sqrt[n]{\\frac{a}{b}}$",
    "$x^{\\sqrt[k]{y_1}} + \\sqrt[m]{\\sqrt[n]{z}}$",
    "$\\left( \\frac{a}{b} \\right)^2 = \\sum_{i=1}^n x_i$",
    "$\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}$",
};
// clang-format on

struct NamedText {
  std::string name;
  std::string text;
};

// The examples and the formulas, as equation texts.
std::vector<NamedText> Equations() {
  std::vector<NamedText> all;
  for (const fs::path& file : ExampleFiles()) all.push_back({file.filename().string(), Slurp(file)});
  for (const char* latex : kFormulas) {
    st_import_param param;
    std::string qxf, handedBackText;
    bool handedBack = false;
    EXPECT_TRUE(ImportFromLatex(latex, qxf, param, handedBack, handedBackText)) << latex;
    EXPECT_TRUE(qxconvert::ImportedEditorText(qxf, param, latex, qxf)) << latex;
    all.push_back({latex, qxf});
  }
  return all;
}

// The equation loaded and laid out for the first time at the rate.
std::unique_ptr<CEqn> LoadAtRate(const std::string& text, short rate) {
  vorne::PrepareEquationTables();
  auto eqn = std::make_unique<CEqn>();
  eqn->m_ViewRate = rate;
  eqn->m_CalcViewRate = rate;
  const qxf::QxfLoaded loaded = qxf::eq_load(*eqn, text.c_str(), EQSIZE_FULL);
  if (!loaded.root) return nullptr;
  qxf::eq_load_style_copy(*eqn, loaded.staged);
  eqn->SetContent(loaded.root, 1);
  return eqn;
}

std::string Placement(const CEq* n) {
  const auto rect = [](const HRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  };
  return "frame " + rect(n->m_Frame) + " bounds " + rect(n->m_Bounds) + " baseline " + std::to_string(n->m_Baseline);
}

// Walks both trees together; the first node whose frame, ink bounds or
// baseline differ fails, named by its path of child indices.
::testing::AssertionResult SamePlacement(const CEq* a, const CEq* b, const std::string& path = "root") {
  for (int i = 0; a != nullptr || b != nullptr; ++i, a = a->m_Next, b = b->m_Next) {
    const std::string here = path + "/" + std::to_string(i);
    if (a == nullptr || b == nullptr) return ::testing::AssertionFailure() << here << ": the trees differ in shape";
    if (Placement(a) != Placement(b))
      return ::testing::AssertionFailure() << here << ": " << Placement(a) << " instead of " << Placement(b);
    if (::testing::AssertionResult children = SamePlacement(a->m_Child, b->m_Child, here); !children) return children;
  }
  return ::testing::AssertionSuccess();
}

TEST(SvgRateHistory, ExportLayoutIsAFreshLayoutAtTheExportRate) {
  for (const NamedText& equation : Equations()) {
    const std::unique_ptr<CEqn> fresh = LoadAtRate(equation.text, kExportRate);
    ASSERT_TRUE(fresh) << equation.name;
    for (const short loadRate : kLoadRates) {
      const std::unique_ptr<CEqn> exported = LoadAtRate(equation.text, loadRate);
      ASSERT_TRUE(exported) << equation.name;
      ASSERT_TRUE(epsf_save_svg(exported.get(), {}, AfterSvg::kLeaveAtExportRate)) << equation.name;
      EXPECT_TRUE(SamePlacement(exported->m_Root, fresh->m_Root)) << equation.name << " first laid out at " << loadRate;
    }
  }
}

TEST(SvgRateHistory, LayoutAfterAnExportIsAFreshLayoutAtTheOwnRate) {
  for (const NamedText& equation : Equations()) {
    for (const short loadRate : kLoadRates) {
      const std::unique_ptr<CEqn> fresh = LoadAtRate(equation.text, loadRate);
      const std::unique_ptr<CEqn> exported = LoadAtRate(equation.text, loadRate);
      ASSERT_TRUE(fresh && exported) << equation.name;
      ASSERT_TRUE(epsf_save_svg(exported.get(), {}, AfterSvg::kRestoreRate)) << equation.name;
      EXPECT_TRUE(SamePlacement(exported->m_Root, fresh->m_Root)) << equation.name << " at " << loadRate;
    }
  }
}

}  // namespace
}  // namespace svg::test
