// A drawer for tests: every abstract operation records its name, its node
// and the node's frame; the walk draws a subtree as a view would.
#pragma once

#include <string>
#include <vector>

#include "model/CEq.h"
#include "model/CEqDraw.h"

namespace vorne::test {

// One logged operation. The frame is a copy taken at the time of the call, so a later layout that
// moves the node leaves earlier entries as they were. The node is not owned, and the pointer must
// not be followed once its tree has been freed.
struct DrawCall {
  std::string op;
  const CEq* node;
  // This is the node's m_Frame as stored, not a rectangle passed to the operation and not summed
  // with the frames of its parents. Without a node it is a value-initialized HRect.
  HRect frame;
};

// Implements the drawing interface without drawing: each override appends an entry to calls. Walk
// is the engine behind __eq_draw_all and __eq_draw_normal; it hands nodes to eq_draw_object, and
// any override reached from there lands in calls. Since op is the method's own name, a test can
// compare the logged sequence with the one it expects. A new pure virtual in CEqDraw has to be
// overridden here too, or the class can no longer be instantiated.
class RecordingDrawer : public CEqDraw {
 public:
  // Grows in call order and is never cleared here, so a test that wants to look at a second pass
  // alone has to clear it or remember its size first.
  std::vector<DrawCall> calls;

  // Reads m_Frame at once, so a non-null node must still be alive.
  void Log(const char* op, const CEq* n) { calls.push_back({op, n, n != nullptr ? n->m_Frame : HRect{}}); }

