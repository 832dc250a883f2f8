// Under- and overscripts after a base ("x under bar end under", "x under 0
// over 1 end underover"), and the stretchy lines that replace a script.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlUnderOver.h"

using namespace vorne::spoken;

namespace {

constexpr std::string_view kEndOver = "end over";

// Finds the first row whose words start at pos and make up the whole script: after them, blanks
// aside, may come only the end of the text, endWord or a comma. In "x under bar end under" the row
// "bar" matches; in "x under bar a end under" none does, and the null result leaves the words to
// be read as ordinary script content.
template <std::size_t N>
const LineRow* LineAt(const std::array<LineRow, N>& rows, const std::string& text, std::size_t pos,
                      std::string_view endWord) {
  for (const LineRow& row : rows) {
    if (!BeginsWith(text, pos, row.words)) continue;
    std::size_t after = pos + row.words.size();
    CMlMathSpeech::SkipBlank(text, &after);
    if (after >= text.size() || EndWordAt(text, after, endWord) || EndWordAt(text, after, kShortEndClause)) return &row;
  }
  return nullptr;
}

}  // namespace

// Needs script to be the last child of parent. On false nothing has changed; on true script has
// been deleted and *pos stands just past the line's words, with the end word left for the caller.
bool CMlMathSpeech::TakeStretchyLine(const std::string& text, std::size_t* pos, bool under, std::string_view endWord,
                                     const CMlAttribute& attribute, CMlScript* script, CMlTemplate* parent) {
  const LineRow* row = under ? LineAt(kUnderLines, text, *pos, endWord) : LineAt(kOverLines, text, *pos, endWord);
  if (!row) return false;
  *pos += row->words.size();
  auto* line = new CMlUnderOver(row->templateNumber, row->shape);
  // The base has to leave the script before the script is deleted.
  MoveChildren(script->m_pBaseBox, line->m_pContentBox);
  parent->RemoveLastChild();  // the script, added last
  delete script;
  Adopt(line, attribute, parent);
  return true;
}

bool CMlMathSpeech::ReadUnderOver(const std::string& text, std::size_t* pos, const Element& element,
                                  const CMlAttribute& attribute, CMlTemplate* parent) {
  const bool under = element.m_iKind == kSpokenUnder;
  std::string_view endWord = under ? kEndUnder : kEndOver;
  auto* script = new CMlScript(under ? EQTEMP_under_script : EQTEMP_over_script);
  // The element before the words is the base.
  if (parent->GetNumOfChildren() > 0) {
    script->m_pBaseBox->AddChild(parent->GetChild(parent->GetNumOfChildren() - 1));
    parent->RemoveLastChild();
  }
  Adopt(script, attribute, parent);
  SkipBlank(text, pos);
  // Once this succeeds script dangles, so each path in this branch returns without touching it.
  if (TakeStretchyLine(text, pos, under, endWord, attribute, script, parent)) {
    SkipBlank(text, pos);
    if (EndWordAt(text, *pos, endWord)) {
      *pos += endWord.size();
      return true;
    }
    if (EndWordAt(text, *pos, kShortEndClause)) {
      *pos += kShortEndClause.size();
      return true;
    }
    // LineAt also accepts the end of the text, so "x under bar" with no end word arrives here and
    // is refused.
    SetError(kMlErrorNotMathSpeech, "CMlMathSpeech::ReadUnderOver");
    return false;
  }
  if (under) {
    // endWord in the result is the index in this list, negative when the text ended first. For "x
    // under 0 over 1 end underover" the lower part stops at index 2, and "1" is then read into the
    // upper box.
    const PartEnd lower = ReadPart(text, pos, {endWord, kShortEndClause, kOver}, attribute, script->m_pLowerBox);
    if (lower.failed) return false;
    if (lower.endWord < 0) return true;
    if (lower.endWord == 0) *pos += endWord.size();
    if (lower.endWord == 1) *pos += kShortEndClause.size();
    if (lower.endWord != 2) return true;
    *pos += kOver.size();
    script->m_iTemplateNumber = EQTEMP_under_over_script;
    endWord = kEndUnderOver;
    if (*pos >= text.size()) return true;
  }
  // Serves both a plain "over" and the second half of "under ... over"; endWord already holds the
  // matching end.
  const PartEnd upper = ReadPart(text, pos, {endWord, kShortEndClause}, attribute, script->m_pUpperBox);
  if (upper.failed) return true;  // the script keeps what was read
  if (upper.endWord == 0) *pos += endWord.size();
  if (upper.endWord == 1) *pos += kShortEndClause.size();
  return true;
}
