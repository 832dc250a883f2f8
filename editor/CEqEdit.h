#pragma once
// The editable equation: an equation with a caret, a selection (the block),
// the attributes new nodes receive, and the undo manager that every user
// operation goes through.
#include "editor/BlockCopy.h"
#include "editor/CActionMgr.h"
#include "editor/HotKeys.h"
#include "editor/KeyCommands.h"
#include "editor/PaletteGroups.h"
#include "editor/PasteRecord.h"
#include "editor/InsertRecord.h"
#include "foundation/HFontInfo.h"
#include "foundation/HRect.h"
#include "foundation/HString.h"
#include "model/CEqn.h"
#include "platform/gfx/Region.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vorne::ui {
class LPane;
}
class CAction_BlockDelete;
class CEqEdit;
enum EQMATRIX_ROW_COL : std::int32_t;
class EditorWindowHooks;
using PaletteItem = std::function<unsigned char(CEqEdit*, do_info_t*)>;
// The function of the palette item at (group, item); empty when there is none.
using PaletteLookup = std::function<PaletteItem(short group, short item)>;

// Bits of CEqEdit::m_Status.
constexpr std::uint8_t kStatusModified = 0x01;       // changed since the last save
constexpr std::uint8_t kStatusSkipTemplates = 0x02;  // horizontal moves step over whole templates
constexpr std::uint8_t kStatusRestyle = 0x04;        // the current attributes must be read again
constexpr std::uint8_t kStatusRecoveryDirty = 0x08;  // changed since the last auto-recovery save
// What an edit sets.
constexpr std::uint8_t kStatusEdited = kStatusModified | kStatusRestyle | kStatusRecoveryDirty;

// Bits of CEqEdit::m_CurValid.
constexpr std::uint32_t kValidSize = 0x001;
constexpr std::uint32_t kValidStyle = 0x002;
constexpr std::uint32_t kValidFromCaretNode = 0x004;
constexpr std::uint32_t kValidFontName = 0x008;
constexpr std::uint32_t kValidFontSize = 0x010;
constexpr std::uint32_t kValidFace = 0x020;
constexpr std::uint32_t kValidColor = 0x040;
constexpr std::uint32_t kValidAlignH = 0x080;
constexpr std::uint32_t kValidAlignV = 0x100;

// The alignment a fence, large-operator or other template keeps in the first
// word of its template data; a box's underline option (0, 4 or 8).
using EQALIGN_FENCE = std::int32_t;
using EQALIGN_LARGEOP = std::int32_t;
using EQALIGN_TEMPLATE = std::int32_t;
using BOX_UNDERLINE = std::int32_t;

// Flag bits of the caret node that new nodes take over (bits 1 to 7, 12, 20 and 21).
constexpr std::uint32_t kCurrentFlagsMask = EQF_OWN_ATTRIBUTES_COLOR;

class CEqEdit : public CEqn {
 public:
  CEqEdit();
  ~CEqEdit() override;

  int SetContent(CEq* root, unsigned char layout) override;

  // Caret and selection model.
  void ed_initial_editor();
  void ed_set_current_index();
  void ed_set_current_style();
  void ed_set_caret_pos();
  void ed_set_ref_caret_pos();
  static std::int32_t ed_get_node_index(CEq* parent, CEq* node);
  void ed_hide_caret();
  void ed_show_caret();
  void ed_caret();
  void ed_select_all();
  // Every node of the slot takes its default style and size (moved content,
  // and an equation restyled from outside).
  void ed_set_default_style_in(CEq* slot);
  // The selected child of a template or character (selection shape 4).
  bool ed_template_child_selected() const;
  // Recomputes indices, attributes and caret after a change (the tail of
  // every operation's calling protocol).
  void ed_refresh_after_change(bool keepRefCaretX = false);

