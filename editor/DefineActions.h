#pragma once
// The undoable replacement of an equation's definition tables: the size
// table, the spacing table with the relation switches, the style table, and
// all four at once (a style set). Each action keeps a copy of exactly the
// tables it replaces; undo and redo swap that copy with the equation's.
#include "editor/CAction.h"
#include "model/EqTables.h"
#include "model/EqTypes.h"

class CEq;

// The tables one action swaps (only those of its kind are used).
struct DefinitionTables {
  HUnit sizes[kSizeCount];
  HUnit spacings[kSpaceEntryCount];
  STYLE_TABLE styles[kStyleCount];
  char switches[kRelationRows * kRelationCols];
};

class CAction_DefineTables : public CAction {
 public:
  unsigned char UnDo() override;
  unsigned char ReDo() override;

 protected:
  enum Tables : unsigned { kSizes = 1, kSpacings = 2, kStyles = 4, kSwitches = 8 };
  CAction_DefineTables(CEqEdit* editor, ACTION_TYPE type, unsigned tables)
      : CAction(editor, type, 1), m_Tables(tables) {}
  // Saves the equation's tables of this kind and puts the given ones (null: kept) in.
  void Replace(const HUnit* sizes, const HUnit* spacings, const STYLE_TABLE* styles, const char* switches);
  // Swaps the saved tables with the equation's.
  void Swap();
  // Lays the whole equation out again and marks the editor changed.
  void Relayout();
  // The toolbar's part of undo and redo.
  virtual void ShowOnToolbar();

  unsigned m_Tables;
  DefinitionTables m_Saved{};
};

class CAction_Define_Size : public CAction_DefineTables {
 public:
  explicit CAction_Define_Size(CEqEdit* editor) : CAction_DefineTables(editor, kActionDefineSize, kSizes) {}
  unsigned char Do() override;
  virtual unsigned char Do(HUnit* sizes);
  unsigned char UnDo() override;
};

class CAction_Define_Spacing : public CAction_DefineTables {
 public:
  explicit CAction_Define_Spacing(CEqEdit* editor)
      : CAction_DefineTables(editor, kActionDefineSpacing, kSpacings | kSwitches) {}
  unsigned char Do() override { return false; }
  virtual unsigned char Do(HUnit* spacings, char* switches);
  unsigned char UnDo() override;
  unsigned char ReDo() override;

 protected:
  void ShowOnToolbar() override;
};

class CAction_Define_Style : public CAction_DefineTables {
 public:
  explicit CAction_Define_Style(CEqEdit* editor) : CAction_DefineTables(editor, kActionDefineStyle, kStyles) {}
  unsigned char Do() override;
  virtual unsigned char Do(STYLE_TABLE* styles);

 protected:
  void ShowOnToolbar() override {}
};

class CAction_Define_StyleSet : public CAction_DefineTables {
 public:
  explicit CAction_Define_StyleSet(CEqEdit* editor)
      : CAction_DefineTables(editor, kActionDefineStyleSet, kSizes | kSpacings | kStyles | kSwitches) {}
  unsigned char Do() override;
  virtual unsigned char Do(HUnit* sizes, HUnit* spacings, STYLE_TABLE* styles, char* switches);
};

// The two line-spacing measurements of the caret's box.
class CAction_LineSpacing : public CAction {
 public:
  explicit CAction_LineSpacing(CEqEdit* editor) : CAction(editor, kActionLineSpacing, 1) {}
  unsigned char Do() override { return false; }
  virtual unsigned char Do(HUnit* first, HUnit* second);
  unsigned char UnDo() override;
  unsigned char ReDo() override;

  CEq* m_Box = nullptr;
  HUnit m_Saved[2];

 private:
  unsigned char Swap(ActionState after);
};
