// Integrals and the other large operators: the sign's words, the limits
// ("sub 0 super 1 end subsuper", "under i equals 1 end under") and one
// element as the operand.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/SymbolIds.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlSum.h"

using namespace vorne::spoken;

namespace {

// Template numbers follow the one without limits in this order.
constexpr int kWithSub = 1;
constexpr int kWithSubSuper = 2;
constexpr int kWithUnder = 3;
constexpr int kWithUnderOver = 4;

std::string_view OperatorWordsOf(int kind) {
  for (const CommandRow& row : kLargeCommands)
    if (row.kind == kind) return row.words;
  return "";
}

int OperatorSymbol(int kind) {
  switch (kind) {
    case kSpokenProduct: return kSymbolProduct;
    case kSpokenCoproduct: return kSymbolCoproduct;
    case kSpokenIntersection: return kSymbolBigIntersection;
    case kSpokenUnion: return kSymbolBigUnion;
    default: return kSymbolSum;
  }
}

int IntegralSigns(int kind) { return kind - kSpokenIntegral + 1; }

bool IsIntegral(int kind) { return kind >= kSpokenIntegral && kind <= kSpokenTripleIntegral; }

}  // namespace

bool CMlMathSpeech::ReadIntegral(const std::string& text, std::size_t* pos, const Element& element,
                                 const CMlAttribute& attribute, CMlTemplate* parent) {
  return ReadOperator(text, pos, element.m_iKind, attribute, parent, "CMlMathSpeech::ReadIntegral");
}

bool CMlMathSpeech::ReadSum(const std::string& text, std::size_t* pos, const Element& element,
                            const CMlAttribute& attribute, CMlTemplate* parent) {
  return ReadOperator(text, pos, element.m_iKind, attribute, parent, "CMlMathSpeech::ReadSum");
}

bool CMlMathSpeech::ReadOperator(const std::string& text, std::size_t* pos, int kind, const CMlAttribute& attribute,
                                 CMlTemplate* parent, const char* functionName) {
  SkipBlank(text, pos);
  if (*pos >= text.size()) {
    // The operator's words as the last ones of the text: its sign alone.
    std::string matched;
    const int id = CMlEntities::GetSymbolIdByMathSpeech(std::string(OperatorWordsOf(kind)), matched);
    if (id < 0) {
      SetError(kMlErrorNotMathSpeech, functionName);
      return false;
    }
    return CreateSymbol(id, 0, attribute, parent);
  }

  CMlBox* body = nullptr;
  CMlBox* upper = nullptr;
  CMlBox* lower = nullptr;
  std::int32_t* templateNumber = nullptr;
  int firstTemplate = 0;
  if (IsIntegral(kind)) {
    // An integral sign of the font, kind 0 (plain), drawn once per sign.
    auto* integral = Adopt(new CMlIntegral(EQTEMP_int_box, true, 0, IntegralSigns(kind)), attribute, parent);
    body = integral->m_pBodyBox;
    upper = integral->m_pUpperBox;
    lower = integral->m_pLowerBox;
    templateNumber = &integral->m_iTemplateNumber;
    firstTemplate = EQTEMP_int_box;
  } else {
    auto* sum = Adopt(new CMlSum(EQTEMP_op_box, OperatorSymbol(kind)), attribute, parent);
    body = sum->m_pBodyBox;
    upper = sum->m_pUpperBox;
    lower = sum->m_pLowerBox;
    templateNumber = &sum->m_iTemplateNumber;
    firstTemplate = EQTEMP_op_box;
  }

  // Limits below (sub or under), then perhaps above (super or over).
  const bool sub = EndWordAt(text, *pos, kSub);
  const bool under = !sub && EndWordAt(text, *pos, kUnder);
  if (sub || under) {
    *pos += sub ? kSub.size() : kUnder.size();
    const std::string_view second = sub ? kSuper : kOver;
    const std::string_view lowerEnd = sub ? kEndSub : kEndUnder;
    const std::string_view bothEnd = sub ? kEndSubSuper : kEndUnderOver;
    *templateNumber = firstTemplate + (sub ? kWithSub : kWithUnder);
    const PartEnd below = ReadPart(text, pos, {second, lowerEnd, kShortEndClause}, attribute, lower);
    if (below.failed) return false;
    if (below.endWord == 0) {
      *pos += second.size();
      *templateNumber = firstTemplate + (sub ? kWithSubSuper : kWithUnderOver);
      const PartEnd above = ReadPart(text, pos, {bothEnd, kShortEndClause}, attribute, upper);
      if (above.failed) return false;
      if (above.endWord == 0) *pos += bothEnd.size();
      if (above.endWord == 1) *pos += kShortEndClause.size();
    } else if (below.endWord == 1) {
      *pos += lowerEnd.size();
    } else if (below.endWord == 2) {
      *pos += kShortEndClause.size();
    }
  }
  SkipBlank(text, pos);
  if (*pos >= text.size()) return true;
  if (!ReadContent(text, pos, attribute, body)) return false;
  // Words that act on the element before them ("k squared", "x sub i")
  // belong to the operand, not to the whole operator.
  while (AppliesToElementBefore(text, *pos))
    if (!ReadContent(text, pos, attribute, body)) return false;
  return true;
}

bool CMlMathSpeech::AppliesToElementBefore(const std::string& text, std::size_t pos) {
  Element next;
  if (!GetNextElement(text, &pos, next)) return false;
  switch (next.m_iKind) {
    case kSpokenModifier:
    case kSpokenSuper:
    case kSpokenSub:
    case kSpokenOver:
    case kSpokenUnder:
    case kSpokenSlash: return true;
    default: return false;
  }
}
