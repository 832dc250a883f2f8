#pragma once
// The equation view: it holds one equation and draws it into its pane's
// port (a window, or an image for the command-line tools), either straight
// or incrementally through two offscreen images. It implements every drawing
// operation the equation model calls back: characters and symbols, boxes and
// control marks, and every stretchy shape.
#include "foundation/HFontInfo.h"
#include "foundation/HOffscreen.h"
#include "foundation/HRect.h"
#include "model/CEqn.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Region.h"

#include <cstdint>

class CEqView {
 public:
  // A view drawing into `pane` (not owned) whose equation is `eqn` (owned).
  CEqView(vorne::Canvas* pane, CEqn* eqn);
  virtual ~CEqView();
  CEqView(const CEqView&) = delete;
  CEqView& operator=(const CEqView&) = delete;

  // The pane: its port and where the image shows in it.
  vorne::Canvas* Pane() const { return m_Pane; }

  // Work area, offscreen images.
  virtual int eq_set_work_rect(unsigned int width, unsigned int height);
  virtual long eq_need_memory_offscreen_bitmap(vorne::Rect r);
  virtual void eq_make_offscreen_bitmap();
  virtual void eq_erase_rect(CEq* root, HRect newOrigin, HRect oldOrigin);
  virtual void eq_get_live_rgn(CEq* node, HRect newOrigin, HRect oldOrigin, vorne::RgnHandle rgn);
  virtual void eq_offset_scroll(long dx, long dy);

  // Whole-equation drawing.
  virtual void eq_draw_equation(unsigned char active);
  virtual void __eq_draw_all(CEq* node, HRect origin, const HRect& clip);
  virtual CEq* __eq_draw_normal(CEq* node, HRect newOrigin, HRect oldOrigin, const HRect& clip);
  virtual void __eq_draw_nudge(HRect newOrigin, HRect oldOrigin);

  // Drawing primitives.
  virtual void eq_draw_char(HFontInfo& font, long x, long y, short count, char* text);
  virtual void eq_draw_std_char(HRect rect, short fontNumber, short face, short size, char ch);
  virtual void eq_draw_vertical_overlap2(CEq* node, int top, int extender, int bottom);
  virtual void eq_draw_vertical_overlap3(CEq* node, int top, int middle, int bottom, int extender);
  virtual void eq_draw_horizental_overlap2(CEq* node, int left, int extender, int right);
  virtual void eq_draw_horizental_overlap3(CEq* node, int left, int middle, int right, int extender);

  // Leaves.
  virtual void eq_draw_english(CEq* node);
  virtual void eq_draw_twobyte(CEq* node);
  virtual void eq_draw_symbol(CEq* node);
  virtual void eq_draw_box(CEq* node);
  virtual CEq* eq_draw_multibox(CEq* node);
  virtual void eq_draw_box_background(CEq* node);
  virtual void eq_draw_large_symbol(CEq* node);
  virtual void eq_draw_oval(CEq* node);
  virtual void eq_draw_int(CEq* node);
  virtual void eq_draw_accent(CEq* node);
  virtual void eq_draw_align(CEq* node);
  virtual void eq_draw_tab(CEq* node);
  virtual void eq_draw_mathstruct(CEq* node);
  virtual void eq_draw_mathstruct_h(CEq* node);
  virtual void eq_draw_vphantom(CEq* node);
  virtual void eq_draw_hphantom(CEq* node);
  virtual void eq_draw_space(CEq* node);
  virtual void eq_draw_wide_symbol(CEq* node);