  // Block copy, exchange and delete.
  void ed_copy_info(CEq* from, CEq* to);
  CEq* ed_copy_node(CEq* node);
  bool ed_block_copy(ed_block_copy_t* record);
  void ed_dispose_block_copy(ed_block_copy_t* record);
  void ed_exchange_info(CEq* a, CEq* b);
  CEq* ed_exchange_node(CEq* a, CEq* b);
  bool ed_block_exchange(ed_block_copy_t* record);
  bool ed_swap_node(CEq* oldNode, CEq* newNode);
  bool ed_block_delete();

  // Template builders.
  unsigned char ed_make_temp_left_right(do_info_t* info, EQVARIABLE left, EQVARIABLE right);
  unsigned char ed_make_temp_left(do_info_t* info, EQVARIABLE kind);
  unsigned char ed_make_temp_right(do_info_t* info, EQVARIABLE kind);
  unsigned char ed_make_temp_upper_horizontal(do_info_t* info, EQVARIABLE kind, int code);
  unsigned char ed_make_temp_lower_horizontal(do_info_t* info, EQVARIABLE kind, int code);
  unsigned char ed_make_temp_mid(do_info_t* info, EQVARIABLE kind);
  unsigned char ed_make_temp_vertical_fraction(do_info_t* info, EQVARIABLE kind);
  unsigned char ed_make_temp_script_vertical_fraction(do_info_t* info);
  unsigned char ed_make_temp_diagonal_fraction(do_info_t* info);
  unsigned char ed_make_temp_script_diagonal_fraction(do_info_t* info);
  unsigned char ed_make_temp_slash_fraction(do_info_t* info);
  unsigned char ed_make_temp_sqrt(do_info_t* info);
  unsigned char ed_make_temp_root_of(do_info_t* info);
  unsigned char ed_make_temp_rsqrt(do_info_t* info);
  unsigned char ed_make_temp_rroot_of(do_info_t* info);
  unsigned char ed_make_temp_division(do_info_t* info);
  unsigned char ed_make_temp_division_quotient(do_info_t* info);
  unsigned char ed_make_temp_subscript_superscript(do_info_t* info);
  unsigned char ed_make_temp_subscript(do_info_t* info);
  unsigned char ed_make_temp_superscript(do_info_t* info);
  unsigned char ed_make_temp_lsubscript_lsuperscript(do_info_t* info);
  unsigned char ed_make_temp_lsubscript(do_info_t* info);
  unsigned char ed_make_temp_lsuperscript(do_info_t* info);
  unsigned char ed_make_temp_under_over_script(do_info_t* info);
  unsigned char ed_make_temp_under_script(do_info_t* info);
  unsigned char ed_make_temp_over_script(do_info_t* info);
  unsigned char ed_make_temp_slot_full(do_info_t* info);
  unsigned char ed_make_temp_slot_symbol(do_info_t* info);
  unsigned char ed_make_temp_op_sub_super(do_info_t* info);
  unsigned char ed_make_temp_op_sub(do_info_t* info);
  unsigned char ed_make_temp_op_super(do_info_t* info);
  unsigned char ed_make_temp_op_under_over(do_info_t* info);
  unsigned char ed_make_temp_op_under(do_info_t* info);
  unsigned char ed_make_temp_op_over(do_info_t* info);

  // Integral and large-operator builders.
  unsigned char ed_make_temp_int_box(do_info_t* info, unsigned char stretchy, EQINTEGRAL kind, int count);
  unsigned char ed_make_temp_int_sub_box(do_info_t* info, unsigned char stretchy, EQINTEGRAL kind, int count);
  unsigned char ed_make_temp_int_sub_super_box(do_info_t* info, unsigned char stretchy, EQINTEGRAL kind, int count);
  unsigned char ed_make_temp_int_under_box(do_info_t* info, unsigned char stretchy, EQINTEGRAL kind, int count);
  unsigned char ed_make_temp_int_under_over_box(do_info_t* info, unsigned char stretchy, EQINTEGRAL kind, int count);
  unsigned char ed_make_temp_op_box(do_info_t* info, int symbol, int count);
  unsigned char ed_make_temp_op_sub_box(do_info_t* info, int symbol, int count);
  unsigned char ed_make_temp_op_sub_super_box(do_info_t* info, int symbol, int count);
  unsigned char ed_make_temp_op_under_box(do_info_t* info, int symbol, int count);
  unsigned char ed_make_temp_op_under_over_box(do_info_t* info, int symbol, int count);

