// "\A" accents over their whole body, "\SP" spaces and "\M" multi-line boxes.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/qxfreader/QxfAccentNode.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlSpace.h"

bool CMlQxfCore::ReadAccent(QxfTextView attributes, QxfTextView parameters, QxfTextView body, CMlTemplate* container) {
  const QxfTextList items = QxfSplitString(parameters);
  if (items.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadAccent");
  const QxfTextList content = QxfGetSubCommand(body);
  if (content.empty()) return Fail(kMlErrorIllegalQxf, "ReadAccent");  // nothing to accent
  const int position = QxfToInt(items[0]);
  const int kind = QxfToInt(items[1]);
  const QxfAccentNode accent = MakeQxfAccentNode(position, kind);
  container->AddChild(accent.node);
  CMlAttribute attribute;
  GetAttribute(attributes, attribute);
  accent.node->SetAttribute(attribute);
  // Everything under the accent is accented, however many commands it takes.
  return ReadContent(body, accent.content);
}

bool CMlQxfCore::ReadSpace(QxfTextView parameters, CMlTemplate* container) {
  const QxfTextList items = QxfSplitString(parameters);
  if (items.empty()) return Fail(kMlErrorIllegalQxf, "ReadSpace");
  container->AddChild(new CMlSpace(QxfToInt(items.front())));
  return true;
}

bool CMlQxfCore::ReadMultiBox(QxfTextView parameters, QxfTextView body, CMlTemplate* container) {
  const QxfTextList items = QxfSplitString(parameters);
  if (items.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadMultiBox");
  const QxfTextList lines = QxfGetSubCommand(body);
  auto* node = new CMlMultiLine(QxfToInt(items[0]), QxfToInt(items[1]), static_cast<int>(lines.size()));
  container->AddChild(node);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!ReadContent(lines[i], static_cast<CMlTemplate*>(node->m_lineBoxes[i]))) return false;
  return true;
}
