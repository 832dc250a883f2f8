// Integrals (templates 30 to 34) and large operators (35 to 39). The sign is
// found by its position after the slots, never by searching for it.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// Slots before the sign: the body, then the lower and the upper limit where
// the kind has them (the offset from the first kind of the family).
int LimitCount(int offset) { return offset == 0 ? 0 : (offset == 1 || offset == 3) ? 1 : 2; }

}  // namespace

bool CMlQxfCore::ReadIntegral(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  const int limits = LimitCount(number - EQTEMP_int_box);
  const std::size_t sign = static_cast<std::size_t>(limits) + 1;  // counted from 0
  if (slots.size() <= sign) return Fail(kMlErrorIllegalQxf, "ReadIntegral");
  QxfCommandParts parts;
  if (!GetCommandInfo(slots[sign], parts)) return false;
  const bool glyph = parts.name == "\\I";
  if (!glyph && parts.name != "\\V") return Fail(kMlErrorIllegalQxf, "ReadIntegral");
  const QxfTextList items = QxfSplitString(parts.parameters);
  if (items.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadIntegral");
  auto* node = new CMlIntegral(number, glyph, QxfToInt(items[0]), QxfToInt(items[1]));
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);
  if (!ReadContent(slots[0], node->m_pBodyBox)) return false;
  if (limits >= 1 && !ReadContent(slots[1], node->m_pLowerBox)) return false;
  return limits < 2 || ReadContent(slots[2], node->m_pUpperBox);
}

bool CMlQxfCore::ReadSum(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  const int limits = LimitCount(number - EQTEMP_op_box);
  const std::size_t sign = static_cast<std::size_t>(limits) + 1;
  if (slots.size() <= sign) return Fail(kMlErrorIllegalQxf, "ReadSum");
  const QxfTextView op = slots[sign];
  if (op.substr(0, 2) != "\\L") return Fail(kMlErrorIllegalQxf, "ReadSum");
  std::size_t position = 2;
  QxfSkipInside(kQxfAttributes, op, position);
  const QxfTextList items = QxfSplitString(QxfGetInside(kQxfParameters, op, position));
  if (items.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadSum");
  auto* node = new CMlSum(number, QxfToInt(items[0]));
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);
  if (!ReadContent(slots[0], node->m_pBodyBox)) return false;
  if (limits >= 1 && !ReadContent(slots[1], node->m_pLowerBox)) return false;
  return limits < 2 || ReadContent(slots[2], node->m_pUpperBox);
}