  // Arrow, bar, frame, division, build-relation and matrix builders.
  unsigned char ed_make_temp_longarrow_under_over(do_info_t* info, EQVARIABLE shape);
  unsigned char ed_make_temp_longarrow_under(do_info_t* info, EQVARIABLE shape);
  unsigned char ed_make_temp_longarrow_over(do_info_t* info, EQVARIABLE shape);
  unsigned char ed_make_temp_underarrow(do_info_t* info, EQVARIABLE shape);
  unsigned char ed_make_temp_overarrow(do_info_t* info, EQVARIABLE shape);
  unsigned char ed_make_temp_centerarrow(do_info_t* info, EQVARIABLE shape);
  unsigned char ed_make_temp_under(do_info_t* info, EQVARIABLE shape, int code);
  unsigned char ed_make_temp_over(do_info_t* info, EQVARIABLE shape, int code);
  unsigned char ed_make_temp_wide(do_info_t* info, int code);
  unsigned char ed_make_temp_negate(do_info_t* info, EQVARIABLE shape);
  unsigned char ed_make_temp_box(do_info_t* info, BOX_STYLE style);
  unsigned char ed_make_temp_rdivision(do_info_t* info);
  unsigned char ed_make_temp_rdivision_quotient(do_info_t* info);
  unsigned char ed_make_temp_angle_division(do_info_t* info, EQVARIABLE shape);
  unsigned char ed_make_temp_buildrel(do_info_t* info);
  unsigned char ed_make_temp_matrix(do_info_t* info, int columns, int rows, EQALIGN_H alignH, EQALIGN_V alignV);

  // Accents on what stands before the caret: a template (with its scripts)
  // wrapped in an accent template, or an accent attached to a character.
  unsigned char ed_make_temp_left_accent(do_info_t* info, ACCENT accent);
  unsigned char ed_make_temp_upper_accent(do_info_t* info, ACCENT accent);
  unsigned char ed_make_temp_right_accent(do_info_t* info, ACCENT accent);
  unsigned char ed_make_left_accent(do_info_t* info, CEq* node, ACCENT accent);
  unsigned char ed_make_right_accent(do_info_t* info, CEq* node, ACCENT accent);
  unsigned char ed_make_upper_accent(do_info_t* info, CEq* node, ACCENT accent);
  unsigned char ed_make_through(do_info_t* info, CEq* node, ACCENT accent);

  // Single-node builders.
  unsigned char ed_make_temp_english(do_info_t* info, unsigned short code);
  unsigned char ed_make_temp_symbol(do_info_t* info, unsigned short code);
  unsigned char ed_make_temp_twobyte(do_info_t* info, int lead, int trail);
  unsigned char ed_make_temp_space(do_info_t* info, char code);
  unsigned char ed_make_temp_align(do_info_t* info);
  unsigned char ed_make_temp_mathstruct(do_info_t* info, MATH_STRUCT kind);

  // What the builders share.
  unsigned char ed_insert_template(do_info_t* info, const std::function<CEq*()>& make, const TemplateProfile& profile);
  // The second half of the procedure, for a built and stamped template that it
  // takes over: the selection, the record, the link at the caret, the caret
  // in `target`.
  unsigned char ed_place_template(do_info_t* info, CEq* templ, CEq* target);
  unsigned char ed_insert_node(do_info_t* info, CEq* node, std::int32_t kind);
  // Gives a new node the current size, font, attribute bits (of `attributeMask`) and colour.
  void ed_stamp(CEq* node, std::int32_t size, bool font, std::uint32_t attributeMask);
  // Links a node at the caret and indexes it in the caret box.
  void ed_link_at_caret(CEq* node);
  // A selection that covers nothing: a whole box other than a non-empty root.
  bool ed_block_is_empty() const;
  void ed_drop_empty_block();
  // Removes the selection through a done deletion handed to the caller; `refused` when it could not.
  CAction_BlockDelete* ed_replace_block(bool& refused);

