// An equation opened only for a text export has the values its text carries
// settled as the layout settles them, and nothing measured or placed: the
// writer writes the same text of it as of the equation laid out in full.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/HString.h"
#include "model/CEqn.h"
#include "model/layout/WrittenValues.h"
#include "model/qxf/QxfEditorText.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "model/tests/QxfTestSupport.h"
#include "model/tests/TreeChecker.h"

namespace vorne::test {
namespace {

class WrittenValuesTest : public QxfTest {
 protected:
  // The text of one content with vector accents drawn as glyphs or not.
  static std::string EquationText(const std::string& body, bool glyphVectorAccents) {
    return "\\INFORMATION{\\VERSION(7,2,3)}\\SETTING{\\VECACC(" + std::string(glyphVectorAccents ? "1" : "0") +
           ")\\NOUCVAR(0)}\\CONTENT{" + body + "}";
  }

  static std::string Written(CEqn& eqn) {
    HString out;
    qxf::QxfWriter(eqn).eq_save_all(out);
    return Text(out);
  }

  // The content block of a written text, where the cases differ.
  static std::string ContentOf(const std::string& written) { return written.substr(written.find("\\CONTENT")); }

  // What the writer writes of the text read with neither layout nor settling.
  static std::string WrittenAsRead(const std::string& text) {
    CEqn eqn;
    qxf::QxfLoaded loaded = qxf::eq_load(eqn, text.c_str(), EQSIZE_FULL);
    eq_load_style_copy(eqn, loaded.staged);
    eqn.SetContent(loaded.root, 0);
    return Written(eqn);
  }
};

struct SettledCase {
  const char* name;
  const char* body;
  bool glyphVectorAccents;
};

// Each content has a value its text carries that the layout changes.
const SettledCase kSettledCases[] = {
    {"fence members take the fence's size", "\\B{\\T(0,0){\\B[,,1]{\\C(x)}\\V[,,2](3)\\V(4)}}", true},
    {"one-sided fence", "\\B{\\T(2,0){\\B[,,1]{\\C(x)}\\V(4)}}", true},
    {"divided fence", "\\B{\\T(5,0){\\B[,,2]{\\C(a)}\\B{\\C(b)}\\V(22)}}", true},
    {"root members take the root's size", "\\B{\\T(11,0){\\B[,,1]{\\C(x)}\\V(0)}}", true},
    {"root index at the script size", "\\B[,,1]{\\T(12,0){\\B{\\C(x)}\\B[,,0]{\\C(n)}\\V(0)}}", true},
    {"reversed root", "\\B{\\T(61,0){\\B[,,2]{\\C(x)}\\V(0)}}", true},
    {"angle division sign sized as the dividend", "\\B{\\T(60){\\B[,,2]{\\C(x)}\\V[,,1](56)}}", true},
    {"harpoon accents over characters", "\\B{\\A(2,28){\\C(v)}\\A(2,29){\\C(w)}}", false},
    {"harpoon accent of an accent template", "\\B{\\T(49){\\B{\\C(v)}\\A(2,28)}}", false},
    {"struck through a bold character", "\\B{\\A(4,0){\\C[,,,,,,,2](x)}\\A(4,17){\\A(4,18){\\C[,,,,,,,3](y)}}}", true},
    {"struck through a plain character", "\\B{\\A[,,,,,,,1](4,0){\\C(x)}}", true},
    {"fence delimiter at the view size", "\\B{\\T(0,0){\\B{\\C(x)}\\V[,,,,,,12](3)\\V[,,,,,,,3](4)}}", true},
    {"integral sign at the view size", "\\B{\\T(30,0){\\B{\\C(x)}\\V[,,,,,,12](1,1)}}", true},
    {"bracket shape at the view size", "\\B{\\T(3,0){\\B{\\C(x)}\\B{\\C(n)}\\V[,,,,,,12,2](15)}}", true},
    {"under shape at the view size", "\\B{\\T(45){\\B{\\C(x)}\\V[,,,,,,9,2](18)}}", true},
    {"over tilde at the view size", "\\B{\\T(46){\\B{\\C(x)}\\V[,,,,,,12](41)}}", true},
};

TEST_F(WrittenValuesTest, TheTextOfASettledEquationIsTheTextOfTheLaidOutOne) {
  for (const SettledCase& c : kSettledCases) {
    const std::string text = EquationText(c.body, c.glyphVectorAccents);
    std::unique_ptr<CEqn> full, forText;
    ASSERT_EQ(qxf::EditorOpenedEquation(text, full), "") << c.name;
    ASSERT_EQ(qxf::EditorOpenedEquation(text, forText, {}, qxf::OpenLayout::kTextExport), "") << c.name;
    EXPECT_FALSE(vorne::layout::WrittenValuesNeedMeasuring(forText->m_Root)) << c.name;
    const std::string laidOut = Written(*full);
    EXPECT_NE(ContentOf(WrittenAsRead(text)), ContentOf(laidOut)) << c.name << ": the layout changes nothing written";
    const std::string settled = Written(*forText);
    EXPECT_TRUE(settled == laidOut) << c.name << "\n" << ContentOf(settled) << "\n" << ContentOf(laidOut);
    // Nothing was laid out: the root was neither measured nor placed.
    EXPECT_EQ(forText->m_Root->m_Flags & EQF_CALCED, 0u) << c.name;
    EXPECT_NE(full->m_Root->m_Flags & EQF_CALCED, 0u) << c.name;
  }
}

// A value only the measuring settles (a frame shape's style, where a
// stretchy glyph's variant takes its place) has the equation laid out in full.
TEST_F(WrittenValuesTest, AWrittenValueOnlyMeasuringSettlesLaysTheEquationOut) {
  const struct {
    const char* name;
    const char* body;
    bool measured;
  } kCases[] = {
      {"frame shape as a fence", "\\B{\\T(1,0){\\B{\\C(x)}\\V(38,3)}}", true},
      {"frame shape as an integral sign", "\\B{\\T(30,0){\\B{\\C(x)}\\V(38,3)}}", true},
      {"frame shape as an under shape", "\\B{\\T(45){\\B{\\C(x)}\\V(38,3)}}", true},
      {"frame shape inside a phantom", "\\B{\\VP{\\T(2,0){\\B{\\C(x)}\\V(38,3)}}}", true},
      {"frame shape of a framed box", "\\B{\\T(57){\\B{\\C(x)}\\V(38,3)}}", false},
      {"frame shape as a fence rule", "\\B{\\T(5,0){\\B{\\C(a)}\\B{\\C(b)}\\V(38,3)}}", false},
      {"stretchy shapes", "\\B{\\T(0,0){\\B{\\C(x)}\\V(3)\\V(4)}\\T(30,0){\\B{\\C(x)}\\I(1,1)}}", false},
  };
  for (const auto& c : kCases) {
    const std::string text = EquationText(c.body, true);
    std::unique_ptr<CEqn> full, forText;
    ASSERT_EQ(qxf::EditorOpenedEquation(text, full), "") << c.name;
    ASSERT_EQ(qxf::EditorOpenedEquation(text, forText, {}, qxf::OpenLayout::kTextExport), "") << c.name;
    EXPECT_EQ(vorne::layout::WrittenValuesNeedMeasuring(forText->m_Root), c.measured) << c.name;
    EXPECT_EQ((forText->m_Root->m_Flags & EQF_CALCED) != 0, c.measured) << c.name;
    const std::string settled = Written(*forText), laidOut = Written(*full);
    EXPECT_TRUE(settled == laidOut) << c.name << "\n" << ContentOf(settled) << "\n" << ContentOf(laidOut);
  }
}

// The one walk that takes a tree as an equation's content for its text does
// what SetContent without layout and the check before it do apart: the same
// answer, the same nudged parts in the same order, every index in step.
TEST_F(WrittenValuesTest, TakingTheContentInOneWalkIsTakingItAndCheckingItApart) {
  const struct {
    const char* name;
    const char* body;
    std::size_t nudged;
  } kCases[] = {
      {"nudged run and fence", "\\B{\\C[3,-2](xy)\\T[1,1](0,0){\\B{\\C(y)}\\V(3)\\V(4)}}", 3},
      {"nudged accent", "\\B{\\A[2,1](2,28){\\C[0,4](v)}}", 2},
      {"frame shape inside a phantom", "\\B{\\VP{\\T(2,0){\\B{\\C[5,5](x)}\\V(38,3)}}}", 0},
      {"nothing nudged", "\\B{\\C(x)\\T(11,0){\\B{\\C(y)}\\V(0)}}", 0},
  };
  const auto nudgedKinds = [](const CEqn& eqn) {
    std::string kinds;
    for (const CEqNudgeNode* n = eqn.m_NudgeList.First(); n; n = eqn.m_NudgeList.Next(n))
      kinds += std::to_string(n->m_Eq->m_Type) + ":" + std::to_string(n->m_Eq->m_Code) + " ";
    return kinds;
  };
  for (const auto& c : kCases) {
    const std::string text = EquationText(c.body, true);
    CEqn apart(CEqn::ContentToFollow{}), together(CEqn::ContentToFollow{});
    qxf::QxfLoaded a = qxf::eq_load(apart, text.c_str(), EQSIZE_FULL);
    qxf::QxfLoaded b = qxf::eq_load(together, text.c_str(), EQSIZE_FULL);
    ASSERT_NE(a.root, nullptr) << c.name;
    ASSERT_NE(b.root, nullptr) << c.name;
    qxf::eq_load_style_copy(apart, a.staged);
    qxf::eq_load_style_copy(together, b.staged);
    const bool needs = vorne::layout::WrittenValuesNeedMeasuring(a.root);
    apart.SetContent(a.root, 0);
    EXPECT_EQ(vorne::layout::SetContentNeedsMeasuring(together, b.root), needs) << c.name;
    EXPECT_EQ(together.m_Root, b.root) << c.name;
    EXPECT_TRUE(TreeIsConsistent(together.m_Root)) << c.name;
    EXPECT_EQ(nudgedKinds(together), nudgedKinds(apart)) << c.name;
    std::size_t nudged = 0;
    for (const CEqNudgeNode* n = together.m_NudgeList.First(); n; n = together.m_NudgeList.Next(n)) ++nudged;
    EXPECT_EQ(nudged, c.nudged) << c.name;
    EXPECT_EQ(Written(together), Written(apart)) << c.name;
  }
}

}  // namespace
}  // namespace vorne::test
