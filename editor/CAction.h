#pragma once
// The action base: every user edit is a command object that does the change
// once and can take it back and do it again any number of times.
#include <cstdint>

class CEqEdit;

// Kind numbers of the actions.
// clang-format off
enum ACTION_TYPE : std::int32_t {
  kActionAlignment = 1,
  kActionBackDelete = 2,
  kActionBlockDelete = 3,
  kActionBottom = 4,
  kActionBackTab = 5,
  kActionChar = 6,
  kActionCopy = 7,
  kActionCut = 8,
  kActionDefineSize = 9,
  kActionDefineSpacing = 10,
  kActionDefineStyle = 11,
  kActionDelete = 12,
  kActionDown = 13,
  kActionEnd = 14,
  kActionEqSize = 15,
  kActionEqStyle = 16,
  kActionFontFace = 17,
  kActionFontName = 18,
  kActionHome = 19,
  kActionLeft = 20,
  kActionMacro = 21,
  kActionNudgeDown = 22,
  kActionNudgeLeft = 23,
  kActionNudgeRight = 24,
  kActionNudgeUp = 25,
  kActionPaste = 26,
  kActionReturn = 27,
  kActionRight = 28,
  kActionSelectAll = 29,
  kActionFontSize = 30,
  kActionSymbol = 31,
  kActionTab = 32,
  kActionTemplate = 33,
  kActionTop = 34,
  kActionUp = 35,
  kActionUser = 36,
  kActionViewRate = 37,
  kActionFenceAlignment = 38,
  kActionRootAlignment = 39,
  kActionDefaultStyle = 40,
  kActionColor = 41,
  kActionCopyAsTeX = 42,
  kActionMatrixAdd = 43,
  kActionMatrixDel = 44,
  kActionMatrixChange = 45,
  kActionBoxHeight = 46,
  kActionBoxUnderline = 47,
  kActionScriptBoxAlignment = 48,
  kActionFenceHeight = 49,
  kActionLargeOpAlignment = 50,
  kActionLineSpacing = 51,
  kActionNudgeSet = 52,
  kActionDefineStyleSet = 53,
  kActionCopyAsMathML = 54,
  kActionCopyAsLaTeX = 55,
  kActionCopyAsAsciiMath = 56,
  kActionCopyAsSpeechText = 57,
  kActionBackColor = 58,
  kActionCopyAsWolframAlpha = 59,
  kActionChangeLimitPosition = 60,
  kActionChangeVariableIntegral = 61,
  kActionChangeFrameType = 62,
  kActionChangeFenceType = 63,
  kActionChangeHorizontalFence = 64,
  kActionChangeLargeOp = 65,
};
// clang-format on

// Life of an action (m_State).
// clang-format off
enum ActionState : std::int32_t {
  kActionNew = 0,
  kActionDone = 1,
  kActionUndone = 2,
};
// clang-format on

class CAction {
 public:
  CAction(CEqEdit* editor, ACTION_TYPE type, unsigned char undoable)
      : m_Undoable(undoable), m_Type(type), m_Editor(editor) {}
  virtual ~CAction() = default;
  CAction(const CAction&) = delete;
  CAction& operator=(const CAction&) = delete;

  virtual unsigned char Do() = 0;
  virtual unsigned char UnDo() = 0;
  virtual unsigned char ReDo() = 0;
  // Whether undoing and redoing the action take the nudged nodes they remove
  // out of the equation's nudge list and put those they bring back into it;
  // after any other action the list is made anew from the whole tree.
  virtual bool KeepsNudgeListInStep() const { return false; }

  unsigned char m_Undoable;
  std::int32_t m_State = kActionNew;
  ACTION_TYPE m_Type;
  CEqEdit* m_Editor;
};
