#include "MathMLConvert/core/CMlNodeBudget.h"

#include <string>

namespace {

// The innermost scope of this thread: conversions on other threads count
// their own nodes.
thread_local CMlNodeBudgetScope* gCurrentScope = nullptr;

}  // namespace

CMlNodeBudgetScope::CMlNodeBudgetScope(std::size_t nodes) : m_budget(nodes), m_outer(gCurrentScope) {
  gCurrentScope = this;
}

CMlNodeBudgetScope::~CMlNodeBudgetScope() { gCurrentScope = m_outer; }

void CMlNodeBudgetScope::TakeNode() {
  CMlNodeBudgetScope* scope = gCurrentScope;
  if (!scope) return;
  if (scope->m_made == scope->m_budget)
    throw CMlNodeLimitExceeded("the equation has more than " + std::to_string(scope->m_budget) + " nodes");
  ++scope->m_made;
}