  // clang-format off
  int eq_set_work_rect(unsigned int width, unsigned int height) override { Log("eq_set_work_rect", nullptr); return 0; }
  long eq_need_memory_offscreen_bitmap(vorne::Rect rect) override { Log("eq_need_memory_offscreen_bitmap", nullptr); return 0; }
  int eq_make_offscreen_bitmap() override { Log("eq_make_offscreen_bitmap", nullptr); return 0; }
  // The frame and bounds arguments are not kept, so a test can tell which node was erased but not
  // which area was asked for.
  int eq_erase_rect(CEq* node, HRect frame, HRect bounds) override { Log("eq_erase_rect", node); return 0; }
  // rgn is left untouched, so a caller that reads the handle afterwards sees the value it had
  // before the call.
  int eq_get_live_rgn(CEq* node, HRect frame, HRect bounds, OpaqueRgnHandle* rgn) override { Log("eq_get_live_rgn", node); return 0; }
  int eq_draw_block() override { Log("eq_draw_block", nullptr); return 0; }
  // Both rectangles arrive by non-const reference, yet neither is changed or recorded.
  int eq_draw_caret(HRect& frame, HRect& bounds, long mode) override { Log("eq_draw_caret", nullptr); return 0; }
  int eq_adjust_scroll() override { Log("eq_adjust_scroll", nullptr); return 0; }
  int eq_offset_scroll(long dx, long dy) override { Log("eq_offset_scroll", nullptr); return 0; }
  int eq_make_picture() override { Log("eq_make_picture", nullptr); return 0; }
  // Records the request without walking a tree, so no node entries follow from this call alone.
  int eq_draw_equation(unsigned char all) override { Log("eq_draw_equation", nullptr); return 0; }
  // clang-format on
  int __eq_draw_all(CEq* node, HRect origin, const HRect& clip) override {
    // Logged before the walk, so this entry marks in calls where the pass begins. origin and clip
    // have no effect: a node outside the clip is drawn as well.
    Log("__eq_draw_all", node);
    Walk(node, false);
    // The other int overrides return 0; this one returns 1, even for a null node.
    return 1;
  }
  CEq* __eq_draw_normal(CEq* node, HRect origin, HRect lastOrigin, const HRect& clip) override {
    // origin, lastOrigin and clip are ignored, so a shift expressed only through the two origins
    // causes no redraw; the nodes' own frames and flags decide.
    Log("__eq_draw_normal", node);
    Walk(node, true);
    // Hands back the sibling after node, which this call has not walked, so a caller can go on
    // along the row from there. The result is null at the end of the row or for a null node.
    return node != nullptr ? node->m_Next : nullptr;
  }
  // clang-format off
  int __eq_draw_nudge(HRect origin, HRect lastOrigin) override { Log("__eq_draw_nudge", nullptr); return 0; }
  // Font, position and text are dropped. A test can count these calls or check their place among
  // the other entries, but not which characters were drawn.
  int eq_draw_char(HFontInfo& font, long x, long y, short length, char* text) override { Log("eq_draw_char", nullptr); return 0; }
  int eq_draw_std_char(HRect rect, short family, short face, short size, char ch) override { Log("eq_draw_std_char", nullptr); return 0; }
  // The piece arguments are not kept in this and the next three overrides, so two calls on one
  // node that differ only in top, ext or bottom log the same operation.
  int eq_draw_vertical_overlap2(CEq* node, int top, int ext, int bottom) override { Log("eq_draw_vertical_overlap2", node); return 0; }
  int eq_draw_vertical_overlap3(CEq* node, int top, int mid, int bottom, int ext) override { Log("eq_draw_vertical_overlap3", node); return 0; }
  // The spelling has to match the virtual in CEqDraw, because override makes the compiler reject a
  // name the base lacks. Expected strings in tests need the same spelling.
  int eq_draw_horizental_overlap2(CEq* node, int left, int ext, int right) override { Log("eq_draw_horizental_overlap2", node); return 0; }
  int eq_draw_horizental_overlap3(CEq* node, int left, int mid, int right, int ext) override { Log("eq_draw_horizental_overlap3", node); return 0; }
  // From here down to Walk each override takes just the node, so no argument is lost from the
  // entry.
  int eq_draw_english(CEq* node) override { Log("eq_draw_english", node); return 0; }
  int eq_draw_twobyte(CEq* node) override { Log("eq_draw_twobyte", node); return 0; }
  int eq_draw_unicode(CEq* node) override { Log("eq_draw_unicode", node); return 0; }
  int eq_draw_symbol(CEq* node) override { Log("eq_draw_symbol", node); return 0; }
  int eq_draw_box(CEq* node) override { Log("eq_draw_box", node); return 0; }
  int eq_draw_multibox(CEq* node) override { Log("eq_draw_multibox", node); return 0; }
  int eq_draw_large_symbol(CEq* node) override { Log("eq_draw_large_symbol", node); return 0; }
  int eq_draw_oval(CEq* node) override { Log("eq_draw_oval", node); return 0; }
  int eq_draw_int(CEq* node) override { Log("eq_draw_int", node); return 0; }
  int eq_draw_accent(CEq* node) override { Log("eq_draw_accent", node); return 0; }
  int eq_draw_align(CEq* node) override { Log("eq_draw_align", node); return 0; }
  int eq_draw_tab(CEq* node) override { Log("eq_draw_tab", node); return 0; }
  int eq_draw_mathstruct(CEq* node) override { Log("eq_draw_mathstruct", node); return 0; }
  int eq_draw_mathstruct_h(CEq* node) override { Log("eq_draw_mathstruct_h", node); return 0; }
  int eq_draw_vphantom(CEq* node) override { Log("eq_draw_vphantom", node); return 0; }
  int eq_draw_hphantom(CEq* node) override { Log("eq_draw_hphantom", node); return 0; }
  int eq_draw_space(CEq* node) override { Log("eq_draw_space", node); return 0; }
  int eq_draw_wide_symbol(CEq* node) override { Log("eq_draw_wide_symbol", node); return 0; }
  int eq_draw_variable_sqrt(CEq* node) override { Log("eq_draw_variable_sqrt", node); return 0; }
  int eq_draw_variable_integral(CEq* node) override { Log("eq_draw_variable_integral", node); return 0; }
  int eq_draw_variable_ointegral(CEq* node) override { Log("eq_draw_variable_ointegral", node); return 0; }
  int eq_draw_variable_lparen(CEq* node) override { Log("eq_draw_variable_lparen", node); return 0; }
  int eq_draw_variable_rparen(CEq* node) override { Log("eq_draw_variable_rparen", node); return 0; }
  int eq_draw_variable_lbracket(CEq* node) override { Log("eq_draw_variable_lbracket", node); return 0; }
  int eq_draw_variable_rbracket(CEq* node) override { Log("eq_draw_variable_rbracket", node); return 0; }
  int eq_draw_variable_lbrace(CEq* node) override { Log("eq_draw_variable_lbrace", node); return 0; }
  int eq_draw_variable_rbrace(CEq* node) override { Log("eq_draw_variable_rbrace", node); return 0; }
  int eq_draw_variable_langle(CEq* node) override { Log("eq_draw_variable_langle", node); return 0; }
  int eq_draw_variable_rangle(CEq* node) override { Log("eq_draw_variable_rangle", node); return 0; }
  int eq_draw_variable_lfloor(CEq* node) override { Log("eq_draw_variable_lfloor", node); return 0; }
  int eq_draw_variable_rfloor(CEq* node) override { Log("eq_draw_variable_rfloor", node); return 0; }
  int eq_draw_variable_lceil(CEq* node) override { Log("eq_draw_variable_lceil", node); return 0; }
  int eq_draw_variable_rceil(CEq* node) override { Log("eq_draw_variable_rceil", node); return 0; }
  int eq_draw_variable_overbrace(CEq* node) override { Log("eq_draw_variable_overbrace", node); return 0; }
  int eq_draw_variable_underbrace(CEq* node) override { Log("eq_draw_variable_underbrace", node); return 0; }
  int eq_draw_variable_overbracket(CEq* node) override { Log("eq_draw_variable_overbracket", node); return 0; }
  int eq_draw_variable_underbracket(CEq* node) override { Log("eq_draw_variable_underbracket", node); return 0; }
  int eq_draw_variable_overparen(CEq* node) override { Log("eq_draw_variable_overparen", node); return 0; }
  int eq_draw_variable_underparen(CEq* node) override { Log("eq_draw_variable_underparen", node); return 0; }
  int eq_draw_variable_leftarrow(CEq* node) override { Log("eq_draw_variable_leftarrow", node); return 0; }
  int eq_draw_variable_rightarrow(CEq* node) override { Log("eq_draw_variable_rightarrow", node); return 0; }
  int eq_draw_variable_leftrightarrow(CEq* node) override { Log("eq_draw_variable_leftrightarrow", node); return 0; }
  int eq_draw_variable_uparrow(CEq* node) override { Log("eq_draw_variable_uparrow", node); return 0; }
  int eq_draw_variable_downarrow(CEq* node) override { Log("eq_draw_variable_downarrow", node); return 0; }
  int eq_draw_variable_updownarrow(CEq* node) override { Log("eq_draw_variable_updownarrow", node); return 0; }
  int eq_draw_variable_slash(CEq* node) override { Log("eq_draw_variable_slash", node); return 0; }
  int eq_draw_variable_line(CEq* node) override { Log("eq_draw_variable_line", node); return 0; }
  int eq_draw_variable_vertical_double_line(CEq* node) override { Log("eq_draw_variable_vertical_double_line", node); return 0; }
  int eq_draw_variable_vertical_triple_line(CEq* node) override { Log("eq_draw_variable_vertical_triple_line", node); return 0; }
  int eq_draw_variable_horizontal_double_line(CEq* node) override { Log("eq_draw_variable_horizontal_double_line", node); return 0; }
  int eq_draw_variable_division(CEq* node) override { Log("eq_draw_variable_division", node); return 0; }
  int eq_draw_variable_lbbracket(CEq* node) override { Log("eq_draw_variable_lbbracket", node); return 0; }
  int eq_draw_variable_rbbracket(CEq* node) override { Log("eq_draw_variable_rbbracket", node); return 0; }
  int eq_draw_variable_rdivision(CEq* node) override { Log("eq_draw_variable_rdivision", node); return 0; }
  int eq_draw_variable_backslash(CEq* node) override { Log("eq_draw_variable_backslash", node); return 0; }
  int eq_draw_variable_cross(CEq* node) override { Log("eq_draw_variable_cross", node); return 0; }
  int eq_draw_variable_frame(CEq* node) override { Log("eq_draw_variable_frame", node); return 0; }
  int eq_draw_variable_lopenbracket(CEq* node) override { Log("eq_draw_variable_lopenbracket", node); return 0; }
  int eq_draw_variable_ropenbracket(CEq* node) override { Log("eq_draw_variable_ropenbracket", node); return 0; }
  int eq_draw_variable_overtilde(CEq* node) override { Log("eq_draw_variable_overtilde", node); return 0; }
  int eq_draw_variable_overhat(CEq* node) override { Log("eq_draw_variable_overhat", node); return 0; }
  int eq_draw_variable_oint_arrowR(CEq* node) override { Log("eq_draw_variable_oint_arrowR", node); return 0; }
  int eq_draw_variable_oint_arrowL(CEq* node) override { Log("eq_draw_variable_oint_arrowL", node); return 0; }
  int eq_draw_variable_left_harpoon_up(CEq* node) override { Log("eq_draw_variable_left_harpoon_up", node); return 0; }
  int eq_draw_variable_left_harpoon_down(CEq* node) override { Log("eq_draw_variable_left_harpoon_down", node); return 0; }
  int eq_draw_variable_right_harpoon_up(CEq* node) override { Log("eq_draw_variable_right_harpoon_up", node); return 0; }
  int eq_draw_variable_right_harpoon_down(CEq* node) override { Log("eq_draw_variable_right_harpoon_down", node); return 0; }
  // The compiler does not tie the string to the method name: a copied line with its old literal
  // would still build and log the wrong operation. Take care with these six names, which differ by
  // a letter or a word.
  int eq_draw_variable_sright_lleft_arrows(CEq* node) override { Log("eq_draw_variable_sright_lleft_arrows", node); return 0; }
  int eq_draw_variable_lright_sleft_arrows(CEq* node) override { Log("eq_draw_variable_lright_sleft_arrows", node); return 0; }
  int eq_draw_variable_lright_lleft_arrows(CEq* node) override { Log("eq_draw_variable_lright_lleft_arrows", node); return 0; }
  int eq_draw_variable_sright_lleft_harpoons(CEq* node) override { Log("eq_draw_variable_sright_lleft_harpoons", node); return 0; }
  int eq_draw_variable_lright_sleft_harpoons(CEq* node) override { Log("eq_draw_variable_lright_sleft_harpoons", node); return 0; }
  int eq_draw_variable_lright_lleft_harpoons(CEq* node) override { Log("eq_draw_variable_lright_lleft_harpoons", node); return 0; }
  int eq_draw_variable_angle_division(CEq* node) override { Log("eq_draw_variable_angle_division", node); return 0; }
  int eq_draw_variable_horizontal_triple_line(CEq* node) override { Log("eq_draw_variable_horizontal_triple_line", node); return 0; }
  int eq_draw_variable_rsqrt(CEq* node) override { Log("eq_draw_variable_rsqrt", node); return 0; }
  int eq_draw_variable_ulcorner(CEq* node) override { Log("eq_draw_variable_ulcorner", node); return 0; }
  int eq_draw_variable_urcorner(CEq* node) override { Log("eq_draw_variable_urcorner", node); return 0; }
  int eq_draw_variable_llcorner(CEq* node) override { Log("eq_draw_variable_llcorner", node); return 0; }
  int eq_draw_variable_lrcorner(CEq* node) override { Log("eq_draw_variable_lrcorner", node); return 0; }
  int eq_draw_variable_ullcorner(CEq* node) override { Log("eq_draw_variable_ullcorner", node); return 0; }
  int eq_draw_variable_ulrcorner(CEq* node) override { Log("eq_draw_variable_ulrcorner", node); return 0; }
  int eq_draw_variable_rect(CEq* node) override { Log("eq_draw_variable_rect", node); return 0; }
  int eq_draw_variable_oval(CEq* node) override { Log("eq_draw_variable_oval", node); return 0; }
  int eq_draw_variable_underbbracket(CEq* node) override { Log("eq_draw_variable_underbbracket", node); return 0; }
  int eq_draw_variable_overbbracket(CEq* node) override { Log("eq_draw_variable_overbbracket", node); return 0; }
  int eq_draw_variable_underopenbracket(CEq* node) override { Log("eq_draw_variable_underopenbracket", node); return 0; }
  int eq_draw_variable_overopenbracket(CEq* node) override { Log("eq_draw_variable_overopenbracket", node); return 0; }
  int eq_draw_variable_underangle(CEq* node) override { Log("eq_draw_variable_underangle", node); return 0; }
  int eq_draw_variable_overangle(CEq* node) override { Log("eq_draw_variable_overangle", node); return 0; }
  int eq_draw_variable_undertriangle(CEq* node) override { Log("eq_draw_variable_undertriangle", node); return 0; }
  int eq_draw_variable_overtriangle(CEq* node) override { Log("eq_draw_variable_overtriangle", node); return 0; }
  int eq_draw_variable_underarc(CEq* node) override { Log("eq_draw_variable_underarc", node); return 0; }
  int eq_draw_variable_overarc(CEq* node) override { Log("eq_draw_variable_overarc", node); return 0; }
  int eq_draw_variable_dotted_line(CEq* node) override { Log("eq_draw_variable_dotted_line", node); return 0; }
  int eq_draw_variable_squaredotted_line(CEq* node) override { Log("eq_draw_variable_squaredotted_line", node); return 0; }
  int eq_draw_variable_rup_arrow(CEq* node) override { Log("eq_draw_variable_rup_arrow", node); return 0; }
  int eq_draw_variable_rdown_arrow(CEq* node) override { Log("eq_draw_variable_rdown_arrow", node); return 0; }
  int eq_draw_variable_lup_arrow(CEq* node) override { Log("eq_draw_variable_lup_arrow", node); return 0; }
  int eq_draw_variable_ldown_arrow(CEq* node) override { Log("eq_draw_variable_ldown_arrow", node); return 0; }
  int eq_draw_variable_lrup_arrow(CEq* node) override { Log("eq_draw_variable_lrup_arrow", node); return 0; }
  int eq_draw_variable_lrdown_arrow(CEq* node) override { Log("eq_draw_variable_lrdown_arrow", node); return 0; }
  int eq_draw_variable_under_bracketline(CEq* node) override { Log("eq_draw_variable_under_bracketline", node); return 0; }
  int eq_draw_variable_over_bracketline(CEq* node) override { Log("eq_draw_variable_over_bracketline", node); return 0; }
  int eq_draw_variable_center_bracketline(CEq* node) override { Log("eq_draw_variable_center_bracketline", node); return 0; }
  // The preceding operation's name is a prefix of this one, so a prefix or substring match on op
  // finds both; only equality tells them apart.
  int eq_draw_variable_center_bracketline_center(CEq* node) override { Log("eq_draw_variable_center_bracketline_center", node); return 0; }
  int eq_draw_variable_waveline(CEq* node) override { Log("eq_draw_variable_waveline", node); return 0; }
  int eq_draw_variable_diamondline(CEq* node) override { Log("eq_draw_variable_diamondline", node); return 0; }
  // Logged like any other operation and not as a failure, so a test that expects none has to look
  // for this op itself.
  int eq_draw_variable_unknown(CEq* node) override { Log("eq_draw_variable_unknown", node); return 0; }
  // clang-format on

