// The walks over a whole tree that are done in one where they were done one
// after the other leave the tree as the walks apart leave it.
#include <gtest/gtest.h>

#include <string>

#include "model/CEqn.h"
#include "model/EqTree.h"
#include "model/qxf/QxfReader.h"
#include "model/tests/QxfTestSupport.h"
#include "model/tests/TreeChecker.h"

namespace vorne::test {
namespace {

class WholeTreeWalksTest : public QxfTest {
 protected:
  static std::string EquationText(const std::string& body) {
    return "\\INFORMATION{\\VERSION(7,2,3)}\\SETTING{\\VECACC(1)\\NOUCVAR(0)}\\CONTENT{" + body + "}";
  }

  static CEq* Loaded(CEqn& eqn, const std::string& body) {
    qxf::QxfLoaded loaded = qxf::eq_load(eqn, EquationText(body).c_str(), EQSIZE_FULL);
    if (loaded.root != nullptr) qxf::eq_load_style_copy(eqn, loaded.staged);
    return loaded.root;
  }

  static std::string NudgedKinds(const CEqn& eqn) {
    std::string kinds;
    for (const CEqNudgeNode* n = eqn.m_NudgeList.First(); n; n = eqn.m_NudgeList.Next(n))
      kinds += std::to_string(n->m_Eq->m_Type) + ":" + std::to_string(n->m_Eq->m_Code) + " ";
    return kinds;
  }

  // The flags of every node the flag walks reach, in one order.
  static void Flags(const CEq* node, std::string& out) {
    if (node == nullptr) return;
    out += std::to_string(node->m_Flags) + (node->m_Type == EQ_CHAR ? "c" : "n");
    if (node->m_Type == EQ_CHAR && node->HasAccentRecord())
      for (const CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent)
        out += "a" + std::to_string(a->m_Flags);
    Flags(node->m_Content, out);
    for (const CEq* c = node->m_Child; c; c = c->m_Next) Flags(c, out);
    out += ";";
  }
};

const char* const kBodies[] = {
    "\\B{\\C[3,-2](xy)\\T[1,1](0,0){\\B{\\C(y)}\\V(3)\\V(4)}}",
    "\\B{\\A[2,1](2,28){\\C[0,4](v)}}",
    "\\B{\\VP{\\T(2,0){\\B{\\C[5,5](x)}\\V(38,3)}}}",
    "\\B{\\C(x)\\T(11,0){\\B{\\C(y)}\\V(0)}}",
};

// SetContent indexes every box and registers every nudged part in one walk:
// the same list in the same order, and every index in step, as the index
// walk and then the nudge walk.
TEST_F(WholeTreeWalksTest, TakingContentIndexesAndRegistersAsTheWalksApart) {
  for (const char* body : kBodies) {
    CEqn apart(CEqn::ContentToFollow{}), together(CEqn::ContentToFollow{});
    CEq* a = Loaded(apart, body);
    CEq* b = Loaded(together, body);
    ASSERT_NE(a, nullptr) << body;
    ASSERT_NE(b, nullptr) << body;
    apart.m_Root = a;
    apart.eq_initial_array(a);
    apart.eq_register_all_nudge(a);
    together.SetContent(b, 0);
    EXPECT_TRUE(TreeChecker({true}).Check(together.m_Root)) << body;
    EXPECT_EQ(NudgedKinds(together), NudgedKinds(apart)) << body;
  }
}

// A root without children keeps its own nudge registered.
TEST_F(WholeTreeWalksTest, ChildlessRootKeepsItsNudge) {
  CEqn eqn(CEqn::ContentToFollow{});
  CEq* leaf = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('y'));
  leaf->m_Nudge = HPoint{4, 0};
  eqn.SetContent(leaf, 0);
  EXPECT_TRUE(eqn.m_NudgeList.Contains(leaf));
}

// Setting some flags and clearing others over a laid-out tree in one walk
// leaves every node, accent and phantom content as the two walks apart.
TEST_F(WholeTreeWalksTest, SettingAndClearingFlagsInOneWalkIsTheTwoWalks) {
  const struct {
    std::uint32_t set, clear;
  } kChanges[] = {
      {EQF_ADDED | EQF_RECALC, EQF_CALCED | EQF_DRAWN},
      {EQF_NEW, EQF_CALCED | EQF_DRAWN},
      {EQF_DRAWN, EQF_NEW},
  };
  for (const char* body : kBodies) {
    for (const auto& change : kChanges) {
      CEqn apart(CEqn::ContentToFollow{}), together(CEqn::ContentToFollow{});
      apart.SetContent(Loaded(apart, body), 1);
      together.SetContent(Loaded(together, body), 1);
      CEqn::eq_set_all_flag(apart.m_Root, change.set, 1);
      CEqn::eq_set_all_flag(apart.m_Root, change.clear, 0);
      CEqn::eq_change_all_flags(together.m_Root, change.set, change.clear);
      std::string expected, got;
      Flags(apart.m_Root, expected);
      Flags(together.m_Root, got);
      EXPECT_EQ(got, expected) << body << " " << change.set << "/" << change.clear;
    }
  }
}

}  // namespace
}  // namespace vorne::test
