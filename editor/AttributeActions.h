#pragma once
// The undoable attribute changes of the selection. Each keeps a deep copy of
// the selected nodes made before the change; undo and redo both exchange
// that copy with the nodes in the tree, so one record serves both ways.
#include "editor/BlockCopy.h"
#include "editor/CAction.h"
#include "foundation/HString.h"
#include "model/EqTypes.h"

#include <functional>

class CEq;

class CAction_BlockAttribute : public CAction {
 public:
  // `caretKept`: the action also puts the caret back on undo and redo.
  // `alertWithoutSelection`: a missing selection is reported, not only refused.
  // `strictStates`: undo only from done and redo only from undone.
  CAction_BlockAttribute(CEqEdit* editor, ACTION_TYPE type, bool caretKept, bool alertWithoutSelection,
                         bool strictStates)
      : CAction(editor, type, 1),
        m_CaretKept(caretKept),
        m_AlertWithoutSelection(alertWithoutSelection),
        m_StrictStates(strictStates) {}
  ~CAction_BlockAttribute() override;
  unsigned char UnDo() override;
  unsigned char ReDo() override;

 protected:
  // Keeps the selection, copies it and applies `change` to it.
  unsigned char DoChange(const std::function<void()>& change);
  // What a kind changes outside the copied nodes, exchanged with them.
  virtual void ExchangeOutsideCopy() {}

 private:
  unsigned char Exchange(ActionState after);

  const bool m_CaretKept;
  const bool m_AlertWithoutSelection;
  const bool m_StrictStates;
  CEq* m_BlockBox1 = nullptr;
  CEq* m_BlockBox2 = nullptr;
  CEq* m_BlockNode1 = nullptr;
  CEq* m_BlockNode2 = nullptr;
  CEq* m_CaretBox = nullptr;
  CEq* m_CaretNode = nullptr;
  ed_block_copy_t* m_Kept = nullptr;
};

class CAction_Eq_Size : public CAction_BlockAttribute {
 public:
  explicit CAction_Eq_Size(CEqEdit* editor) : CAction_BlockAttribute(editor, kActionEqSize, false, true, false) {}
  unsigned char Do() override { return false; }
  unsigned char Do(EQSIZE size);
};

class CAction_Eq_Style : public CAction_BlockAttribute {
 public:
  explicit CAction_Eq_Style(CEqEdit* editor) : CAction_BlockAttribute(editor, kActionEqStyle, false, true, false) {}
  unsigned char Do() override { return false; }
  unsigned char Do(EQSTYLE style);
};

class CAction_Font_Face : public CAction_BlockAttribute {
 public:
  explicit CAction_Font_Face(CEqEdit* editor) : CAction_BlockAttribute(editor, kActionFontFace, true, true, false) {}
  unsigned char Do() override { return false; }
  unsigned char Do(short face, short set, bool plainFirst);
};

class CAction_Font_Name : public CAction_BlockAttribute {
 public:
  explicit CAction_Font_Name(CEqEdit* editor) : CAction_BlockAttribute(editor, kActionFontName, true, false, false) {}
  unsigned char Do() override { return false; }
  unsigned char Do(HString& name);
};

class CAction_Font_Size : public CAction_BlockAttribute {
 public:
  explicit CAction_Font_Size(CEqEdit* editor) : CAction_BlockAttribute(editor, kActionFontSize, true, true, false) {}
  unsigned char Do() override { return false; }
  unsigned char Do(float points, bool relative);
};

class CAction_Default_Style : public CAction_BlockAttribute {
 public:
  explicit CAction_Default_Style(CEqEdit* editor)
      : CAction_BlockAttribute(editor, kActionDefaultStyle, false, true, true) {}
  unsigned char Do() override;
};

class CAction_Color : public CAction_BlockAttribute {
 public:
  explicit CAction_Color(CEqEdit* editor) : CAction_BlockAttribute(editor, kActionColor, true, false, true) {}
  unsigned char Do() override;  // needs its colour: raises 'asrt'
  unsigned char Do(unsigned int colour);

 protected:
  // A selection over lines also colours the upper line itself, which the
  // copy of the selected nodes does not hold: its colour is kept here.
  void ExchangeOutsideCopy() override;

 private:
  CEq* m_UpperLine = nullptr;
  std::int32_t m_UpperLineColour = 0;
  bool m_UpperLineOwnColour = false;
};

// The background colour of one node, or of the whole equation.
class CAction_BackColor : public CAction {
 public:
  explicit CAction_BackColor(CEqEdit* editor) : CAction(editor, kActionBackColor, 1) {}
  unsigned char Do() override;  // raises 'asrt'
  unsigned char Do(unsigned int) { return false; }
  unsigned char Do(unsigned int colour, CEq* node);
  unsigned char UnDo() override;
  unsigned char ReDo() override;

 private:
  void SwapColour();
  void Relayout();

  CEq* m_CaretBox = nullptr;
  CEq* m_CaretNode = nullptr;
  CEq* m_Target = nullptr;
  std::int32_t m_SavedColour = 0;
};
