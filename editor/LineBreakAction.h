#pragma once
// The Return key: breaks the line at the caret, wrapping a one-line box in a
// multibox the first time. Returns pressed in a row are one undo step.
#include "editor/CAction.h"

#include <cstdint>

class CEq;
class CAction_BlockDelete;

// How the first press found its line (CAction_Return::m_MadeMultibox).
constexpr std::int32_t kLineWrappedInNewMultibox = 1;
constexpr std::int32_t kLineAlreadyInMultibox = 2;

class CAction_Return : public CAction {
 public:
  explicit CAction_Return(CEqEdit* editor) : CAction(editor, kActionReturn, 1) {}
  ~CAction_Return() override;
  unsigned char Do() override;
  unsigned char UnDo() override;
  unsigned char ReDo() override;
  // True when a further Return may extend this action where the caret stands.
  bool ContinuesAtCaret() const;

  std::int32_t m_MadeMultibox = 0;
  CEq* m_Line = nullptr;
  CEq* m_Caret = nullptr;
  CEq* m_FirstNew = nullptr;
  CEq* m_LastNew = nullptr;
  CEq* m_Multibox = nullptr;
  CAction_BlockDelete* m_Replaced = nullptr;

 private:
  // Moves the nodes after `caret` in `from` (all of them when it is null) to the empty box `to`.
  void MoveTail(CEq* from, CEq* caret, CEq* to);
  void Finish(CEq* caretBox, CEq* caretNode);
};
