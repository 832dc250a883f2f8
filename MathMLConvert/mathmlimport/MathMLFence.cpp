// Fences: fence pairs from delimiter texts, the fenced element with its
// separators, the bra-ket written as a fenced pair, and the bracket
// operators among a row's elements.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/MultiByteText.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr std::uint16_t kDoubleVerticalLine = 0x2016;
const char* const kDefaultSeparator = ",";

struct Delimiter {
  const char* text;
  int shape;
};
// Compared before the stretchy-symbol table, in this order.
constexpr Delimiter kDelimiters[] = {
    {"(", 3}, {"[", 5}, {"{", 7}, {"<", 9}, {")", 4}, {"]", 6}, {"}", 8}, {">", 10},
};

bool IsBracketText(const std::string& text) {
  return text == "(" || text == ")" || text == "[" || text == "]" || text == "{" || text == "}";
}

// Which side of a fence an operator stands on, by its own marks.
enum class DelimiterSide { kNone, kOpen, kClose, kEither };

DelimiterSide FenceOperatorSide(const CMlXMLNode& element) {
  // A delimiter that says it does not stretch is a character of the row.
  if (element.GetNodeName() != "mo" || element.GetAttrValue("fence") != "true" ||
      element.GetAttrValue("stretchy") == "false")
    return DelimiterSide::kNone;
  const std::string form = element.GetAttrValue("form");
  if (form == "prefix") return DelimiterSide::kOpen;
  if (form == "postfix") return DelimiterSide::kClose;
  if (form.empty()) return DelimiterSide::kEither;
  return DelimiterSide::kNone;  // a bar between the two sides stays in the content
}

}  // namespace

int CMlMathML::GetFenceVariable(const std::string& text, unsigned code) {
  for (const Delimiter& delimiter : kDelimiters)
    if (text == delimiter.text) return delimiter.shape;
  if (text == "|") return EQVAR_vline;
  return CMlEntities::GetVariableId(code);
}

CMlFence* CMlMathML::CreateFence(const std::string& open, const std::string& close, unsigned openCode,
                                 unsigned closeCode, const CMlAttribute& attribute, CMlTemplate* target) {
  const int left = open.empty() ? -1 : GetFenceVariable(open, openCode);
  const int right = close.empty() ? -1 : GetFenceVariable(close, closeCode);
  if ((open.empty() && close.empty()) || (!open.empty() && left == -1) || (!close.empty() && right == -1)) {
    SetError(kMlErrorIllegalMathML, "CMlMathML::CreateFence");
    return nullptr;
  }
  const int templateNumber = close.empty() ? EQTEMP_left : open.empty() ? EQTEMP_right : EQTEMP_left_right;
  return Append(new CMlFence(templateNumber, left, right), target, attribute);
}

std::vector<std::string> CMlMathML::SeparateSeparators(const std::string& value) {
  // One entry per character: a separator beyond ASCII stays whole.
  std::vector<std::string> separators;
  for (std::size_t i = 0; i < value.size();) {
    const std::size_t length = IsWellFormedMultibyte(value, i) ? Utf8CharacterLength(value, i) : 1;
    if (value[i] != ' ') separators.push_back(value.substr(i, length));
    i += length;
  }
  return separators;
}

std::vector<MathMLBracket> CMlMathML::FindBracketOperators(const MathMLChildren& children, int start) {
  std::vector<MathMLBracket> brackets;
  const int count = children.ElementCountFrom(start);
  for (int position = 1; position <= count; ++position) {
    CMlXMLNode element;
    children.ElementFrom(position, start, element);
    if (element.GetNodeName() != "mo" || element.GetAttrValue("stretchy") == "false") continue;
    MathMLBracket bracket{position, {}, 0};
    int characters = 0;
    GetCharacterValue(element, bracket.text, bracket.code, characters);
    if (IsBracketText(bracket.text)) brackets.push_back(std::move(bracket));
  }
  return brackets;
}

int CMlMathML::GetNumOfFenceCharacter(const MathMLChildren& children, int start) {
  return static_cast<int>(FindBracketOperators(children, start).size());
}

