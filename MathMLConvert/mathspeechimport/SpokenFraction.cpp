// Fractions ("fraction a over b end fraction") and long divisions
// ("vertical division a with result b end vertical division").
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tree/CMlFraction.h"

using namespace vorne::spoken;

namespace {

constexpr std::string_view kEndFraction = "end fraction";
constexpr std::string_view kWithResult = "with result";
constexpr std::string_view kEndDivision = "end vertical division";

}  // namespace

bool CMlMathSpeech::ReadFraction(const std::string& text, std::size_t* pos, const Element& element,
                                 const CMlAttribute& attribute, CMlTemplate* parent) {
  if (element.m_iKind == kSpokenFraction) {
    auto* fraction = Adopt(new CMlFraction(EQTEMP_vertical_fraction, -1), attribute, parent);
    // A fraction's first part ends only at "over": "end fraction" and "," are content there.
    const PartEnd first = ReadPart(text, pos, {kOver}, attribute, fraction->GetNumeBox(), true);
    if (first.failed) return false;
    if (first.endWord < 0) return true;
    *pos += kOver.size();
    const PartEnd second = ReadPart(text, pos, {kEndFraction, kShortEndClause}, attribute, fraction->GetDenoBox());
    if (second.failed) return true;  // the fraction keeps what was read
    if (second.endWord == 0) *pos += kEndFraction.size();
    if (second.endWord == 1) *pos += kShortEndClause.size();
    return true;
  }

  // A long division is spoken in the order of its equation text: the box
  // written first, then the result.
  auto* division = Adopt(new CMlFraction(EQTEMP_division_quotient, -1), attribute, parent);
  const PartEnd first =
      ReadPart(text, pos, {kWithResult, kEndDivision, kShortEndClause}, attribute, division->GetDenoBox());
  if (first.failed) return false;
  if (first.endWord < 0) return true;
  if (first.endWord > 0) {
    // No result: the division without one has a single box.
    *pos += first.endWord == 1 ? kEndDivision.size() : kShortEndClause.size();
    auto* single = new CMlFraction(EQTEMP_division, -1);
    MoveChildren(division->GetDenoBox(), single->GetNumeBox());
    parent->RemoveLastChild();
    delete division;
    Adopt(single, attribute, parent);
    return true;
  }
  *pos += kWithResult.size();
  const PartEnd second = ReadPart(text, pos, {kEndDivision, kShortEndClause}, attribute, division->GetNumeBox());
  if (second.failed) return true;
  if (second.endWord == 0) *pos += kEndDivision.size();
  if (second.endWord == 1) *pos += kShortEndClause.size();
  return true;
}
