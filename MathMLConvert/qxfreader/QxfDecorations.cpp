// Accent templates (48 to 50), wide symbols (53), negation (56) and framed
// boxes (57): one body decorated by the symbol command that follows it.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/qxfreader/QxfAccentNode.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlThrough.h"
#include "MathMLConvert/tree/CMlWide.h"

namespace {

// The symbol command after the body: its name must match, and it must carry
// at least `needed` parameters.
bool SymbolParameters(CMlQxfCore& reader, const QxfTextList& slots, std::string_view name, std::size_t needed,
                      QxfTextList& items, bool& malformed) {
  malformed = false;
  QxfCommandParts parts;
  if (!reader.GetCommandInfo(slots[1], parts)) return false;
  items = QxfSplitString(parts.parameters);
  malformed = parts.name != name || items.size() < needed;
  return !malformed;
}

}  // namespace

bool CMlQxfCore::ReadAccent2(QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  if (slots.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadAccent2");
  QxfTextList items;
  bool malformed = false;
  if (!SymbolParameters(*this, slots, "\\A", 2, items, malformed))
    return malformed ? Fail(kMlErrorIllegalQxf, "ReadAccent2") : false;
  const int position = QxfToInt(items[0]);
  const int kind = QxfToInt(items[1]);
  CMlAttribute attribute;
  GetAttributeIfExist(attributes, slots.back(), attribute);
  const QxfAccentNode accent = MakeQxfAccentNode(position, kind);
  parent->AddChild(accent.node);
  accent.node->SetAttribute(attribute);
  return ReadContent(slots[0], accent.content);
}

bool CMlQxfCore::ReadWide(QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  if (slots.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadWide");
  QxfTextList items;
  bool malformed = false;
  if (!SymbolParameters(*this, slots, "\\VS", 1, items, malformed))
    return malformed ? Fail(kMlErrorIllegalQxf, "ReadWide") : false;
  auto* node = new CMlWide(QxfToInt(items[0]));
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);
  return ReadContent(slots[0], node->m_pContentBox);
}

bool CMlQxfCore::ReadNegate(QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  if (slots.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadNegate");
  QxfTextList items;
  bool malformed = false;
  if (!SymbolParameters(*this, slots, "\\V", 1, items, malformed))
    return malformed ? Fail(kMlErrorIllegalQxf, "ReadNegate") : false;
  auto* node = new CMlThrough(QxfToInt(items[0]), -1);
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);
  return ReadContent(slots[0], node->m_pContentBox);
}

bool CMlQxfCore::ReadTempBox(QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  if (slots.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadTempBox");
  QxfTextList items;
  bool malformed = false;
  if (!SymbolParameters(*this, slots, "\\V", 2, items, malformed))
    return malformed ? Fail(kMlErrorIllegalQxf, "ReadTempBox") : false;
  auto* node = new CMlTempBox(QxfToInt(items[1]));
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);
  return ReadContent(slots[0], node->m_pContentBox);
}
