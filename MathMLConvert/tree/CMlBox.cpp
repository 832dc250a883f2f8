#include "MathMLConvert/tree/CMlBox.h"

bool CMlBox::HasSingleLetter() const {
  if (m_children.size() != 1) return false;
  const int type = m_children.front()->GetType();
  return type == kMlTypeSymbol || type == kMlTypeCharacter;
}
