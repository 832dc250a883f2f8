// Containers and rows: the children's texts one after another, apart where
// they would join. A phantom is not seen, so it writes nothing.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlPhantom.h"
#include "foundation/AsciiClasses.h"
#include "MathMLConvert/tree/CMlTemplate.h"

std::string CMlTemplate::GenerateAsciiMath(const st_export_param_asciimath& param) {
  const std::string text = GenerateChildrenAsciiMath(param, {0, m_children.size()});
  // A part of a construct is read back up to the bracket that closes the
  // construct's own: a bracket of its text left unpaired would move that end.
  // At the top a lone bracket harms nothing, but a lone bar is a relation.
  if (GetType() != kMlTypeBox) return text;
  const bool part = m_pParent && m_pParent->GetType() != kMlTypeTopEquation;
  return vorne::asciimath::WithUnpairedBracketsQuoted(text, !part);
}

std::string CMlTemplate::GenerateChildrenAsciiMath(const st_export_param_asciimath& param, ChildRange range) {
  std::string text;
  bool characterBefore = false;
  for (std::size_t i = range.begin; i < range.end && i < m_children.size(); ++i) {
    CMlBase* child = m_children[i];
    // A construct held as a phantom is left out whole, its ink and content.
    if (vorne::asciimath::LeftOutAsPhantom(*child)) continue;
    const std::string next = child->GenerateAsciiMath(param);
    const bool character = dynamic_cast<const CMlCharacter*>(child) != nullptr;
    // A number ending a construct and one starting the next text would read
    // as one number ("1/2" and "1" as 1 over 21); digits of two runs of
    // characters are one number anyway.
    if (!text.empty() && !next.empty() && !(characterBefore && character) && vorne::IsAsciiDigit(text.back()) &&
        vorne::IsAsciiDigit(next.front()))
      text += ' ';
    vorne::asciimath::AppendApart(text, next);
    if (!next.empty()) characterBefore = character;
  }
  return text;
}

std::string CMlPhantom::GenerateAsciiMath(const st_export_param_asciimath&) { return ""; }
