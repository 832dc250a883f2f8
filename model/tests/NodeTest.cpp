// The node record, its neighbour queries and the list of nudged nodes.
#include "model/CEqNudgeList.h"
#include "model/EqBuild.h"
#include "model/tests/ModelTestSupport.h"

namespace vorne::test {
namespace {

TEST_F(ModelTest, NewNodeIsAddedAndUnlinked) {
  CEq* node = eq_create_node();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->m_Flags, EQF_ADDED | EQF_RECALC);
  EXPECT_EQ(node->m_Flags, 0x500u);
  EXPECT_EQ(node->m_Frame, HRect{});
  EXPECT_EQ(node->m_Parent, nullptr);
  EXPECT_EQ(node->m_Child, nullptr);
  EXPECT_EQ(node->m_Next, nullptr);
  EXPECT_EQ(node->m_Prev, nullptr);
  EXPECT_EQ(node->FindChildIndex(), nullptr);
  EXPECT_FALSE(node->HasMatrixInfo());
  EXPECT_EQ(node->GetPrevWithWidth(), nullptr);
  eq_dispose_all(node);
}

TEST_F(ModelTest, NeighbourQueriesSkipNodesWithoutWidth) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  CEq* first = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('a'));
  eq_set_leaf(box, first);
  CEq* previous = first;
  for (int32_t type : {EQ_MATHSTRUCT, EQ_ALIGN, EQ_VPHANTOM, EQ_MATHSTRUCT_ASCENT, EQ_MATHSTRUCT_DESCENT}) {
    CEq* node = eq_create_node();
    node->m_Type = type;
    eq_set_append(previous, node);
    previous = node;
  }
  CEq* space = eq_create_node(static_cast<char>(5), 0u);
  eq_set_append(previous, space);
  EXPECT_TRUE(TreeIsConsistent(box));
  EXPECT_EQ(first->GetNextWithWidth(), space);
  EXPECT_EQ(space->GetPrevWithWidth(), first);
  EXPECT_EQ(first->GetPrevWithWidth(), nullptr);
  EXPECT_EQ(space->GetNextWithWidth(), nullptr);
  eq_dispose_all(box);
}

TEST_F(ModelTest, CentreLineOfCharactersAndOtherNodes) {
  CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('x'));
  ch->m_CharInfo.m_CharCode = 'x';
  ch->m_CharInfo.m_Ascent = 30;
  ch->m_CharInfo.m_Descent = 9;
  ch->m_Baseline = 40;
  EXPECT_EQ(ch->eq_get_center(), 40 - 30 + 39 / 2);
  // Without a measured code the frame and bounds decide.
  ch->m_CharInfo.m_CharCode = 0;
  ch->m_Frame = HRect{0, 10, 5, 50};
  ch->m_Bounds = HRect{0, 33, 5, 2};
  EXPECT_EQ(ch->eq_get_center(), 10 + 31 / 2);
  eq_dispose_all(ch);
}

// A leaf, most of a tree, carries neither a matrix grid nor child indexes
// nor accent lists; the bound keeps a laid-out node small (it was 1,432 bytes
// with the grid and indexes inside). 280 bytes are one 288-byte block of the
// allocator (8 bytes of its own, 16-byte steps).
TEST_F(ModelTest, NodeCarriesOnlyWhatItsKindNeeds) {
  constexpr std::size_t kMostBytesPerNode = 280;
  EXPECT_LE(sizeof(CEq), kMostBytesPerNode);

  struct Case {
    const char* name;
    CEq* node;
    bool matrix;
  };
  const Case cases[] = {
      {"character", eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('a')), false},
      {"box", eq_create_node(EQBOX_NORMAL), false},
      {"fraction", eq_create_node(EQTEMP_vertical_fraction, false), false},
      {"matrix template", eq_create_node(EQTEMP_matrix, false), true},
      {"built matrix", eq_make_matrix(3, 2, EQALIGN_H{}, EQALIGN_V{}), true},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.node, nullptr) << c.name;
    EXPECT_EQ(c.node->HasMatrixInfo(), c.matrix) << c.name;
    EXPECT_EQ(c.node->FindChildIndex() != nullptr, c.node->m_Child != nullptr) << c.name;
    EXPECT_FALSE(c.node->HasAccentRecord()) << c.name;
    eq_dispose_all(c.node);
  }
}

