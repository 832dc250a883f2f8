// Crossouts: "crossout x end crossout", a slash struck through the content.
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tree/CMlThrough.h"

using namespace vorne::spoken;

namespace {

constexpr std::string_view kEndCrossout = "end crossout";
// The stroke's shape is given, not derived from an accent.
constexpr int kNoAccent = -1;

}  // namespace

bool CMlMathSpeech::ReadThrough(const std::string& text, std::size_t* pos, const Element&,
                                const CMlAttribute& attribute, CMlTemplate* parent) {
  auto* through = Adopt(new CMlThrough(EQVAR_slash, kNoAccent), attribute, parent);
  const PartEnd content = ReadPart(text, pos, {kEndCrossout, kShortEndClause}, attribute, through->m_pContentBox);
  if (content.failed) return false;
  if (content.endWord == 0) *pos += kEndCrossout.size();
  if (content.endWord == 1) *pos += kShortEndClause.size();
  return true;
}
