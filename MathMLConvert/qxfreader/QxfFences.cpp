// Fences (templates 0 to 2) and the middle bar (5).
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlMid.h"

// Delimiter shapes come from the first parameter of their commands, and are read before a node is
// made, so a bad delimiter adds nothing to the parent. A fence has one content box and goes
// through AttachDecorated; the middle bar has two and attaches its node itself.
bool CMlQxfCore::ReadShapeNumber(QxfTextView command, const char* member, int& shape) {
  QxfCommandParts parts;
  if (!GetCommandInfo(command, parts)) return false;
  const QxfTextList items = QxfSplitString(parts.parameters);
  if (items.empty()) return Fail(kMlErrorIllegalQxf, member);
  shape = QxfToInt(items.front());
  return true;
}

bool CMlQxfCore::ReadFence(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  if (slots.size() < (number == EQTEMP_left_right ? 3u : 2u)) return Fail(kMlErrorIllegalQxf, "ReadFence");
  // A side without a delimiter keeps -1. For EQTEMP_right the only delimiter stands in slots[1],
  // so left stays -1.
  int left = -1, right = -1;
  if (number != EQTEMP_right && !ReadShapeNumber(slots[1], "ReadFence", left)) return false;
  if (number == EQTEMP_left_right && !ReadShapeNumber(slots[2], "ReadFence", right)) return false;
  if (number == EQTEMP_right && !ReadShapeNumber(slots[1], "ReadFence", right)) return false;
  auto* node = new CMlFence(number, left, right);
  return AttachDecorated(node, node->m_pContentBox, attributes, slots, parent);
}

bool CMlQxfCore::ReadMid(QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  if (slots.size() < 3) return Fail(kMlErrorIllegalQxf, "ReadMid");
  QxfCommandParts bar;
  if (!GetCommandInfo(slots[2], bar)) return false;
  // ReadShapeNumber accepts a command of any name, so the name is checked here.
  if (bar.name != "\\V") return Fail(kMlErrorIllegalQxf, "ReadMid");
  int shape = 0;
  if (!ReadShapeNumber(slots[2], "ReadMid", shape)) return false;
  auto* node = new CMlMid(shape);
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);
  // If the left side fails, the right is not read.
  return ReadContent(slots[0], node->m_pLeftBox) && ReadContent(slots[1], node->m_pRightBox);
}