int CMlMathML::GetFenceCharacter(const MathMLChildren& children, int start, int n, std::string& text,
                                 std::uint16_t& code) {
  const std::vector<MathMLBracket> brackets = FindBracketOperators(children, start);
  if (n < 1 || n > static_cast<int>(brackets.size())) return -1;
  text = brackets[n - 1].text;
  code = brackets[n - 1].code;
  return brackets[n - 1].position;
}

bool CMlMathML::ReadMFenced(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target) {
  const bool hasOpen = element.IsAttrValue("open"), hasClose = element.IsAttrValue("close");
  const std::string open = hasOpen ? element.GetAttrValue("open") : "(";
  const std::string close = hasClose ? element.GetAttrValue("close") : ")";
  const unsigned openCode = hasOpen ? element.GetAttrValueCode("open") : 0;
  const unsigned closeCode = hasClose ? element.GetAttrValueCode("close") : 0;
  const MathMLChildren children(element);
  const int count = GetNumOfElement(children, 0);
  const std::string separatorValue = element.GetAttrValue("separators");
  const std::vector<std::string> separators = SeparateSeparators(separatorValue);
  const CMlAttribute own = OwnAttribute(element, inherited);

  if (open.empty() && close.empty() && !separators.empty() && count == 2) {
    int bar = -1;
    if (separators.front() == "|")
      bar = EQVAR_vline;
    else if (element.GetAttrValueCode("separators") == kDoubleVerticalLine)
      bar = EQVAR_vertical_double_line;
    if (bar != -1) {
      auto* node = Append(new CMlMid(bar), target, inherited);
      return ReadChildNode(children, inherited, node->m_pLeftBox, 1, 0) &&
             ReadChildNode(children, inherited, node->m_pRightBox, 2, 0);
    }
  }
  CMlFence* fence = CreateFence(open, close, openCode, closeCode, own, target);
  if (fence == nullptr) return false;
  for (int i = 1; i <= count; ++i) {
    if (i >= 2) {
      const std::string separator = separators.empty()                             ? kDefaultSeparator
                                    : i - 1 <= static_cast<int>(separators.size()) ? separators[i - 2]
                                                                                   : separators.back();
      if (!CreateCharacter(separator, 0, inherited, fence->m_pContentBox)) return false;
    }
    if (!ReadChildNode(children, own, fence->m_pContentBox, i, 0)) return false;
  }
  return true;
}

bool CMlMathML::ReadFenceRow(const MathMLChildren& children, const CMlAttribute& attribute, CMlTemplate* target,
                             bool& handled) {
  handled = false;
  const int count = GetNumOfElement(children, 0);
  if (count < 1) return true;
  CMlXMLNode firstElement, lastElement;
  children.ElementFrom(1, 0, firstElement);
  children.ElementFrom(count, 0, lastElement);
  const DelimiterSide firstSide = FenceOperatorSide(firstElement);
  const DelimiterSide lastSide = FenceOperatorSide(lastElement);
  const bool opens = firstSide == DelimiterSide::kOpen || firstSide == DelimiterSide::kEither;
  const bool closes =
      (count >= 2 || !opens) && (lastSide == DelimiterSide::kClose || lastSide == DelimiterSide::kEither);
  if (!opens && !closes) return true;
  const int from = opens ? 2 : 1;
  const int to = closes ? count - 1 : count;
  // Another open or close among the content would pair with one of the ends:
  // such a row is read element by element.
  for (int position = from; position <= to; ++position) {
    CMlXMLNode element;
    children.ElementFrom(position, 0, element);
    if (FenceOperatorSide(element) != DelimiterSide::kNone) return true;
  }
  std::string open, close;
  std::uint16_t openCode = 0, closeCode = 0;
  int characters = 0;
  if (opens) GetCharacterValue(firstElement, open, openCode, characters);
  characters = 0;
  if (closes) GetCharacterValue(lastElement, close, closeCode, characters);
  // A delimiter the editor has no shape for is left to the row's reading.
  if ((opens && (open.empty() || GetFenceVariable(open, openCode) == -1)) ||
      (closes && (close.empty() || GetFenceVariable(close, closeCode) == -1)))
    return true;
  CMlFence* fence = CreateFence(open, close, openCode, closeCode, attribute, target);
  if (fence == nullptr) return false;
  handled = true;
  return ReadRowElements(children, attribute, fence->m_pContentBox, from, to, false);
}
