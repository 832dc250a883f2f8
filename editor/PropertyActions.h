#pragma once
// The actions that change one setting of a template or box without changing
// the equation's content: line and matrix alignment, the alignment kept by
// fences, large operators and the other aligned templates, script-box
// alignment and shift, fence height, box height options and underline, frame
// style, large-operator symbol, limit position and the integral sign's form.
// Each keeps its target and the old value and swaps old and new on every
// undo and redo.
#include "editor/CAction.h"
#include "editor/CEqEdit.h"

#include <cstdint>
#include <vector>

class CEq;

// The caret of the moment an action was done, put back on undo and redo with
// the selection cleared.
struct SavedCaret {
  CEq* box = nullptr;
  CEq* node = nullptr;
  void Save(const CEqEdit& ed);
  void Restore(CEqEdit& ed) const;
};

// The tail of every change: everything laid out anew, the change bits set.
void ed_finish_property_change(CEqEdit& ed);

// One alignment value pair as it stood: of a multibox, a matrix column or a matrix.
struct AlignRecord {
  CEq* node;
  EQALIGN_H h;
  EQALIGN_V v;
};

class CAction_Alignment : public CAction {
 public:
  explicit CAction_Alignment(CEqEdit* editor) : CAction(editor, kActionAlignment, 1) {}
  unsigned char Do() override { return false; }
  unsigned char Do(unsigned int which, EQALIGN_H h, EQALIGN_V v);
  unsigned char UnDo() override;
  unsigned char ReDo() override;

  // The selection (when one was shown) and the caret.
  CEq* m_StartBox = nullptr;
  CEq* m_EndBox = nullptr;
  CEq* m_StartNode = nullptr;
  CEq* m_EndNode = nullptr;
  std::uint8_t m_Selected = 0;
  SavedCaret m_Caret;
  // Every alignment the change touched, with the value to exchange.
  std::vector<AlignRecord> m_Saved;

 private:
  unsigned char Exchange(ActionState after);
};

// The fence, root-like and large-operator alignments: the nearest template of
// the family around the caret keeps one value.
class TemplateAlignmentAction : public CAction {
 public:
  using CAction::CAction;
  unsigned char Do() override { return false; }
  unsigned char Do(std::int32_t value);
  unsigned char UnDo() override;
  unsigned char ReDo() override;

  SavedCaret m_Caret;
  std::int32_t m_SavedValue = 0;

 protected:
  virtual bool Set(std::int32_t value, std::int32_t& old) = 0;

 private:
  unsigned char Exchange(ActionState after);
};

class CAction_Fence_Alignment : public TemplateAlignmentAction {
 public:
  explicit CAction_Fence_Alignment(CEqEdit* editor) : TemplateAlignmentAction(editor, kActionFenceAlignment, 1) {}

 protected:
  bool Set(std::int32_t value, std::int32_t& old) override { return m_Editor->ed_set_fence_align(value, old); }
};

class CAction_Root_Alignment : public TemplateAlignmentAction {
 public:
  explicit CAction_Root_Alignment(CEqEdit* editor) : TemplateAlignmentAction(editor, kActionRootAlignment, 1) {}

 protected:
  bool Set(std::int32_t value, std::int32_t& old) override { return m_Editor->ed_set_template_align(value, old); }
};

class CAction_LargeOp_Alignment : public TemplateAlignmentAction {
 public:
  explicit CAction_LargeOp_Alignment(CEqEdit* editor) : TemplateAlignmentAction(editor, kActionLargeOpAlignment, 1) {}

 protected:
  bool Set(std::int32_t value, std::int32_t& old) override { return m_Editor->ed_set_largeOp_align(value, old); }
};

// A value of one node swapped on every undo and redo.
class SwappedValueAction : public CAction {
 public:
  using CAction::CAction;
  unsigned char Do() override { return false; }
  unsigned char UnDo() override;
  unsigned char ReDo() override;
  CEq* m_Target = nullptr;

 protected:
  // Puts the kept value in place and keeps the one it replaced.
  virtual void Swap() = 0;
  // Whether undo and redo must come in turn (done, then undone, then done).
  virtual bool StrictOrder() const { return false; }
  // Puts back the caret of the moment of Do, when the action keeps one.
  virtual void RestoreCaret() {}
};

