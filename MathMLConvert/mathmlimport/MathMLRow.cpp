// Rows: their elements in order, with bracket operators paired into fences.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/mathmlimport/FrameStyle.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlFence.h"

namespace {

bool IsOpening(const std::string& text) { return text == "(" || text == "[" || text == "{"; }

}  // namespace

bool CMlMathML::ReadMRow(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const MathMLChildren children(element);
  // A row framed by its style is the framed box.
  if (const int frame = vorne::mathml::FrameStyleOfCss(element.GetAttrValue("style")); frame >= 0)
    target = Append(new CMlTempBox(frame), target, attribute)->m_pContentBox;
  bool handled = false;
  if (!ReadFenceRow(children, attribute, target, handled)) return false;
  if (handled) return true;
  return ReadRowElements(children, attribute, target, 1, GetNumOfElement(children, 0),
                         element.GetAttrValue("dir") == "rtl");
}

bool CMlMathML::ReadRowElements(const MathMLChildren& children, const CMlAttribute& attribute, CMlTemplate* target,
                                int first, int last, bool rightToLeft) {
  // The list index just after element `to`, which ends a plain reading.
  auto listEnd = [&](int to) {
    int index = 0;
    CMlXMLNode node;
    return children.ElementFrom(to, 0, node, &index) ? index + 1 : children.GetLength();
  };
  // Elements from..to (1-based, inclusive) in list order, each reading the
  // one after it where it takes it (an operator's body).
  auto readPlain = [&](int from, int to, CMlTemplate* into, bool direction) {
    if (from > to) return true;
    CMlXMLNode node;
    int index = 0;
    if (!children.ElementFrom(from, 0, node, &index)) return true;
    return ReadNodeList(children, attribute, into, index, direction, listEnd(to));
  };
  // The bracket operators, gathered in one walk over the row.
  std::vector<MathMLBracket> brackets;
  for (MathMLBracket& bracket : FindBracketOperators(children, 0))
    if (bracket.position >= first && bracket.position <= last) brackets.push_back(std::move(bracket));
  if (brackets.empty()) return readPlain(first, last, target, rightToLeft);

  // Elements from..to one by one into a container.
  auto readRange = [&](int from, int to, CMlTemplate* into) {
    for (int k = from; k <= to; ++k)
      if (!ReadChildNode(children, attribute, into, k, 0)) return false;
    return true;
  };
  const int f = static_cast<int>(brackets.size());
  int handled = first - 1;  // the last element already read
  for (int j = 0; j < f; ++j) {
    const MathMLBracket& bracket = brackets[j];
    const int g = bracket.position;
    if (IsOpening(bracket.text)) {
      if (!readRange(handled + 1, g - 1, target)) return false;
      std::string closing;
      int end = last + 1;
      if (j + 1 < f) {
        const MathMLBracket& next = brackets[j + 1];
        end = next.position;
        if (!IsOpening(next.text)) {
          closing = next.text;
          ++j;  // used up by this pair
        }
      }
      if (end == g + 1) {
        if (!CreateCharacter(bracket.text, 0, attribute, target)) return false;
        if (!closing.empty() && !CreateCharacter(closing, 0, attribute, target)) return false;
      } else {
        CMlFence* fence = CreateFence(bracket.text, closing, 0, 0, attribute, target);
        if (fence == nullptr || !readRange(g + 1, end - 1, fence->m_pContentBox)) return false;
      }
      // An opening bracket that ends this fence has a step of its own.
      handled = end;
    } else {
      if (g == handled + 1) {
        if (!CreateCharacter(bracket.text, 0, attribute, target)) return false;
      } else {
        CMlFence* fence = CreateFence("", bracket.text, 0, 0, attribute, target);
        if (fence == nullptr || !readRange(handled + 1, g - 1, fence->m_pContentBox)) return false;
      }
      handled = g;
    }
  }
  return readPlain(handled + 1, last, target, false);
}
