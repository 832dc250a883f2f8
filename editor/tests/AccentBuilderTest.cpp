// Accents on what stands before the caret: a template (with the scripts that
// belong to it) wrapped in an accent template, or an accent attached to a
// character; each undone and redone to the same text.
#include "editor/tests/EditorTestSupport.h"

namespace vorne::test {
namespace {

#define ITEM(call) [](CEqEdit* e, do_info_t* i) { return e->call; }

class AccentBuilders : public EditorTest {};

TEST_F(AccentBuilders, ATemplateAndItsScriptsMoveIntoTheAccentTemplate) {
  struct Case {
    std::string name;
    std::string start;
    int caret;  // nodes of the root box before the caret
    PaletteItem item;
    std::string expect;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"character and superscript", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}", 2, ITEM(ed_make_temp_upper_accent(i, ACCENT_bar)),
       "\\B{\\T(49){\\B{\\C(x)\\T(17){\\B{\\C(2)}}}\\A(2,2)}}"},
      {"character and two scripts", "\\B{\\C(y)\\T(16){\\B{\\C(i)}}\\T(17){\\B{\\C(2)}}}", 3,
       ITEM(ed_make_temp_upper_accent(i, ACCENT_tilde)), "\\B{\\T(49){\\B{\\C(y)\\T(16){\\B{\\C(i)}}\\T(17){\\B{\\C(2)}}}\\A(2,4)}}"},
      {"script at the start of the box", "\\B{\\T(17){\\B{\\C(2)}}\\C(z)}", 1,
       ITEM(ed_make_temp_right_accent(i, ACCENT_prime)), "\\B{\\T(50){\\B{\\T(17){\\B{\\C(2)}}}\\A(1,5)}\\C(z)}"},
      {"fraction only", "\\B{\\C(a)\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}}", 2,
       ITEM(ed_make_temp_left_accent(i, 16)), "\\B{\\C(a)\\T(48){\\B{\\T(6){\\B{\\C(2)}\\B{\\C(1)}\\V(23)}}\\A(0,16)}}"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open(c.start);
    PlaceCaret({}, c.caret);
    ASSERT_TRUE(ed.ETemplate(c.item));
    EXPECT_EQ(ContentText(ed), c.expect);
    // The caret stands right after the new template.
    ASSERT_NE(ed.m_CurNode, nullptr);
    EXPECT_EQ(ed.m_CurNode->m_Type, EQ_TEMPLATE);
    EXPECT_EQ(ed.m_CurBox, ed.m_Root);
    EXPECT_EQ(ed.m_BlockOn, 0);
    EXPECT_TRUE(LayoutIsFull());
    EXPECT_TRUE(RedrawIsFull());
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(ed), c.start);
    ASSERT_TRUE(ed.m_ActionMgr.Redo());
    EXPECT_EQ(ContentText(ed), c.expect);
  }
}

TEST_F(AccentBuilders, NothingBeforeTheCaretIsRefused) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 0);
  do_info_t info;
  EXPECT_FALSE(ed.ed_make_temp_upper_accent(&info, ACCENT_bar));
  EXPECT_EQ(info.kind, kInsertNothing);
  PlaceCaret({}, 1);
  EXPECT_FALSE(ed.ed_make_temp_upper_accent(&info, 0));  // no accent template without an accent
  EXPECT_FALSE(ed.ed_make_temp_upper_accent(nullptr, ACCENT_bar));
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
}

TEST_F(AccentBuilders, AnAttachedAccentTakesTheCharactersColourAndSize) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  CEq* x = ed.m_Root->m_Child;
  x->m_Color = 3;
  x->m_Size = EQSIZE_SUB;
  CEq* caretBox = ed.m_CurBox;
  const std::string before = ContentText(ed);
  ASSERT_TRUE(ed.ETemplate([x](CEqEdit* e, do_info_t* i) {
    const unsigned char done = e->ed_make_upper_accent(i, x, ACCENT_vec);
    EXPECT_EQ(i->kind, kInsertAccent);
    EXPECT_EQ(i->base, x);
    return done;
  }));
  CEq* accent = x->GetAccentInfo()->m_UpperAccent;
  ASSERT_NE(accent, nullptr);
  EXPECT_EQ(accent->m_Color, 3u);
  EXPECT_EQ(accent->m_Size, EQSIZE_SUB);
  EXPECT_EQ(ed.m_CurBox, caretBox);
  EXPECT_EQ(ed.m_CurNode, x);
  const std::string accented = ContentText(ed);
  EXPECT_NE(accented, before);
  ASSERT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), before);
  EXPECT_EQ(x->GetAccentInfo()->m_AllAccents, nullptr);
  ASSERT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_EQ(ContentText(ed), accented);
  ASSERT_TRUE(ed.m_ActionMgr.Undo());  // the action frees the accent it holds
}

TEST_F(AccentBuilders, EachPositionAttachesToItsOwnList) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  CEq* x = ed.m_Root->m_Child;
  do_info_t info;
  ASSERT_TRUE(ed.ed_make_left_accent(&info, x, 16));
  EXPECT_EQ(x->GetAccentInfo()->m_LeftAccent, info.node);
  ASSERT_TRUE(ed.ed_make_right_accent(&info, x, ACCENT_prime));
  EXPECT_EQ(x->GetAccentInfo()->m_RightAccent, info.node);
  ASSERT_TRUE(ed.ed_make_through(&info, x, ACCENT_not));
  EXPECT_EQ(x->GetAccentInfo()->m_ThroughAccent, info.node);
  // Only characters carry accents.
  CEqEdit& other = Open("\\B{\\T(11,0){\\B{}\\V(0)}}");
  EXPECT_FALSE(other.ed_make_upper_accent(&info, other.m_Root->m_Child, ACCENT_bar));
}

}  // namespace
}  // namespace vorne::test
