#pragma once
// Small builders for hand-made trees in tests.
#include <string>

#include "MathMLConvert/tree/CMlBox.h"
#include "MathMLConvert/tree/CMlCharacter.h"

// Appends a character run to a container and returns the container.
inline CMlTemplate* AddText(CMlTemplate* container, const std::string& text) {
  container->AddChild(new CMlCharacter(text, false, 0));
  return container;
}

// A present attribute with every other field at its unset value.
inline CMlAttribute PresentAttribute() {
  CMlAttribute a;
  a.m_bExist = true;
  return a;
}
