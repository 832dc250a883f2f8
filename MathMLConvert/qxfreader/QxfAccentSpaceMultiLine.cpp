// "\A" accents over the first character of their body, "\SP" spaces and "\M" multi-line boxes.
#include <vector>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/qxfreader/QxfAccentNode.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlSpace.h"

bool CMlQxfCore::ReadAccent(QxfTextView attributes, QxfTextView parameters, QxfTextView body, CMlTemplate* container) {
  const QxfTextList items = QxfSplitString(parameters);
  if (items.size() < 2) return Fail(kMlErrorIllegalQxf, "ReadAccent");
  // The split serves only to refuse a body without commands; the reading further down takes the
  // whole body, not these pieces.
  const QxfTextList content = QxfGetSubCommand(body);
  if (content.empty()) return Fail(kMlErrorIllegalQxf, "ReadAccent");  // nothing to accent
  const int position = QxfToInt(items[0]);
  const int kind = QxfToInt(items[1]);
  const QxfAccentNode accent = MakeQxfAccentNode(position, kind);
  // The accent goes into the container before its content is read, so that whatever
  // KeepFirstCharacterUnder takes out of it lands behind it.
  container->AddChild(accent.node);
  CMlAttribute attribute;
  GetAttribute(attributes, attribute);
  accent.node->SetAttribute(attribute);
  if (!ReadContent(body, accent.content)) return false;
  KeepFirstCharacterUnder(accent.content, container);
  return true;
}

// The editor puts an accent on one character: the first of its braces. The
// rest of a run written inside them, and whatever follows it there, stands
// after the accent.
void CMlQxfCore::KeepFirstCharacterUnder(CMlTemplate* content, CMlTemplate* container) {
  std::vector<CMlBase*> after;
  // Taken from the back, so `after` holds the nodes in reverse. They are added to the container
  // again later, so RemoveLastChild must detach without deleting.
  while (content->GetNumOfChildren() > 1) {
    after.push_back(content->GetChild(content->GetNumOfChildren() - 1));
    content->RemoveLastChild();
  }
  if (auto* run = dynamic_cast<CMlCharacter*>(content->GetChild(0))) {
    // The width is in bytes: a two-byte run of six bytes keeps two under the accent and gives four
    // to `rest`, with the same attribute and strut kind.
    const std::size_t width = run->m_bTwoByte ? 2 : 1;
    if (run->m_strText.size() > width) {
      auto* rest = new CMlCharacter(run->m_strText.substr(width), run->m_bTwoByte, run->m_iStrutKind);
      rest->SetAttribute(run->GetAttribute());
      run->m_strText.resize(width);
      container->AddChild(rest);
    }
  }
  // Walking backwards restores the written order: a one-byte run "abc" followed by nodes X and Y
  // leaves a under the accent, then bc, X and Y in the container.
  for (auto it = after.rbegin(); it != after.rend(); ++it) container->AddChild(*it);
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
  // The node is given the line count from the same split the loop walks, since the loop indexes
  // m_lineBoxes by line.
  auto* node = new CMlMultiLine(QxfToInt(items[0]), QxfToInt(items[1]), static_cast<int>(lines.size()));
  container->AddChild(node);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!ReadContent(lines[i], static_cast<CMlTemplate*>(node->m_lineBoxes[i]))) return false;
  return true;
}
