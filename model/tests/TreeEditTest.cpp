// Linking, unlinking, wrapping and freeing nodes, and accents.
#include "model/EqBuild.h"
#include "model/tests/ModelTestSupport.h"

namespace vorne::test {
namespace {

// A parentless list of n plain nodes.
std::vector<CEq*> MakeList(int n) {
  std::vector<CEq*> nodes;
  for (int i = 0; i < n; ++i) {
    // Codes count up from 'a', so three nodes read "abc". Tests that need other letters overwrite
    // m_Code.
    nodes.push_back(eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('a' + i)));
    if (i > 0) eq_set_append(nodes[i - 1], nodes[i]);
  }
  return nodes;
}

std::string Letters(CEq* parent) {
  std::string text;
  // Follows only m_Next, so a matching string proves the forward order. The back and parent links
  // are left to TreeIsConsistent.
  for (CEq* child = parent->m_Child; child; child = child->m_Next) text += static_cast<char>(child->m_Code);
  return text;
}

TEST_F(ModelTest, LinkingKeepsTheTreeConsistent) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  std::vector<CEq*> abc = MakeList(3);
  // Without a parent nothing is linked, and the list stays usable for the next call.
  EXPECT_EQ(eq_set_leaf(nullptr, abc[0]), nullptr);
  EXPECT_EQ(eq_set_leaf(box, abc[1]), box);  // passed by a middle member
  EXPECT_EQ(Letters(box), "abc");
  EXPECT_TRUE(TreeIsConsistent(box));

  // Appending nothing still walks from the given member to the end of its row and returns that
  // end.
  EXPECT_EQ(eq_set_append(abc[0], nullptr), abc[2]);
  EXPECT_EQ(eq_set_append(nullptr, abc[0]), nullptr);
  std::vector<CEq*> de = MakeList(2);
  de[0]->m_Code = 'd';
  de[1]->m_Code = 'e';
  // Neither argument is an end that could be joined directly: the row is given by its middle and
  // the new list by its last member. The result is the old end of the row, not the new one.
  EXPECT_EQ(eq_set_append(abc[1], de[1]), abc[2]);
  EXPECT_EQ(Letters(box), "abcde");
  EXPECT_TRUE(TreeIsConsistent(box));

  std::vector<CEq*> xy = MakeList(2);
  xy[0]->m_Code = 'x';
  xy[1]->m_Code = 'y';
  // The whole two-node list goes in between b and c, not just the node passed.
  eq_set_insert_next(abc[1], xy[0]);
  EXPECT_EQ(Letters(box), "abxycde");
  EXPECT_TRUE(TreeIsConsistent(box));

  CEq* z = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('z'));
  // Inserting before the first child must also move the parent's m_Child to the new node.
  eq_set_insert_prev(abc[0], z);
  EXPECT_EQ(box->m_Child, z);
  EXPECT_EQ(Letters(box), "zabxycde");
  EXPECT_TRUE(TreeIsConsistent(box));

  CEq* w = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('w'));
  eq_set_insert_next(de[1], w);
  EXPECT_EQ(Letters(box), "zabxycdew");
  EXPECT_TRUE(TreeIsConsistent(box));
  // With a null argument both insert functions hand back their first argument and change nothing.
  EXPECT_EQ(eq_set_insert_next(nullptr, w), nullptr);
  EXPECT_EQ(eq_set_insert_prev(w, nullptr), w);

  // Unlink and relink a middle node and a first node.
  eq_delete(xy[0]);
  // Only x is gone. Its neighbour y, which came in with the same list, stays linked.
  EXPECT_EQ(Letters(box), "zabycdew");
  EXPECT_TRUE(TreeIsConsistent(box));
  CEq* first = box->m_Child;
  eq_delete_all(first);
  EXPECT_EQ(Letters(box), "abycdew");
  EXPECT_TRUE(TreeIsConsistent(box));
  // Removes the given node and everything after it, here c, d, e and w, while the siblings before
  // it stay.
  eq_delete_list(abc[2]);
  EXPECT_EQ(Letters(box), "aby");
  EXPECT_TRUE(TreeIsConsistent(box));
  eq_dispose_all(box);
}

