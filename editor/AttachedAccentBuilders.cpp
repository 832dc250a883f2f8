// The builders that attach an accent to a character node: the accent takes
// the character's colour and size, and the caret stays where it was.
#include "editor/CEqEdit.h"
#include "model/EqBuild.h"

namespace {

unsigned char Attach(CEqEdit& ed, do_info_t* info, CEq* node, ACCENT accent, CEq* (*attach)(CEq*, ACCENT)) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  info->base = nullptr;
  CEq* mark = attach(node, accent);  // null unless `node` is a character
  if (!mark) return 0;
  mark->m_Color = node->m_Color;
  mark->m_Size = node->m_Size;
  info->kind = kInsertAccent;
  info->base = node;
  info->node = mark;
  ed.set_recalc_flag(mark);
  return 1;
}

}  // namespace

unsigned char CEqEdit::ed_make_left_accent(do_info_t* info, CEq* node, ACCENT accent) {
  return Attach(*this, info, node, accent, eq_make_left_accent);
}

unsigned char CEqEdit::ed_make_right_accent(do_info_t* info, CEq* node, ACCENT accent) {
  return Attach(*this, info, node, accent, eq_make_right_accent);
}

unsigned char CEqEdit::ed_make_upper_accent(do_info_t* info, CEq* node, ACCENT accent) {
  return Attach(*this, info, node, accent, eq_make_upper_accent);
}

unsigned char CEqEdit::ed_make_through(do_info_t* info, CEq* node, ACCENT accent) {
  return Attach(*this, info, node, accent, eq_make_through_accent);
}
