// Long arrows with texts (templates 40 to 42), shapes under or over a base
// (43 to 46) and horizontal braces with a label (3 and 4).
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "foundation/QxfFormatNumbers.h"

namespace {}

bool CMlQxfCore::ReadLongArrow(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  // Index of the slot with the arrow itself, behind the texts: two texts (lower, then upper) put
  // it at 2, a single text at 1. A body without a slot at that index is refused.
  const std::size_t arrow = number == EQTEMP_longarrow_under_over ? 2 : 1;
  if (slots.size() <= arrow) return Fail(kMlErrorIllegalQxf, "ReadLongArrow");
  QxfCommandParts parts;
  if (!GetCommandInfo(slots[arrow], parts)) return false;
  if (parts.name != "\\V") return Fail(kMlErrorIllegalQxf, "ReadLongArrow");
  int shape = 0;
  if (!ReadShapeNumber(slots[arrow], "ReadLongArrow", shape)) return false;
  // Made only once the arrow slot has passed its checks, so a refused body adds nothing to the
  // parent. A text that fails later leaves the node there, partly filled.
  auto* node = new CMlLongArrow(number, shape);
  parent->AddChild(node);
  // Formatting comes from the last slot, which is the arrow when nothing follows it, plus any
  // nudge in the template's own attributes.
  SetConstructAttribute(node, attributes, slots);
  if (number == EQTEMP_longarrow_under_over)
    return ReadContent(slots[0], node->m_pLowerBox) && ReadContent(slots[1], node->m_pUpperBox);
  return ReadContent(slots[0], number == EQTEMP_longarrow_under ? node->m_pLowerBox : node->m_pUpperBox);
}

bool CMlQxfCore::ReadUnderOver(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  if (slots.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadUnderOver");
  QxfCommandParts parts;
  if (!GetCommandInfo(slots[1], parts)) return false;
  if (parts.name != "\\V") return Fail(kMlErrorIllegalQxf, "ReadUnderOver");
  int shape = 0;
  if (!ReadShapeNumber(slots[1], "ReadUnderOver", shape)) return false;
  auto* node = new CMlUnderOver(number, shape);
  // The parent is passed on to AttachDecorated, in place of the AddChild and SetConstructAttribute
  // calls that the other two readers make themselves.
  return AttachDecorated(node, node->m_pContentBox, attributes, slots, parent);
}

bool CMlQxfCore::ReadUpperLowerHorizontal(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  // Three slots are needed, in this order: the base, the label and the symbol command that gives
  // the shape.
  if (slots.size() < 3) return Fail(kMlErrorIllegalQxf, "ReadUpperLowerHorizontal");
  QxfCommandParts parts;
  if (!GetCommandInfo(slots[2], parts)) return false;
  if (parts.name != "\\V") return Fail(kMlErrorIllegalQxf, "ReadUpperLowerHorizontal");
  int shape = 0;
  if (!ReadShapeNumber(slots[2], "ReadUpperLowerHorizontal", shape)) return false;
  auto* node = new CMlUpperLowerHorizontal(number, shape);
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);
  return ReadContent(slots[0], node->m_pBaseBox) && ReadContent(slots[1], node->m_pLabelBox);
}