TEST_F(ModelTest, LinkAfterGivesTheNewEndOfTheRow) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  std::vector<CEq*> ab = MakeList(2);
  // Under the parent when nothing is linked yet, passed by a middle member.
  EXPECT_EQ(eq_link_after(box, nullptr, ab[1]), ab[1]);
  EXPECT_EQ(Letters(box), "ab");
  std::vector<CEq*> cd = MakeList(2);
  cd[0]->m_Code = 'c';
  // The result is the new end of the row, unlike that of eq_set_append, so it can serve as the
  // starting point of the next link.
  cd[1]->m_Code = 'd';
  // After a row member that is not its end: the row's end is found.
  EXPECT_EQ(eq_link_after(box, ab[0], cd[0]), cd[1]);
  EXPECT_EQ(Letters(box), "abcd");
  EXPECT_TRUE(TreeIsConsistent(box));
  // Nothing to link leaves the end where it was.
  EXPECT_EQ(eq_link_after(box, cd[1], nullptr), cd[1]);
  // With neither parent nor row, a list stands alone and gives its end.
  std::vector<CEq*> xy = MakeList(2);
  EXPECT_EQ(eq_link_after(nullptr, nullptr, xy[0]), xy[1]);
  EXPECT_EQ(xy[0]->m_Parent, nullptr);
  // The box never took this list, so it has to be freed separately.
  eq_delete_list(xy[0]);
  eq_dispose_all(box);
}

TEST_F(ModelTest, InsertBeforeAParentlessFirstNodeOnlyLinks) {
  std::vector<CEq*> ab = MakeList(2);
  CEq* z = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('z'));
  // There is no parent whose m_Child would need moving, so only the sibling links change.
  eq_set_insert_prev(ab[0], z);
  EXPECT_EQ(z->m_Next, ab[0]);
  EXPECT_EQ(ab[0]->m_Prev, z);
  EXPECT_EQ(z->m_Parent, nullptr);
  // z is now the head, so deleting from it takes a and b along.
  eq_delete_list(z);
}

TEST_F(ModelTest, SetBoxDissolvesAnExtraBoxLevel) {
  CEq* slot = eq_create_node(EQBOX_NORMAL);
  CEq* group = eq_create_node(static_cast<EQALIGN_H>(0), static_cast<EQALIGN_V>(0));
  eq_set_leaf(group, MakeList(3)[0]);
  EXPECT_EQ(eq_set_box(slot, group), slot);  // group is freed here
  // The three letters now hang directly under slot, with their parent links moved from group to
  // slot.
  EXPECT_EQ(Letters(slot), "abc");
  EXPECT_TRUE(TreeIsConsistent(slot));

  CEq* other = eq_create_node(EQBOX_NORMAL);
  // Dissolving an empty box brings in no children, so the slot stays empty instead of holding a
  // nested box.
  eq_set_box(other, eq_create_node(EQBOX_NORMAL));
  EXPECT_EQ(other->m_Child, nullptr);

  std::vector<CEq*> de = MakeList(2);
  // The list is passed by its last member, yet the slot must start at the first.
  eq_set_box(other, de[1]);
  EXPECT_EQ(other->m_Child, de[0]);
  EXPECT_TRUE(TreeIsConsistent(other));

  CEq* fraction = eq_make_diagonal_fraction();
  CEq* loose = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('q'));
  // The fraction is returned unchanged and does not take the node, so loose still belongs to the
  // test and is disposed of on its own.
  EXPECT_EQ(eq_set_box(fraction, loose), fraction);
  EXPECT_EQ(loose->m_Parent, nullptr);
  eq_dispose_all(loose);
  eq_dispose_all(fraction);
  eq_dispose_all(slot);
  eq_dispose_all(other);
}

