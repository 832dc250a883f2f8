#pragma once
// Several actions taken back and done again as one undo step: a dialog that
// changes a table entry and an element together is undone in one go.
#include "editor/CAction.h"

#include <vector>

class CAction_Steps : public CAction {
 public:
  // Takes ownership of `actions` (at least one, in the order they were done).
  explicit CAction_Steps(std::vector<CAction*> actions);
  ~CAction_Steps() override;

  unsigned char Do() override { return false; }
  unsigned char UnDo() override;
  unsigned char ReDo() override;
  bool KeepsNudgeListInStep() const override;

  const std::vector<CAction*>& Actions() const { return m_Actions; }

 private:
  std::vector<CAction*> m_Actions;
};
