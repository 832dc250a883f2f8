// Rows: their elements in order, with bracket operators paired into fences.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tree/CMlFence.h"

namespace {

bool IsOpening(const std::string& text) { return text == "(" || text == "[" || text == "{"; }

}  // namespace

bool CMlMathML::ReadMRow(const CMlXMLNode& element, const CMlAttribute& attribute, CMlTemplate* target) {
  const bool rightToLeft = element.GetAttrValue("dir") == "rtl";
  const MathMLChildren children(element);
  const int count = GetNumOfElement(children, 0);
  // The bracket operators, gathered in one walk over the row.
  const std::vector<MathMLBracket> brackets = FindBracketOperators(children, 0);
  if (brackets.empty()) return ReadNodeList(children, attribute, target, 0, rightToLeft);

  // Elements from..to (1-based, inclusive) one by one into a container.
  auto readRange = [&](int from, int to, CMlTemplate* into) {
    for (int k = from; k <= to; ++k)
      if (!ReadChildNode(children, attribute, into, k, 0)) return false;
    return true;
  };
  const int f = static_cast<int>(brackets.size());
  int handled = 0;  // the last element already read
  for (int j = 0; j < f; ++j) {
    const MathMLBracket& bracket = brackets[j];
    const int g = bracket.position;
    if (IsOpening(bracket.text)) {
      if (!readRange(handled + 1, g - 1, target)) return false;
      std::string closing;
      int end = count + 1;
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
  if (handled < count) {
    CMlXMLNode after;
    int index = 0;
    if (!children.ElementFrom(handled + 1, 0, after, &index)) return true;
    return ReadNodeList(children, attribute, target, index, false);
  }
  return true;
}
