#include "model/NodeBudget.h"

namespace {

// The innermost scope of this thread; each thread reads its own equations.
thread_local NodeBudgetScope* gCurrentScope = nullptr;

}  // namespace

NodeBudgetScope::NodeBudgetScope(std::size_t nodes) : m_Left(nodes), m_Outer(gCurrentScope) { gCurrentScope = this; }

NodeBudgetScope::~NodeBudgetScope() { gCurrentScope = m_Outer; }

bool NodeBudgetScope::TakeNode() {
  NodeBudgetScope* scope = gCurrentScope;
  if (!scope) return true;
  if (scope->m_Left == 0) {
    scope->m_Exceeded = true;
    return false;
  }
  --scope->m_Left;
  return true;
}
