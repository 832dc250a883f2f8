// Slash fractions: "a slash b", the element before the word over the one
// after it.
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::spoken;

namespace {

// The template's own sign.
constexpr int kTemplateSign = -1;

}  // namespace

bool CMlMathSpeech::ReadSlash(const std::string& text, std::size_t* pos, const Element&, const CMlAttribute& attribute,
                              CMlTemplate* parent) {
  auto* fraction = new CMlFraction(EQTEMP_slash_fraction, kTemplateSign);
  if (parent->GetNumOfChildren() > 0) {
    fraction->GetNumeBox()->AddChild(parent->GetChild(parent->GetNumOfChildren() - 1));
    parent->RemoveLastChild();
  }
  Adopt(fraction, attribute, parent);
  return ReadContent(text, pos, attribute, fraction->GetDenoBox());
}
