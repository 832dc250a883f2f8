// Scripts: the short forms after a base ("x sub 1 super 2 end subsuper",
// "x to the power of n,") and the long forms that hold their base
// ("subscript x sub 1 end subscript").
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlScript.h"

using namespace vorne::spoken;

namespace {

constexpr std::string_view kEndSuper = "end super";

// The long script forms: the words between base and scripts, and the end.
struct LongScript {
  // ReadScript finds its row by this kind, so each kind may have one row only.
  MathSpeechElementKind kind;
  int templateNumber;
  // Ends the base and is stepped over before the first script is read.
  std::string_view firstSeparator;
  std::string_view secondSeparator;  // empty: one script only
  std::string_view endWord;
  // True sends the first script to the lower box; false leaves the upper box as the only one to
  // fill.
  bool lower;
  bool upper;
};
constexpr std::array<LongScript, 6> kLongScripts = {{
    {kSpokenSuperscript, EQTEMP_op_super, kSuper, "", "end superscript", false, true},
    {kSpokenSubscript, EQTEMP_op_sub, kSub, "", "end subscript", true, false},
    {kSpokenOverscript, EQTEMP_over_script, kOver, "", "end overscript", false, true},
    {kSpokenUnderscript, EQTEMP_under_script, kUnder, "", "end underscript", true, false},
    {kSpokenSubSuperscript, EQTEMP_op_sub_super, kSub, kSuper, "end subsuperscript", true, true},
    {kSpokenUnderOverscript, EQTEMP_under_over_script, kUnder, kOver, "end underoverscript", true, true},
}};

}  // namespace

// Reads a lone superscript, a lone subscript, or a subscript followed by a superscript. For "sub 1
// super 2 end subsuper" the element is the "sub": "1" goes to the lower box, "super" switches the
// template to both scripts and the end words to "end subsuper", and "2" goes to the upper box.
bool CMlMathSpeech::ReadSubSuper(const std::string& text, std::size_t* pos, const Element& element,
                                 const CMlAttribute& attribute, CMlTemplate* parent) {
  // The script follows its base in the parent, as in the equation text.
  auto* script = Adopt(new CMlMultiScript(0, 1), attribute, parent);
  // These are the settings for a superscript alone; the subscript branch replaces them as it
  // learns more.
  std::string_view endWord = kEndSuper;
  script->SetRightTemplateNumber(0, EQTEMP_superscript);
  if (element.m_iKind == kSpokenSub) {
    script->SetRightTemplateNumber(0, EQTEMP_subscript);
    // The result's endWord is the place of the matched words in this list, so the tests below
    // depend on its order: 0 and 1 close the subscript, 2 goes on to a superscript.
    const PartEnd lower =
        ReadPart(text, pos, {kEndSub, kShortEndClause, kSuper}, attribute, script->GetRightDownScriptBox(0));
    if (lower.failed) return false;
    // The text ran out inside the subscript, which stands as it is.
    if (lower.endWord < 0) return true;
    if (lower.endWord == 0) *pos += kEndSub.size();
    if (lower.endWord == 1) *pos += kShortEndClause.size();
    if (lower.endWord != 2) return true;
    *pos += kSuper.size();
    script->SetRightTemplateNumber(0, EQTEMP_subscript_superscript);
    endWord = kEndSubSuper;
  }
  // Reached both by a lone superscript and by one after a subscript; endWord holds the words that
  // fit the case.
  const PartEnd upper = ReadPart(text, pos, {endWord, kShortEndClause}, attribute, script->GetRightUpScriptBox(0));
  if (upper.failed) return true;  // the script keeps what was read
  if (upper.endWord == 0) *pos += endWord.size();
  if (upper.endWord == 1) *pos += kShortEndClause.size();
  return true;
}

bool CMlMathSpeech::ReadScript(const std::string& text, std::size_t* pos, const Element& element,
                               const CMlAttribute& attribute, CMlTemplate* parent) {
  const LongScript* form = nullptr;
  // The kinds in the table differ, so at most one row matches and the order of the rows does not
  // matter.
  for (const LongScript& row : kLongScripts)
    if (row.kind == element.m_iKind) form = &row;
  if (!form) return true;
  SkipBlank(text, pos);
  auto* script = Adopt(new CMlScript(form->templateNumber), attribute, parent);
  // The base ends at the first separator alone; the closing words of the form are not looked for
  // until its scripts are read.
  const PartEnd base = ReadPart(text, pos, {form->firstSeparator}, attribute, script->m_pBaseBox);
  if (base.failed) return false;
  if (base.endWord == 0) *pos += form->firstSeparator.size();
  SkipBlank(text, pos);

  // Only the forms with a single script above or below can be a stretchy line. This is tried after
  // the base is in its box and before the script is read as ordinary content, since a line that is
  // taken leaves only the closing words to step over.
  if (form->templateNumber == EQTEMP_over_script || form->templateNumber == EQTEMP_under_script) {
    if (TakeStretchyLine(text, pos, form->templateNumber == EQTEMP_under_script, form->endWord, attribute, script,
                         parent)) {
      SkipBlank(text, pos);
      if (*pos >= text.size()) return true;
      *pos += EndWordAt(text, *pos, form->endWord) ? form->endWord.size() : kShortEndClause.size();
      return true;
    }
  }

  // Forms with a lower script read it first; the superscript and overscript forms go straight to
  // the upper box.
  if (form->lower) {
    if (form->secondSeparator.empty()) {
      const PartEnd lower = ReadPart(text, pos, {form->endWord, kShortEndClause}, attribute, script->m_pLowerBox);
      if (lower.failed) return false;
      if (lower.endWord == 0) *pos += form->endWord.size();
      if (lower.endWord == 1) *pos += kShortEndClause.size();
      return true;
    }
    // With two scripts the lower one ends only at the second separator: after the base, "sub 1
    // super 2 end subsuperscript" puts "1" in the lower box, steps over "super" and leaves "2" for
    // the upper box.
    const PartEnd lower = ReadPart(text, pos, {form->secondSeparator}, attribute, script->m_pLowerBox);
    if (lower.failed) return false;
    if (lower.endWord < 0) return true;
    *pos += form->secondSeparator.size();
  }
  // Shared by the forms with an upper script alone and those with both. A failure here is passed
  // on to the caller, while ReadSubSuper keeps its script and reports success.
  const PartEnd upper = ReadPart(text, pos, {form->endWord, kShortEndClause}, attribute, script->m_pUpperBox);
  if (upper.failed) return false;
  if (upper.endWord == 0) *pos += form->endWord.size();
  if (upper.endWord == 1) *pos += kShortEndClause.size();
  return true;
}
