#include "MathMLConvert/tree/CMlTemplate.h"

#include "MathMLConvert/tree/CMlBox.h"

namespace {
// The script level of the equation's own text, where sizes stay as they are.
constexpr int kBaseScriptLevel = 1;

// Leaves whose script size at the base level is left as it is, without a
// call: most of a row's children are such leaves, and none of them takes a
// size there.
bool KeepsSizeAtBaseLevel(const CMlBase& node) {
  const int type = node.GetType();
  return type == kMlTypeCharacter || type == kMlTypeSymbol || type == kMlTypeSpace;
}
}  // namespace

CMlTemplate::~CMlTemplate() {
  for (CMlBase* child : m_children) delete child;
  m_children.clear();
}

void CMlTemplate::MakeRoomForChild(CMlBase* child) {
  try {
    m_children.Grow();
  } catch (...) {
    delete child;
    throw;
  }
}

CMlBox* CMlTemplate::AddNewBox() {
  auto* box = new CMlBox;
  AddChild(box);
  return box;
}

bool CMlTemplate::HasChildrenType(int type) const {
  if (type < 0 || static_cast<std::size_t>(type) >= m_childrenOfType.size()) return false;
  return m_childrenOfType[static_cast<std::size_t>(type)] != 0;
}

void CMlTemplate::RemoveLastChild() {
  if (m_children.empty()) return;
  CountChild(*m_children.back(), false);
  m_children.pop_back();
}

void CMlTemplate::RemoveAllChildren() {
  m_children.clear();
  m_childrenOfType.fill(0);
}

void CMlTemplate::SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2,
                                          const double& size3, const std::string& unit3) {
  for (CMlBase* child : m_children) {
    if (level == kBaseScriptLevel && KeepsSizeAtBaseLevel(*child)) continue;
    child->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
  }
}

void CMlTemplate::SetPhantomColor(unsigned int colour, int colourIndex, bool force) {
  // Under a phantom a construct takes the colour too, so that its own ink
  // (a fraction's bar, a root's sign) is as unseen as its content.
  CMlBase::SetPhantomColor(colour, colourIndex, force);
  for (CMlBase* child : m_children) child->SetPhantomColor(colour, colourIndex, force);
}

void CMlTemplate::SetFontFaceDefaultToNone() {
  for (CMlBase* child : m_children) child->SetFontFaceDefaultToNone();
}