class CAction_ScriptBox_Alignment : public SwappedValueAction {
 public:
  explicit CAction_ScriptBox_Alignment(CEqEdit* editor) : SwappedValueAction(editor, kActionScriptBoxAlignment, 1) {}
  using SwappedValueAction::Do;
  unsigned char Do(CEq* templ, char alignment, short shift);
  std::int8_t m_SavedAlignment = 0;
  std::int16_t m_SavedShift = 0;

 protected:
  void Swap() override;
};

class CAction_Fence_Height : public SwappedValueAction {
 public:
  explicit CAction_Fence_Height(CEqEdit* editor) : SwappedValueAction(editor, kActionFenceHeight, 1) {}
  using SwappedValueAction::Do;
  unsigned char Do(CEq* templ, short height);
  std::int16_t m_SavedHeight = 0;

 protected:
  void Swap() override;
};

class CAction_BoxHeight : public SwappedValueAction {
 public:
  explicit CAction_BoxHeight(CEqEdit* editor) : SwappedValueAction(editor, kActionBoxHeight, 1) {}
  using SwappedValueAction::Do;
  unsigned char Do(char mode);
  std::uint8_t m_SavedMode = 0;

 protected:
  void Swap() override;
  bool StrictOrder() const override { return true; }
};

class CAction_BoxUnderline : public SwappedValueAction {
 public:
  explicit CAction_BoxUnderline(CEqEdit* editor) : SwappedValueAction(editor, kActionBoxUnderline, 1) {}
  using SwappedValueAction::Do;
  unsigned char Do(CEq* box, BOX_UNDERLINE underline);
  std::uint8_t m_SavedUnderline = 0;

 protected:
  void Swap() override;
  bool StrictOrder() const override { return true; }
};

// The selection ends and the caret, put back with the selection cleared.
struct SavedBlock {
  CEq* startBox = nullptr;
  CEq* endBox = nullptr;
  CEq* startNode = nullptr;
  CEq* endNode = nullptr;
  SavedCaret caret;
  void Save(const CEqEdit& ed);
  void Restore(CEqEdit& ed) const;
};

class CAction_Change_Frame_Type : public SwappedValueAction {
 public:
  explicit CAction_Change_Frame_Type(CEqEdit* editor) : SwappedValueAction(editor, kActionChangeFrameType, 1) {}
  using SwappedValueAction::Do;
  unsigned char Do(BOX_STYLE style);
  SavedBlock m_Block;
  BOX_STYLE m_SavedStyle = 0;

 protected:
  void Swap() override;
  void RestoreCaret() override { m_Block.Restore(*m_Editor); }
};

class CAction_Change_LargeOp : public SwappedValueAction {
 public:
  explicit CAction_Change_LargeOp(CEqEdit* editor) : SwappedValueAction(editor, kActionChangeLargeOp, 1) {}
  using SwappedValueAction::Do;
  unsigned char Do(CEq* node, unsigned int symbol);
  SavedBlock m_Block;
  std::int32_t m_SavedSymbol = 0;

 protected:
  void Swap() override;
  void RestoreCaret() override { m_Block.Restore(*m_Editor); }
};

// The limits of an operator or integral beside it or above and below it.
class CAction_Change_Limit_Position : public SwappedValueAction {
 public:
  explicit CAction_Change_Limit_Position(CEqEdit* editor) : SwappedValueAction(editor, kActionChangeLimitPosition, 1) {}
  unsigned char Do() override;
  SavedCaret m_Caret;

 protected:
  void Swap() override;
  void RestoreCaret() override { m_Caret.Restore(*m_Editor); }
};

// The integral sign as a stretchy shape or a fixed sign.
class CAction_Change_Variable_Integral : public SwappedValueAction {
 public:
  explicit CAction_Change_Variable_Integral(CEqEdit* editor)
      : SwappedValueAction(editor, kActionChangeVariableIntegral, 1) {}
  unsigned char Do() override;
  SavedCaret m_Caret;

 protected:
  void Swap() override;
  void RestoreCaret() override { m_Caret.Restore(*m_Editor); }
};
