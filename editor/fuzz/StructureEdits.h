#pragma once
// The structural steps of the random edits: the integral, operator, arrow,
// bar, frame, division and matrix templates, accents on what precedes the
// caret, matrix rows and columns, fence delimiter changes, alignment,
// template properties and nudges.
#include "editor/CEqEdit.h"
#include "editor/FenceChangeActions.h"
#include "editor/MatrixActions.h"
#include "model/EqBuild.h"

#include <cstdint>
#include <vector>

namespace random_edits {

// One of each family of the structural templates.
inline const std::vector<PaletteItem>& StructureTemplates() {
  // clang-format off
  static const std::vector<PaletteItem> items = {
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_int_sub_super_box(i, 0, EQINTEGRAL_INT, 2); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_int_under_box(i, 1, EQINTEGRAL_OINT, 1); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_op_under_over_box(i, 609, 1); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_longarrow_under_over(i, EQVAR_rightarrow); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_overarrow(i, EQVAR_leftarrow); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_under(i, EQVAR_underbrace, 646); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_wide(i, 300); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_negate(i, EQVAR_slash); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_box(i, 0); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_rdivision_quotient(i); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_angle_division(i, EQVAR_angle_division_variable); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_buildrel(i); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_matrix(i, 2, 2, EQALIGN_H{1}, EQALIGN_V{0}); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_matrix(i, kMatrixLineCount, 1, EQALIGN_H{1}, EQALIGN_V{0}); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_left_right(i, EQVAR_lparen, EQVAR_rparen); },
      [](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_upper_horizontal(i, EQVAR_overbrace, 471); },
  };
  // clang-format on
  return items;
}

// An accent on what stands before the caret, as the accent palette chooses:
// a template is wrapped, a character carries it.
inline unsigned char AccentBeforeCaret(CEqEdit* e, do_info_t* i) {
  CEq* node = e->m_CurNode;
  if (!node || e->m_BlockOn) return 0;
  if (node->m_Type == EQ_TEMPLATE) return e->ed_make_temp_upper_accent(i, ACCENT_bar);
  if (node->m_Type == EQ_CHAR) return e->ed_make_through(i, node, ACCENT_not);
  return 0;
}

// Delimiter kinds the fence steps choose from; -1 is none.
constexpr EQVARIABLE kFenceKinds[] = {kNoDelimiter, EQVAR_lparen, EQVAR_rbracket, EQVAR_vline, EQVAR_overbrace};

// The boxes inside templates of `kinds`, in document order.
inline void BoxesInside(CEq* node, const std::vector<EQTEMP>& kinds, bool inside, std::vector<CEq*>& boxes) {
  for (; node; node = node->m_Next) {
    bool here = inside;
    for (EQTEMP kind : kinds) here = here || (node->m_Type == EQ_TEMPLATE && node->m_SubType == kind);
    if (here && node->m_Type == EQ_BOX) boxes.push_back(node);
    BoxesInside(node->m_Child, kinds, here, boxes);
  }
}

// Most structural steps act around the caret: it first moves to the start of
// a box inside a template they act on, when there is one.
template <typename ByteSource>
void CaretInside(CEqEdit& ed, ByteSource& in, const std::vector<EQTEMP>& kinds) {
  std::vector<CEq*> boxes;
  BoxesInside(ed.m_Root, kinds, false, boxes);
  const std::uint8_t pick = in.Next();
  if (boxes.empty() || pick % 4 == 0) return;  // sometimes the caret stays where it is
  ed.ed_hide_caret();
  ed.m_BlockOn = 0;
  ed.m_CurBox = boxes[pick % boxes.size()];
  ed.m_CurNode = nullptr;
  ed.ed_refresh_after_change();
  ed.m_ActionMgr.m_MergeNext = 0;
}

template <typename ByteSource>
void StructureStep(CEqEdit& ed, ByteSource& in) {
  const std::uint8_t step = in.Next() % 9;
  if (step >= 2 && step <= 6) {
    const bool matrixStep = step == 2 || step == 3 || step == 6;
    CaretInside(ed, in,
                matrixStep ? std::vector<EQTEMP>{EQTEMP_matrix}
                : step == 4
                    ? std::vector<EQTEMP>{EQTEMP_left_right, EQTEMP_left, EQTEMP_right}
                    : std::vector<EQTEMP>{EQTEMP_under, EQTEMP_over, EQTEMP_upper_horizontal, EQTEMP_lower_horizontal});
  }
  // clang-format off
  switch (step) {
    case 0: ed.ETemplate(StructureTemplates()[in.Next() % StructureTemplates().size()]); break;
    case 1: ed.ETemplate(AccentBeforeCaret); break;
    case 2: ed.EMatrix_Add(in.Next() % 2 ? EQMATRIX_ROW : EQMATRIX_COLUMN, in.Next() % 2); break;
    case 3: ed.EMatrix_Del(in.Next() % 2 ? EQMATRIX_ROW : EQMATRIX_COLUMN); break;
    case 4: {
      const EQVARIABLE left = kFenceKinds[in.Next() % 5];
      ed.EChange_Fence_Type(left, kFenceKinds[in.Next() % 5]);
      break;
    }
    case 5: {
      const EQVARIABLE over = kFenceKinds[in.Next() % 5];
      ed.EChange_Horizontal_Fence(over, kFenceKinds[in.Next() % 5], in.Next() % 2);
      break;
    }
    case 6: {  // the matrix dialog's replacement of the matrix around the caret
      CEq* old = CEqn::eq_find_template(ed.m_CurBox, EQTEMP_matrix);
      if (!old) break;
      const int columns = 1 + in.Next() % 4;
      // The action owns the new matrix, whether it takes it or not.
      ed.EMatrix_Change(old, eq_make_matrix(columns, 1 + in.Next() % 4, EQALIGN_H{1}, EQALIGN_V{0}));
      break;
    }
    case 7: {  // a nudge of the selection by a step or to a value
      const std::uint8_t how = in.Next() % 5;
      if (how == 0) ed.ENudge_Left();
      if (how == 1) ed.ENudge_Right();
      if (how == 2) ed.ENudge_Up();
      if (how == 3) ed.ENudge_Down();
      if (how == 4) ed.ENudge_Set(static_cast<std::int8_t>(in.Next()) * 30, static_cast<std::int8_t>(in.Next()));
      break;
    }
    case 8: {  // an alignment or a template property around the caret
      const std::uint8_t value = in.Next();
      switch (in.Next() % 9) {
        case 0: ed.EAlignment(1 + value % 3, EQALIGN_H{value % 7}, EQALIGN_V{value % 3}); break;
        case 1: ed.EFence_Alignment(value % 4); break;
        case 2: ed.ERoot_Alignment(value % 4); break;
        case 3: ed.ELargeOP_Alignment(value % 4); break;
        case 4: ed.EBoxHeight(static_cast<char>(value % 4)); break;
        case 5: ed.EBoxUnderline(ed.m_CurBox, value % 2 ? 4 : 8); break;
        case 6: ed.EChange_Frame_Type(value % 10); break;
        case 7: ed.ELimit_Position(); break;
        case 8: ed.EChange_Variable_Integral(); break;
      }
      break;
    }
  }
  // clang-format on
}

}  // namespace random_edits
