#include "MathMLConvert/tree/CMlTemplate.h"

#include "MathMLConvert/tree/CMlBox.h"

CMlTemplate::~CMlTemplate() {
  std::vector<CMlBase*> children;
  children.swap(m_children);
  for (CMlBase* child : children) delete child;
}

void CMlTemplate::AddChild(CMlBase* child) {
  if (!child) return;
  try {
    m_children.push_back(child);
  } catch (...) {
    delete child;
    throw;
  }
  child->m_pParent = this;
}

CMlBox* CMlTemplate::AddNewBox() {
  auto* box = new CMlBox;
  AddChild(box);
  return box;
}

bool CMlTemplate::HasChildrenType(int type) const {
  for (const CMlBase* child : m_children)
    if (child->GetType() == type) return true;
  return false;
}

void CMlTemplate::RemoveLastChild() {
  if (!m_children.empty()) m_children.pop_back();
}

void CMlTemplate::RemoveAllChildren() { m_children.clear(); }

void CMlTemplate::SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2,
                                          const double& size3, const std::string& unit3) {
  for (CMlBase* child : m_children) child->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
}

void CMlTemplate::SetPhantomColor(unsigned int colour, int colourIndex, bool force) {
  for (CMlBase* child : m_children) child->SetPhantomColor(colour, colourIndex, force);
}

void CMlTemplate::SetFontFaceDefaultToNone() {
  for (CMlBase* child : m_children) child->SetFontFaceDefaultToNone();
}