  // Alignment of lines, matrices and templates.
  bool ed_set_align(CEq* node, unsigned int which, EQALIGN_H h, EQALIGN_V v);
  bool ed_set_block_align(unsigned int which, EQALIGN_H h, EQALIGN_V v);
  bool ed_set_normal_align(unsigned int which, EQALIGN_H h, EQALIGN_V v);
  bool ed_set_fence_align(EQALIGN_FENCE a, EQALIGN_FENCE& old);
  bool ed_set_largeOp_align(EQALIGN_LARGEOP a, EQALIGN_LARGEOP& old);
  bool ed_set_template_align(EQALIGN_TEMPLATE a, EQALIGN_TEMPLATE& old);
  bool ed_get_align_h(CEq* node, unsigned char& found, EQALIGN_H& h);
  bool ed_get_align_v(CEq* node, unsigned char& found, EQALIGN_V& v);
  bool ed_get_normal_align_h(EQALIGN_H& h);
  bool ed_get_normal_align_v(EQALIGN_V& v);
  bool ed_get_block_align_h(unsigned char& found, EQALIGN_H& h);
  bool ed_get_block_align_v(unsigned char& found, EQALIGN_V& v);

  // Nudging: offsets of nodes away from their laid-out place.
  void ed_nudge_offset_move(CEq* node, long dx, long dy);
  void ed_nudge_move(CEq* node, long x, long y);
  void ed_nudge_block_offset_move(long dx, long dy);
  void ed_nudge_block_move(long x, long y);
  void ed_nudge_up();
  void ed_nudge_down();
  void ed_nudge_left();
  void ed_nudge_right();
  bool ed_get_block_nudge_offset(HPoint& out);
  bool ed_equal_nudge_offset(CEq* node, HPoint p);
  void ed_adjust_register_nudge(CEq* subtree, unsigned char add);
  // The same for each node of a run of siblings, `first` through `last`
  // (through the end of the list when `last` is null).
  void ed_adjust_register_nudge_run(CEq* first, CEq* last, unsigned char add);
  // One nudge step at the current view rate, in layout units.
  std::int16_t ed_nudge_step() const;

  // The clipboard copy of the selection (its own equation text).
  bool ed_copy();

  // Undoable and one-time user operations.
  unsigned char EBlockDelete();
  unsigned char EDel();
  unsigned char EBackDelete();
  unsigned char ECut();
  unsigned char ECopy();
  unsigned char ESelect_All();
  unsigned char EChar(unsigned char c);
  unsigned char EReturn();
  unsigned char ESymbol(const PaletteItem& item);
  unsigned char ETemplate(const PaletteItem& item);
  unsigned char EMatrix_Add(EQMATRIX_ROW_COL which, unsigned char before);
  unsigned char EMatrix_Del(EQMATRIX_ROW_COL which);
  unsigned char EMatrix_Change(CEq* oldMatrix, CEq* newMatrix);
  unsigned char EChange_Fence_Type(EQVARIABLE left, EQVARIABLE right);
  unsigned char EChange_Horizontal_Fence(EQVARIABLE over, EQVARIABLE under, bool label);
  unsigned char EAlignment(unsigned int which, EQALIGN_H h, EQALIGN_V v);
  unsigned char EFence_Alignment(EQALIGN_FENCE value);
  unsigned char ERoot_Alignment(EQALIGN_TEMPLATE value);
  unsigned char ELargeOP_Alignment(EQALIGN_LARGEOP value);
  unsigned char EScriptBox_Alignment(CEq* templ, char alignment, short shift);
  unsigned char EFence_Height(CEq* templ, short height);
  unsigned char EBoxHeight(char mode);
  unsigned char EBoxUnderline(CEq* box, BOX_UNDERLINE underline);
  unsigned char EChange_Frame_Type(BOX_STYLE style);
  unsigned char EChange_LargeOpSymbol(CEq* node, unsigned int symbol);
  unsigned char ELimit_Position();
  unsigned char EChange_Variable_Integral();
  unsigned char ENudge_Left();
  unsigned char ENudge_Right();
  unsigned char ENudge_Up();
  unsigned char ENudge_Down();
  unsigned char ENudge_Set(long x, long y);
  // Replace the equation's definition tables (a null table is kept).
  unsigned char EDefine_Size(HUnit* sizes);
  unsigned char EDefine_Spacing(HUnit* spacings, char* switches);
  unsigned char EDefine_Style(STYLE_TABLE* styles);
  unsigned char EDefine_StyleSet(HUnit* sizes, HUnit* spacings, STYLE_TABLE* styles, char* switches);
  // The two line-spacing measurements of the caret's box (above and below the
  // line); false when either is null or both are as they were.
  unsigned char ELineSpacing(HUnit* first, HUnit* second);