TEST_F(ModelTest, MultiboxTakesTheWrappedNodesPlace) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  std::vector<CEq*> abc = MakeList(3);
  eq_set_leaf(box, abc[0]);
  // A size set on the wrapped node shows below that the multibox copies it.
  abc[1]->m_Size = EQSIZE_SUB;
  CEq* multibox = eq_make_multibox(abc[1]);
  ASSERT_NE(multibox, nullptr);
  // The multibox sits at position 1, between a and c, and b has moved down to be its child.
  EXPECT_EQ(ChildAt(box, 1), multibox);
  EXPECT_EQ(multibox->m_Child, abc[1]);
  EXPECT_EQ(multibox->m_Size, EQSIZE_SUB);
  EXPECT_EQ(multibox->GetMultiboxInfo()->m_AlignH, 0);
  EXPECT_TRUE(TreeIsConsistent(box));

  // Wrapping the first child has to redirect the parent's m_Child as well.
  CEq* first = eq_make_multibox(abc[0]);
  EXPECT_EQ(box->m_Child, first);
  EXPECT_TRUE(TreeIsConsistent(box));

  CEq* integral = eq_create_node(EQINTEGRAL_INT, 1);
  // Symbol sizes are not copied as they are: EQSIZE_SUBSYMBOL becomes EQSIZE_SUBINTEGRAL on the
  // multibox, and EQSIZE_SYMBOL becomes EQSIZE_INTEGRAL.
  integral->m_Size = EQSIZE_SUBSYMBOL;
  CEq* wrapped = eq_make_multibox(integral);
  EXPECT_EQ(wrapped->m_Size, EQSIZE_SUBINTEGRAL);
  integral->m_Size = EQSIZE_SYMBOL;
  // The integral already sits in wrapped, so the second multibox goes in between them. Disposing
  // of wrapped at the end covers all three.
  CEq* twice = eq_make_multibox(integral);
  EXPECT_EQ(twice->m_Size, EQSIZE_INTEGRAL);
  EXPECT_EQ(eq_make_multibox(nullptr), nullptr);
  eq_dispose_all(wrapped);
  eq_dispose_all(box);
}

TEST_F(ModelTest, DeleteReturnsTheDetachedChildren) {
  CEq* root = eq_create_node(EQBOX_NORMAL);
  CEq* slot = eq_create_node(EQBOX_NORMAL);
  CEq* after = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('z'));
  eq_set_leaf(root, slot);
  eq_set_append(slot, after);
  eq_set_leaf(slot, MakeList(3)[0]);
  // Only the slot itself is deleted. Its children come back as a parentless list that the caller
  // must relink or free.
  CEq* children = eq_delete(slot);
  ASSERT_NE(children, nullptr);
  for (CEq* child = children; child; child = child->m_Next)
    EXPECT_EQ(child->m_Parent, nullptr);  // not only the first: the box is gone
  EXPECT_EQ(children->m_Code, 'a');
  // The slot was the first child, so root must now start at the node that followed it.
  EXPECT_EQ(root->m_Child, after);
  EXPECT_TRUE(TreeIsConsistent(root));
  // Passing the head of the list relinks all three letters, and their parent links are set again.
  eq_set_insert_prev(after, children);  // relink them where the slot was
  EXPECT_EQ(Letters(root), "abcz");
  EXPECT_TRUE(TreeIsConsistent(root));
  EXPECT_EQ(eq_delete(nullptr), nullptr);
  eq_dispose_all(root);
}

