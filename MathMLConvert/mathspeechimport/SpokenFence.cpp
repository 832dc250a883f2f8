// Fences: "open", the left side's words, the content, the right side's
// words and "close".
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tree/CMlFence.h"

using namespace vorne::spoken;

namespace {

constexpr std::string_view kCloseWord = "close";

// Rows are tried in table order and the first whose words stand at pos wins. The position itself
// is not moved, so the caller steps over the words by the size of the returned row; null means
// that no row matches.
template <std::size_t N>
const FenceRow* FenceAt(const std::array<FenceRow, N>& rows, const std::string& text, std::size_t pos) {
  for (const FenceRow& row : rows)
    if (EndWordAt(text, pos, row.words)) return &row;
  return nullptr;
}

}  // namespace

bool CMlMathSpeech::ReadFence(const std::string& text, std::size_t* pos, const Element&, const CMlAttribute& attribute,
                              CMlTemplate* parent) {
  // Parentheses stand in until the words name the sides.
  auto* fence = Adopt(new CMlFence(EQTEMP_left_right, EQVAR_lparen, EQVAR_rparen), attribute, parent);
  SkipBlank(text, pos);
  const FenceRow* left = FenceAt(kLeftFences, text, *pos);
  if (left) {
    fence->m_iLeftShape = left->shape;
    *pos += left->words.size();
  } else {
    // Without a left side the fence is a right-only one, and the loop below has to find the right
    // side's words for it to be accepted.
    fence->m_iTemplateNumber = EQTEMP_right;
  }
  SkipBlank(text, pos);
  // Tells a right side that was really spoken from the parenthesis the fence was built with.
  bool hasRight = false;
  while (*pos < text.size()) {
    if (EndWordAt(text, *pos, kCloseWord)) {
      *pos += kCloseWord.size();
      break;
    }
    // The end words are tested before any content is read, on each pass, so that they end the
    // fence instead of becoming part of its content box.
    if (const FenceRow* right = FenceAt(kRightFences, text, *pos)) {
      *pos += right->words.size();
      fence->m_iRightShape = right->shape;
      hasRight = true;
      SkipBlank(text, pos);
      // Text that ends straight after the right side's words counts as closed; any other words
      // there must be "close" or the short end clause.
      if (*pos >= text.size()) break;
      if (EndWordAt(text, *pos, kCloseWord)) {
        *pos += kCloseWord.size();
      } else if (EndWordAt(text, *pos, kShortEndClause)) {
        *pos += kShortEndClause.size();
      } else {
        SetError(kMlErrorNotMathSpeech, "CMlMathSpeech::ReadFence");
        return false;
      }
      break;
    }
    if (EndWordAt(text, *pos, kShortEndClause)) {
      *pos += kShortEndClause.size();
      break;
    }
    // One call need not take all of the content, so the loop comes back here until end words or
    // the end of the text are reached.
    if (!ReadContent(text, pos, attribute, fence->m_pContentBox)) return false;
    SkipBlank(text, pos);
  }
  if (!left && !hasRight) {
    SetError(kMlErrorNotMathSpeech, "CMlMathSpeech::ReadFence");
    return false;
  }
  // The check above has already turned away a fence with neither side, so a missing right side
  // here means that the left one was found.
  if (!hasRight) fence->m_iTemplateNumber = EQTEMP_left;
  return true;
}
