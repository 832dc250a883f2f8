// Rows and the whole equation. Neighbouring letter runs join into one word
// and neighbouring digit runs into one number, as the options ask; at the
// end of the equation the comma or end phrase that closes it is not spoken.
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlTemplate.h"
#include "MathMLConvert/tree/CMlTopEquation.h"

namespace {

// Reading kinds of character runs.
constexpr int kTemplateReadsOther = 0;
constexpr int kTemplateReadsNumber = 1;
constexpr int kTemplateReadsLetters = 2;
constexpr const char* kEndWord = "end";

void AppendWithBlank(std::string& text, const std::string& reading) {
  if (reading.empty()) return;
  if (!text.empty()) text += " ";
  text += reading;
}

}  // namespace

std::string CMlTemplate::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  std::string text;
  int previousKind = kTemplateReadsOther;
  for (CMlBase* child : m_children) {
    auto* run = child->GetType() == kMlTypeCharacter ? dynamic_cast<CMlCharacter*>(child) : nullptr;
    if (!run) {
      AppendWithBlank(text, child->GenerateMathSpeech(param));
      previousKind = kTemplateReadsOther;
      continue;
    }
    int kind = kTemplateReadsOther;
    const std::string reading = run->GenerateMathSpeech(param, kind);
    if (reading.empty()) continue;  // leaves the previous kind for the runs around it
    const bool joinWord =
        param.readByWord == 1 && previousKind == kTemplateReadsLetters && kind == kTemplateReadsLetters;
    const bool joinNumber =
        param.readWholeNumber == 1 && previousKind == kTemplateReadsNumber && kind == kTemplateReadsNumber;
    if (!text.empty() && (joinWord || joinNumber))
      text += reading;
    else
      AppendWithBlank(text, reading);
    previousKind = kind;
  }
  return text;
}

std::string CMlTopEquation::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  std::string text;
  // A character run right under the root has no reading of its own: runs
  // are read by their row.
  for (CMlBase* child : m_children) AppendWithBlank(text, child->GenerateMathSpeech(param));
  if (param.allEndClauses == 0) {
    while (!text.empty() && text.back() == ',') text.pop_back();
    return text;
  }
  if (param.lastEndClause != 0) return text;
  // The end phrase that closes the whole text: "end" after a blank, one
  // more word joined by the dash, and nothing after it.
  const std::size_t at = text.rfind(kEndWord);
  if (at == std::string::npos || at < 2 || text[at - 1] != ' ' || text.size() <= at + 4) return text;
  if (text.substr(at + 3, 1) != GetDash(param)) return text;
  if (text.find(' ', at + 4) != std::string::npos) return text;
  text.erase(at - 1);
  return text;
}