TEST_F(ModelTest, AccentsComeOffInReverseOrderOfAttachment) {
  CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('a'));
  CEq* left1 = eq_create_node(EQACCENT_LEFT, 2);
  CEq* upper = eq_create_node(EQACCENT_UPPER, 3);
  CEq* left2 = eq_create_node(EQACCENT_LEFT, 4);
  // A character carries its accent lists only while it has accents.
  EXPECT_FALSE(ch->HasAccentRecord());
  // Attachment order is left1, upper, left2. The two left accents share one position list, while
  // the chain of all accents keeps the order across lists.
  eq_set_left_accent(ch, left1);
  EXPECT_TRUE(ch->HasAccentRecord());
  eq_set_upper_accent(ch, upper);
  eq_set_left_accent(ch, left2);
  EXPECT_EQ(ch->GetAccentInfo()->m_LeftAccent, left1);
  EXPECT_EQ(left1->m_Next, left2);
  EXPECT_EQ(ch->GetAccentInfo()->m_AllAccents, left1);
  EXPECT_TRUE(TreeIsConsistent(ch));

  // The most recent accent comes off first, whichever list it is in: left2, then upper, then
  // left1.
  EXPECT_EQ(eq_remove_accent(ch), left2);
  EXPECT_TRUE(TreeIsConsistent(ch));
  EXPECT_EQ(eq_remove_accent(ch), upper);
  EXPECT_TRUE(TreeIsConsistent(ch));
  EXPECT_TRUE(ch->HasAccentRecord());
  EXPECT_EQ(eq_remove_accent(ch), left1);
  // Removing the last accent also drops the record, and a further removal gives null.
  EXPECT_FALSE(ch->HasAccentRecord());
  EXPECT_EQ(eq_remove_accent(ch), nullptr);
  // GetAccentInfo must still give readable, empty lists without a record. TreeChecker depends on
  // this, since it reads them for characters that have no accents.
  const EQ_ACCENT_INFO* info = ch->GetAccentInfo();
  EXPECT_EQ(info->m_LeftAccent, nullptr);
  EXPECT_EQ(info->m_RightAccent, nullptr);
  EXPECT_EQ(info->m_UpperAccent, nullptr);
  EXPECT_EQ(info->m_LowerAccent, nullptr);
  EXPECT_EQ(info->m_ThroughAccent, nullptr);
  EXPECT_EQ(info->m_AllAccents, nullptr);

  // A detached accent attaches again, to a new record.
  eq_set_lower_accent(ch, upper);
  EXPECT_TRUE(ch->HasAccentRecord());
  EXPECT_EQ(ch->GetAccentInfo()->m_LowerAccent, upper);
  EXPECT_EQ(ch->GetAccentInfo()->m_LeftAccent, nullptr);
  EXPECT_TRUE(TreeIsConsistent(ch));
  // Removed accents belong to the caller. upper is not deleted here because it is attached again
  // and goes with ch.
  delete left1;
  delete left2;

  // Accents only go on characters.
  CEq* box = eq_create_node(EQBOX_NORMAL);
  CEq* stray = eq_create_node(EQACCENT_LEFT, 2);
  // The box refuses the accent and gets no record, so the test keeps stray and deletes it.
  eq_set_left_accent(box, stray);
  EXPECT_EQ(stray->m_Parent, nullptr);
  EXPECT_FALSE(box->HasAccentRecord());
  EXPECT_EQ(eq_remove_accent(box), nullptr);
  delete stray;
  eq_dispose_all(box);
  eq_dispose_all(ch);
}

TEST_F(ModelTest, DisposeFreesMatrixRulesPhantomContentAndAccents) {
  CEq* matrix = eq_make_matrix(2, 2, EQALIGN_H{}, EQALIGN_V{});
  EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  // Rules hang in the matrix info rather than in the child list, so freeing children alone would
  // miss them.
  info->m_HLines[0].m_Line = eq_create_node(EQVAR_hline, static_cast<short>(0));
  info->m_VLines[1].m_Line = eq_create_node(EQVAR_vline, static_cast<short>(0));
  // Index 31 lies far beyond what two columns use, so disposal has to look past the matrix's own
  // size.
  info->m_VLines[31].m_Line = eq_create_node(EQVAR_vline, static_cast<short>(0));
  CEq* phantom = eq_create_node();
  phantom->m_Type = EQ_HPHANTOM;
  // Content is reached through m_Content, another link outside the child list.
  phantom->m_Content = eq_make_sqrt();
  CEq* cell = matrix->m_Child->m_Child;
  eq_set_leaf(cell, phantom);
  CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('v'));
  // Two accents in the same position make disposal follow the accent list beyond its head.
  eq_make_upper_accent(ch, 3);
  eq_make_upper_accent(ch, 4);
  eq_set_append(phantom, ch);
  // Confirms that the tree is well formed before it is freed, so a failure in the deletion is not
  // caused by bad links.
  EXPECT_TRUE(TreeIsConsistent(matrix));
  // LeakSanitizer reports anything this leaves behind.
  eq_delete_all(matrix);
}

}  // namespace
}  // namespace vorne::test