  // Stretchy shapes, one per kind of the shape table.
  virtual void eq_draw_variable_sqrt(CEq* node);
  virtual void eq_draw_variable_integral(CEq* node);
  virtual void eq_draw_variable_ointegral(CEq* node);
  virtual void eq_draw_variable_lparen(CEq* node);
  virtual void eq_draw_variable_rparen(CEq* node);
  virtual void eq_draw_variable_lbracket(CEq* node);
  virtual void eq_draw_variable_rbracket(CEq* node);
  virtual void eq_draw_variable_lbrace(CEq* node);
  virtual void eq_draw_variable_rbrace(CEq* node);
  virtual void eq_draw_variable_langle(CEq* node);
  virtual void eq_draw_variable_rangle(CEq* node);
  virtual void eq_draw_variable_lfloor(CEq* node);
  virtual void eq_draw_variable_rfloor(CEq* node);
  virtual void eq_draw_variable_lceil(CEq* node);
  virtual void eq_draw_variable_rceil(CEq* node);
  virtual void eq_draw_variable_overbrace(CEq* node);
  virtual void eq_draw_variable_underbrace(CEq* node);
  virtual void eq_draw_variable_overbracket(CEq* node);
  virtual void eq_draw_variable_underbracket(CEq* node);
  virtual void eq_draw_variable_overparen(CEq* node);
  virtual void eq_draw_variable_underparen(CEq* node);
  virtual void eq_draw_variable_leftarrow(CEq* node);
  virtual void eq_draw_variable_rightarrow(CEq* node);
  virtual void eq_draw_variable_leftrightarrow(CEq* node);
  virtual void eq_draw_variable_uparrow(CEq* node);
  virtual void eq_draw_variable_downarrow(CEq* node);
  virtual void eq_draw_variable_updownarrow(CEq* node);
  virtual void eq_draw_variable_slash(CEq* node);
  virtual void eq_draw_variable_line(CEq* node);
  virtual void eq_draw_variable_vertical_double_line(CEq* node);
  virtual void eq_draw_variable_vertical_triple_line(CEq* node);
  virtual void eq_draw_variable_horizontal_double_line(CEq* node);
  virtual void eq_draw_variable_division(CEq* node);
  virtual void eq_draw_variable_lbbracket(CEq* node);
  virtual void eq_draw_variable_rbbracket(CEq* node);
  virtual void eq_draw_variable_rdivision(CEq* node);
  virtual void eq_draw_variable_backslash(CEq* node);
  virtual void eq_draw_variable_cross(CEq* node);
  virtual void eq_draw_variable_frame(CEq* node);
  virtual void eq_draw_variable_lopenbracket(CEq* node);
  virtual void eq_draw_variable_ropenbracket(CEq* node);
  virtual void eq_draw_variable_overtilde(CEq* node);
  virtual void eq_draw_variable_overhat(CEq* node);
  virtual void eq_draw_variable_oint_arrowR(CEq* node);
  virtual void eq_draw_variable_oint_arrowL(CEq* node);
  virtual void eq_draw_variable_left_harpoon_up(CEq* node);
  virtual void eq_draw_variable_left_harpoon_down(CEq* node);
  virtual void eq_draw_variable_right_harpoon_up(CEq* node);
  virtual void eq_draw_variable_right_harpoon_down(CEq* node);
  virtual void eq_draw_variable_sright_lleft_arrows(CEq* node);
  virtual void eq_draw_variable_lright_sleft_arrows(CEq* node);
  virtual void eq_draw_variable_lright_lleft_arrows(CEq* node);
  virtual void eq_draw_variable_sright_lleft_harpoons(CEq* node);
  virtual void eq_draw_variable_lright_sleft_harpoons(CEq* node);
  virtual void eq_draw_variable_lright_lleft_harpoons(CEq* node);
  virtual void eq_draw_variable_angle_division(CEq* node);
  virtual void eq_draw_variable_horizontal_triple_line(CEq* node);
  virtual void eq_draw_variable_rsqrt(CEq* node);
  virtual void eq_draw_variable_ulcorner(CEq* node);
  virtual void eq_draw_variable_urcorner(CEq* node);
  virtual void eq_draw_variable_llcorner(CEq* node);
  virtual void eq_draw_variable_lrcorner(CEq* node);
  virtual void eq_draw_variable_ullcorner(CEq* node);
  virtual void eq_draw_variable_ulrcorner(CEq* node);
  virtual void eq_draw_variable_rect(CEq* node);
  virtual void eq_draw_variable_oval(CEq* node);
  virtual void eq_draw_variable_underbbracket(CEq* node);
  virtual void eq_draw_variable_overbbracket(CEq* node);
  virtual void eq_draw_variable_underopenbracket(CEq* node);
  virtual void eq_draw_variable_overopenbracket(CEq* node);
  virtual void eq_draw_variable_underangle(CEq* node);
  virtual void eq_draw_variable_overangle(CEq* node);
  virtual void eq_draw_variable_undertriangle(CEq* node);
  virtual void eq_draw_variable_overtriangle(CEq* node);
  virtual void eq_draw_variable_underarc(CEq* node);
  virtual void eq_draw_variable_overarc(CEq* node);
  virtual void eq_draw_variable_dotted_line(CEq* node);
  virtual void eq_draw_variable_squaredotted_line(CEq* node);
  virtual void eq_draw_variable_rup_arrow(CEq* node);
  virtual void eq_draw_variable_rdown_arrow(CEq* node);
  virtual void eq_draw_variable_lup_arrow(CEq* node);
  virtual void eq_draw_variable_ldown_arrow(CEq* node);
  virtual void eq_draw_variable_lrup_arrow(CEq* node);
  virtual void eq_draw_variable_lrdown_arrow(CEq* node);
  virtual void eq_draw_variable_under_bracketline(CEq* node);
  virtual void eq_draw_variable_over_bracketline(CEq* node);
  virtual void eq_draw_variable_center_bracketline(CEq* node);
  virtual void eq_draw_variable_center_bracketline_center(CEq* node);
  virtual void eq_draw_variable_waveline(CEq* node);
  virtual void eq_draw_variable_diamondline(CEq* node);
  virtual void eq_draw_variable_unknown(CEq* node);

  // Extra stretchy operations of framed boxes.
  virtual void eq_draw_variable_frame_background(CEq* frameTemplate, CEq* colouredChild);

  // The node dispatch and the bookkeeping of the last drawing.
  void eq_draw_object(CEq* node);
  void eq_draw_variable_action(CEq* node);
  static void eq_draw_set_flag(CEq* node);
  static void eq_draw_set_frame2(CEq* node);
  void eq_draw(HRect origin, HRect lastOrigin);
  void eq_draw_all(HRect origin);

  CEqn* m_Eqn = nullptr;
  // Equation coordinates minus pane coordinates, now and at the last drawing.
  std::int32_t m_ScrollX = 0;
  std::int32_t m_ScrollY = 0;
  std::int32_t m_DrawnScrollX = 0;
  std::int32_t m_DrawnScrollY = 0;

  HOffScreen* m_OffScreen = nullptr;
  HOffScreen* m_OffScreenCopy = nullptr;
  // Set while every redraw must go straight to the pane (no offscreen images).
  bool m_DirectDraw = true;

 private:
  void SetBackColour();
  void DrawBackgrounds(CEq* node);
  void DrawBound(CEq* node, const HRect& absoluteFrame, const HRect& clip);

  vorne::Canvas* m_Pane;
};

// The guides of one node (bounds, frames, baselines, centre lines, nest shades).
void __draw_bound__(CEqn* eqn, vorne::Rect& frame, vorne::Rect& bounds, unsigned baseline, CEq* node);
// Records the fractional line width of the arrows' hairlines in a picture being recorded.
void SetPenRatio(double ratio);
