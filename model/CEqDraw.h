#pragma once
// The drawing interface a view implements: 128 abstract operations in their
// fixed order, the dispatch of a node to the operation for its kind and
// stretchy shape, and the two drawing passes with their bookkeeping.
//
// A drawer never owns the equation it draws: whoever makes the equation
// keeps it (a document, an editor pane, a picture maker, a test) and hands
// the drawer a pointer. One equation may be drawn by several drawers in
// turn (a window's view and a one-off picture), and a drawer may be given
// another equation, so deleting it is the owner's business alone.
#include <cstdint>

#include "foundation/HFontInfo.h"
#include "foundation/HRect.h"
#include "platform/core/GraphicsTypes.h"

class CEq;
class CEqn;
struct OpaqueRgnHandle;

class CEqDraw {
 public:
  CEqDraw();
  // Clears the equation's back-pointer when it still points at this drawer.
  virtual ~CEqDraw();
  CEqDraw(const CEqDraw&) = delete;
  CEqDraw& operator=(const CEqDraw&) = delete;

  virtual int eq_set_work_rect(unsigned int width, unsigned int height) = 0;
  virtual long eq_need_memory_offscreen_bitmap(vorne::Rect rect) = 0;
  virtual int eq_make_offscreen_bitmap() = 0;
  virtual int eq_erase_rect(CEq* node, HRect frame, HRect bounds) = 0;
  virtual int eq_get_live_rgn(CEq* node, HRect frame, HRect bounds, OpaqueRgnHandle* rgn) = 0;
  virtual int eq_draw_block() = 0;
  virtual int eq_draw_caret(HRect& frame, HRect& bounds, long mode) = 0;
  virtual int eq_adjust_scroll() = 0;
  virtual int eq_offset_scroll(long dx, long dy) = 0;
  virtual int eq_make_picture() = 0;
  virtual int eq_draw_equation(unsigned char all) = 0;
  virtual int __eq_draw_all(CEq* node, HRect origin, const HRect& clip) = 0;
  virtual CEq* __eq_draw_normal(CEq* node, HRect origin, HRect lastOrigin, const HRect& clip) = 0;
  virtual int __eq_draw_nudge(HRect origin, HRect lastOrigin) = 0;
  virtual int eq_draw_char(HFontInfo& font, long x, long y, short length, char* text) = 0;
  virtual int eq_draw_std_char(HRect rect, short family, short face, short size, char ch) = 0;
  virtual int eq_draw_vertical_overlap2(CEq* node, int top, int ext, int bottom) = 0;
  virtual int eq_draw_vertical_overlap3(CEq* node, int top, int mid, int bottom, int ext) = 0;
  virtual int eq_draw_horizental_overlap2(CEq* node, int left, int ext, int right) = 0;
  virtual int eq_draw_horizental_overlap3(CEq* node, int left, int mid, int right, int ext) = 0;
  virtual int eq_draw_english(CEq* node) = 0;
  virtual int eq_draw_twobyte(CEq* node) = 0;
  virtual int eq_draw_unicode(CEq* node) = 0;
  virtual int eq_draw_symbol(CEq* node) = 0;
  virtual int eq_draw_box(CEq* node) = 0;
  virtual int eq_draw_multibox(CEq* node) = 0;
  virtual int eq_draw_large_symbol(CEq* node) = 0;
  virtual int eq_draw_oval(CEq* node) = 0;
  virtual int eq_draw_int(CEq* node) = 0;
  virtual int eq_draw_accent(CEq* node) = 0;
  virtual int eq_draw_align(CEq* node) = 0;
  virtual int eq_draw_tab(CEq* node) = 0;
  virtual int eq_draw_mathstruct(CEq* node) = 0;
  virtual int eq_draw_mathstruct_h(CEq* node) = 0;
  virtual int eq_draw_vphantom(CEq* node) = 0;
  virtual int eq_draw_hphantom(CEq* node) = 0;
  virtual int eq_draw_space(CEq* node) = 0;
  virtual int eq_draw_wide_symbol(CEq* node) = 0;
  virtual int eq_draw_variable_sqrt(CEq* node) = 0;
  virtual int eq_draw_variable_integral(CEq* node) = 0;
  virtual int eq_draw_variable_ointegral(CEq* node) = 0;
  virtual int eq_draw_variable_lparen(CEq* node) = 0;
  virtual int eq_draw_variable_rparen(CEq* node) = 0;
  virtual int eq_draw_variable_lbracket(CEq* node) = 0;
  virtual int eq_draw_variable_rbracket(CEq* node) = 0;
  virtual int eq_draw_variable_lbrace(CEq* node) = 0;
  virtual int eq_draw_variable_rbrace(CEq* node) = 0;
  virtual int eq_draw_variable_langle(CEq* node) = 0;
  virtual int eq_draw_variable_rangle(CEq* node) = 0;
  virtual int eq_draw_variable_lfloor(CEq* node) = 0;
  virtual int eq_draw_variable_rfloor(CEq* node) = 0;
  virtual int eq_draw_variable_lceil(CEq* node) = 0;
  virtual int eq_draw_variable_rceil(CEq* node) = 0;
  virtual int eq_draw_variable_overbrace(CEq* node) = 0;
  virtual int eq_draw_variable_underbrace(CEq* node) = 0;
  virtual int eq_draw_variable_overbracket(CEq* node) = 0;
  virtual int eq_draw_variable_underbracket(CEq* node) = 0;
  virtual int eq_draw_variable_overparen(CEq* node) = 0;
  virtual int eq_draw_variable_underparen(CEq* node) = 0;
  virtual int eq_draw_variable_leftarrow(CEq* node) = 0;
  virtual int eq_draw_variable_rightarrow(CEq* node) = 0;
  virtual int eq_draw_variable_leftrightarrow(CEq* node) = 0;
  virtual int eq_draw_variable_uparrow(CEq* node) = 0;
  virtual int eq_draw_variable_downarrow(CEq* node) = 0;
  virtual int eq_draw_variable_updownarrow(CEq* node) = 0;
  virtual int eq_draw_variable_slash(CEq* node) = 0;
  virtual int eq_draw_variable_line(CEq* node) = 0;
  virtual int eq_draw_variable_vertical_double_line(CEq* node) = 0;
  virtual int eq_draw_variable_vertical_triple_line(CEq* node) = 0;
  virtual int eq_draw_variable_horizontal_double_line(CEq* node) = 0;
  virtual int eq_draw_variable_division(CEq* node) = 0;
  virtual int eq_draw_variable_lbbracket(CEq* node) = 0;
  virtual int eq_draw_variable_rbbracket(CEq* node) = 0;
  virtual int eq_draw_variable_rdivision(CEq* node) = 0;
  virtual int eq_draw_variable_backslash(CEq* node) = 0;
  virtual int eq_draw_variable_cross(CEq* node) = 0;
  virtual int eq_draw_variable_frame(CEq* node) = 0;
  virtual int eq_draw_variable_lopenbracket(CEq* node) = 0;
  virtual int eq_draw_variable_ropenbracket(CEq* node) = 0;
  virtual int eq_draw_variable_overtilde(CEq* node) = 0;
  virtual int eq_draw_variable_overhat(CEq* node) = 0;
  virtual int eq_draw_variable_oint_arrowR(CEq* node) = 0;
  virtual int eq_draw_variable_oint_arrowL(CEq* node) = 0;
  virtual int eq_draw_variable_left_harpoon_up(CEq* node) = 0;
  virtual int eq_draw_variable_left_harpoon_down(CEq* node) = 0;
  virtual int eq_draw_variable_right_harpoon_up(CEq* node) = 0;
  virtual int eq_draw_variable_right_harpoon_down(CEq* node) = 0;
  virtual int eq_draw_variable_sright_lleft_arrows(CEq* node) = 0;
  virtual int eq_draw_variable_lright_sleft_arrows(CEq* node) = 0;
  virtual int eq_draw_variable_lright_lleft_arrows(CEq* node) = 0;
  virtual int eq_draw_variable_sright_lleft_harpoons(CEq* node) = 0;
  virtual int eq_draw_variable_lright_sleft_harpoons(CEq* node) = 0;
  virtual int eq_draw_variable_lright_lleft_harpoons(CEq* node) = 0;
  virtual int eq_draw_variable_angle_division(CEq* node) = 0;
  virtual int eq_draw_variable_horizontal_triple_line(CEq* node) = 0;
  virtual int eq_draw_variable_rsqrt(CEq* node) = 0;
  virtual int eq_draw_variable_ulcorner(CEq* node) = 0;
  virtual int eq_draw_variable_urcorner(CEq* node) = 0;
  virtual int eq_draw_variable_llcorner(CEq* node) = 0;
  virtual int eq_draw_variable_lrcorner(CEq* node) = 0;
  virtual int eq_draw_variable_ullcorner(CEq* node) = 0;
  virtual int eq_draw_variable_ulrcorner(CEq* node) = 0;
  virtual int eq_draw_variable_rect(CEq* node) = 0;
  virtual int eq_draw_variable_oval(CEq* node) = 0;
  virtual int eq_draw_variable_underbbracket(CEq* node) = 0;
  virtual int eq_draw_variable_overbbracket(CEq* node) = 0;
  virtual int eq_draw_variable_underopenbracket(CEq* node) = 0;
  virtual int eq_draw_variable_overopenbracket(CEq* node) = 0;
  virtual int eq_draw_variable_underangle(CEq* node) = 0;
  virtual int eq_draw_variable_overangle(CEq* node) = 0;
  virtual int eq_draw_variable_undertriangle(CEq* node) = 0;
  virtual int eq_draw_variable_overtriangle(CEq* node) = 0;
  virtual int eq_draw_variable_underarc(CEq* node) = 0;
  virtual int eq_draw_variable_overarc(CEq* node) = 0;
  virtual int eq_draw_variable_dotted_line(CEq* node) = 0;
  virtual int eq_draw_variable_squaredotted_line(CEq* node) = 0;
  virtual int eq_draw_variable_rup_arrow(CEq* node) = 0;
  virtual int eq_draw_variable_rdown_arrow(CEq* node) = 0;
  virtual int eq_draw_variable_lup_arrow(CEq* node) = 0;
  virtual int eq_draw_variable_ldown_arrow(CEq* node) = 0;
  virtual int eq_draw_variable_lrup_arrow(CEq* node) = 0;
  virtual int eq_draw_variable_lrdown_arrow(CEq* node) = 0;
  virtual int eq_draw_variable_under_bracketline(CEq* node) = 0;
  virtual int eq_draw_variable_over_bracketline(CEq* node) = 0;
  virtual int eq_draw_variable_center_bracketline(CEq* node) = 0;
  virtual int eq_draw_variable_center_bracketline_center(CEq* node) = 0;
  virtual int eq_draw_variable_waveline(CEq* node) = 0;
  virtual int eq_draw_variable_diamondline(CEq* node) = 0;
  virtual int eq_draw_variable_unknown(CEq* node) = 0;

  // Draws one node by its kind and stretchy shape.
  int eq_draw_object(CEq* node);
  // Marks a drawn node: shapes, struts, spaces and the integral of the
  // integral-with-limit boxes are always drawn again, everything else may be reused.
  void eq_draw_set_flag(CEq* node);
  // Remembers where a node (and a character's accents) was drawn.
  void eq_draw_set_frame2(CEq* node);
  // The incremental and the full drawing pass.
  void eq_draw(HRect origin, HRect lastOrigin);
  void eq_draw_all(HRect origin);

  using VariableAction = int (*)(CEqDraw*, CEq*);
  static constexpr int kVariableActionCount = 98;
  static const VariableAction eq_draw_variable_action[kVariableActionCount];

  // The equation drawn (not owned); its m_Draw points back at the drawer
  // that shows it.
  CEqn* m_Eqn = nullptr;
  int32_t m_ScrollX = 0;
  int32_t m_ScrollY = 0;
  int32_t m_DrawnScrollX = 0;
  int32_t m_DrawnScrollY = 0;

  // The background colour the last pass asked for (the port's setting is the view's).
  bool m_HasBackground = false;
  uint16_t m_BackgroundRGB[3] = {0, 0, 0};

 private:
  void SetBackground();
};
