// Accent templates (48 to 50), wide symbols (53), negation (56) and framed
// boxes (57): one body decorated by the symbol command that follows it.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/qxfreader/QxfAccentNode.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlWide.h"

// Each reader splits its template body into slots, lets DecorationParameters check the command in
// slots[1] and split its parameters, and builds a node from those numbers. The node then goes
// under the parent, and slots[0] is read into its inner box. Since the checks come before the node
// is made, a malformed command adds nothing to the parent.
bool CMlQxfCore::DecorationParameters(const QxfTextList& slots, std::string_view name, std::size_t needed,
                                      const char* member, QxfTextList& items) {
  if (slots.size() < 2) return Fail(kMlErrorIllegalQxf, member);
  QxfCommandParts parts;
  if (!GetCommandInfo(slots[1], parts)) return false;
  items = QxfSplitString(parts.parameters);
  // Names must match in full, so "\VS" does not pass as "\V"; the count check lets callers index
  // items up to needed - 1.
  if (parts.name != name || items.size() < needed) return Fail(kMlErrorIllegalQxf, member);
  return true;
}

bool CMlQxfCore::AttachDecorated(CMlTemplate* node, CMlTemplate* box, QxfTextView attributes, const QxfTextList& slots,
                                 CMlTemplate* parent) {
  // The node joins the tree before its content is read, so a failed ReadContent leaves it under
  // the parent.
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);
  return ReadContent(slots[0], box);
}

bool CMlQxfCore::ReadAccent2(QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  QxfTextList items;
  if (!DecorationParameters(slots, "\\A", 2, "ReadAccent2", items)) return false;
  const int position = QxfToInt(items[0]);
  const int kind = QxfToInt(items[1]);
  CMlAttribute attribute;
  // With exactly two slots, the last one is also the command checked above.
  GetAttributeIfExist(attributes, slots.back(), attribute);
  const QxfAccentNode accent = MakeQxfAccentNode(position, kind);
  parent->AddChild(accent.node);
  accent.node->SetAttribute(attribute);
  return ReadContent(slots[0], accent.content);
}

bool CMlQxfCore::ReadWide(QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  QxfTextList items;
  if (!DecorationParameters(slots, "\\VS", 1, "ReadWide", items)) return false;
  auto* node = new CMlWide(QxfToInt(items[0]));
  return AttachDecorated(node, node->m_pContentBox, attributes, slots, parent);
}

bool CMlQxfCore::ReadNegate(QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  QxfTextList items;
  if (!DecorationParameters(slots, "\\V", 1, "ReadNegate", items)) return false;
  auto* node = new CMlThrough(QxfToInt(items[0]), -1);
  return AttachDecorated(node, node->m_pContentBox, attributes, slots, parent);
}

bool CMlQxfCore::ReadTempBox(QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  QxfTextList items;
  if (!DecorationParameters(slots, "\\V", 2, "ReadTempBox", items)) return false;
  // The value comes from the second parameter, hence the minimum of two: items 3 and 7 give 7.
  auto* node = new CMlTempBox(QxfToInt(items[1]));
  return AttachDecorated(node, node->m_pContentBox, attributes, slots, parent);
}