  // Draws a node and its subtree; an incremental walk skips nodes that are
  // marked drawn and have not moved since.
  void Walk(CEq* n, bool incremental) {
    // Ends the walk for a null root, which __eq_draw_all and __eq_draw_normal both pass on
    // unchecked.
    if (n == nullptr) return;
    // Both halves are needed. The flag alone would hide a move: with m_Frame2.top at 10 and
    // m_Frame.top now 12, the node counts as changed. Equal frames alone would hide a node that
    // has not been drawn yet but whose two frames happen to match.
    const bool same = (n->m_Flags & EQF_DRAWN) != 0 && n->m_Frame == n->m_Frame2;
    // Only a childless node can be skipped. Take a row R with children A and B, all marked drawn,
    // where just B has moved: an incremental walk draws R because it has children, passes over A
    // and draws B. A full walk draws all three.
    if (!(incremental && same && n->m_Child == nullptr)) eq_draw_object(n);
    // Accents are linked by m_NextAccent, which the child loop below does not follow. They are
    // drawn even when the character itself was skipped, and without the flag and frame calls at
    // the end. GetAccentInfo must return a non-null pointer for every EQ_CHAR node.
    if (n->m_Type == EQ_CHAR)
      for (CEq* a = n->GetAccentInfo()->m_AllAccents; a != nullptr; a = a->m_NextAccent) eq_draw_object(a);
    // Children come after their parent and in m_Next order. Recursion depth follows nesting alone,
    // so a long row costs loop steps and not stack.
    for (CEq* c = n->m_Child; c != nullptr; c = c->m_Next) Walk(c, incremental);
    // Stays behind the skip test, so that test sees the state left by the previous walk. It runs
    // for skipped nodes too, and after the subtree: for a row R with one child A the order is A,
    // then R.
    eq_draw_set_flag(n);
    // The next incremental walk compares m_Frame with m_Frame2, so a leaf whose m_Frame2 fell
    // behind would be drawn again although it had not moved.
    eq_draw_set_frame2(n);
  }
};

}  // namespace vorne::test