TEST_F(ModelTest, ChildIndexListsChildrenTabsAndMarksAndGoesWithThem) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  CEq* kinds[] = {eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('a')), eq_create_node(), eq_create_node(),
                  eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('b'))};
  kinds[1]->m_Type = EQ_TAB;
  kinds[2]->m_Type = EQ_ALIGN;
  eq_set_leaf(box, kinds[0]);
  for (int i = 1; i < 4; ++i) eq_set_append(kinds[i - 1], kinds[i]);
  CEqn eqn;
  eqn.eq_reset_array(box);
  const CEqChildIndex* index = box->FindChildIndex();
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(box->GetIndexedChildCount(), 4u);
  for (long i = 0; i < 4; ++i) EXPECT_EQ(box->GetIndexedChild(i), kinds[i]) << i;
  EXPECT_EQ(box->GetIndexedChild(4), nullptr);
  EXPECT_EQ(box->GetIndexedChild(-1), nullptr);
  EXPECT_EQ(index->CountOfKind(EQ_TAB), 1u);
  EXPECT_EQ(index->CountOfKind(EQ_ALIGN), 1u);
  EXPECT_EQ(kinds[0]->FindChildIndex(), nullptr);  // the leaves were not given one

  CEq* children = box->m_Child;
  box->m_Child = nullptr;
  for (CEq* child = children; child; child = child->m_Next) child->m_Parent = nullptr;
  eqn.eq_reset_array(box);
  EXPECT_EQ(box->FindChildIndex(), nullptr);
  EXPECT_EQ(box->GetIndexedChild(0), nullptr);
  eq_dispose_all(box);
  eq_delete_list(children);
}

TEST_F(ModelTest, ChildIndexComparesFrameLeftOnly) {
  CEq* a = eq_create_node();
  CEq* b = eq_create_node();
  a->m_Frame = HRect{10, 0, 20, 5};
  b->m_Frame = HRect{10, 7, 90, 50};
  CEqArray index;
  EXPECT_EQ(index.Compare(&a, &b), 0);
  b->m_Frame.left = 11;
  EXPECT_EQ(index.Compare(&a, &b), -1);
  EXPECT_EQ(index.Compare(&b, &a), 1);
  EXPECT_EQ(index.Compare(nullptr, &a), 0);
  eq_dispose_all(a);
  eq_dispose_all(b);
}

TEST_F(ModelTest, NudgeListKeepsOneItemPerNodeInInsertionOrder) {
  CEq* nodes[3] = {eq_create_node(), eq_create_node(), eq_create_node()};
  CEqNudgeList list;
  EXPECT_EQ(list.Add(nullptr), 0);
  EXPECT_EQ(list.Add(nodes[2]), 1);
  EXPECT_EQ(list.Add(nodes[0]), 1);
  EXPECT_EQ(list.Add(nodes[2]), 0);
  EXPECT_EQ(list.Add(nodes[1]), 1);
  std::vector<CEq*> walked;
  for (CEqNudgeNode* item = list.First(); item; item = list.Next(item)) walked.push_back(item->m_Eq);
  EXPECT_EQ(walked, (std::vector<CEq*>{nodes[2], nodes[0], nodes[1]}));

  CEq* stranger = eq_create_node();
  EXPECT_EQ(list.Delete(stranger), 0);
  EXPECT_EQ(list.Delete(nullptr), 0);
  EXPECT_EQ(list.Delete(nodes[0]), 1);
  EXPECT_FALSE(list.Contains(nodes[0]));
  walked.clear();
  for (CEqNudgeNode* item = list.First(); item; item = list.Next(item)) walked.push_back(item->m_Eq);
  EXPECT_EQ(walked, (std::vector<CEq*>{nodes[2], nodes[1]}));

  EXPECT_EQ(list.Delete_All(), 1);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Add(nodes[0]), 1);
  for (CEq* node : nodes) eq_dispose_all(node);
  eq_dispose_all(stranger);
}

}  // namespace
}  // namespace vorne::test