  // Where the window feedback goes (not owned; may be null).
  void SetWindowHooks(EditorWindowHooks* hooks);

  // Lays out what an edit marked and sets the change bits.
  void ed_layout_after_edit();

  CEq* m_CurBox = nullptr;
  CEq* m_CurNode = nullptr;
  CEq* m_AnchorBox = nullptr;
  CEq* m_AnchorNode = nullptr;
  CEq* m_BlockBox1 = nullptr;
  CEq* m_BlockBox2 = nullptr;
  CEq* m_BlockNode1 = nullptr;
  CEq* m_BlockNode2 = nullptr;
  std::int32_t m_CurBoxIndex = 0;
  std::int32_t m_CurNodeIndex = -1;
  std::int32_t m_BlockBox1Index = -1;
  std::int32_t m_BlockBox2Index = -1;
  std::int32_t m_BlockNode1Index = -1;
  std::int32_t m_BlockNode2Index = -1;
  std::int32_t m_CurSize = 0;
  std::int32_t m_CurStyle = 0;
  HFontInfo m_CurFont;
  std::uint32_t m_CurFlags = 0;
  std::uint32_t m_CurValid = 0;
  std::uint32_t m_CurColor = 0;
  HRect m_CaretFrame;
  HRect m_CaretBounds;
  std::int32_t m_CaretX = 0;
  std::int32_t m_RefCaretX = 0;
  std::uint8_t m_CaretOn = 0;
  std::uint8_t m_CaretDrawn = 0;
  std::uint8_t m_BlockOn = 0;
  std::uint8_t m_BlockDrawn = 0;
  std::uint8_t m_Extending = 0;
  std::int32_t m_HotKeyState = 0;
  std::uint8_t m_Status = 0;
  HString m_CurFontName;
  float m_CurFontSize = 0;
  std::int16_t m_CurFace = 0;
  EQALIGN_H m_CurAlignH{};
  EQALIGN_V m_CurAlignV{};
  std::uint8_t m_SizeUnit = 0;
  vorne::RgnHandle m_BlockRgn = nullptr;
  CActionMgr m_ActionMgr;

#include "editor/NavigationMembers.inc"
#include "editor/PaletteTableMembers.inc"
#include "editor/ClipboardMembers.inc"

 private:
  // Moves a kept copy into a template's target slot; the last moved node of a box slot.
  CEq* ed_fill_slot(CEq*& target, ed_block_copy_t& kept);
  void ReadCaretAttributes();
  void ReadSelectionAttributes();
  // The registered-operation protocol: runs a new action and hands it to the
  // manager (editor/RegisteredOperation.h).
  template <typename Action, typename... Args>
  unsigned char RunRegistered(Args&&... args);
};

// The process-wide tick of the last caret toggle, shared by every editor.
extern std::uint32_t gLastCaretToggle;
