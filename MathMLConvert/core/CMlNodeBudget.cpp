#include "MathMLConvert/core/CMlNodeBudget.h"

#include <string>

CMlNodeBudgetScope::CMlNodeBudgetScope(std::size_t nodes) : m_budget(nodes), m_outer(s_current) { s_current = this; }

CMlNodeBudgetScope::~CMlNodeBudgetScope() { s_current = m_outer; }

void CMlNodeBudgetScope::Refuse(std::size_t budget) {
  throw CMlNodeLimitExceeded("the equation is too large: it has more than " + std::to_string(budget) + " nodes");
}
