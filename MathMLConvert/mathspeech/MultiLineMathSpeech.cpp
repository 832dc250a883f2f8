// Lines: at the root, one reading per line with "newline" between; inside a
// construct, a table of one column.
#include <cstdio>

#include "MathMLConvert/mathspeech/MathSpeechWriting.h"
#include "MathMLConvert/tree/CMlMultiLine.h"

std::string CMlMultiLine::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  std::string text;
  if (m_pParent && m_pParent->GetType() == kMlTypeTopEquation) {
    for (std::size_t i = 0; i < m_lineBoxes.size(); ++i) {
      if (i > 0) text += AddDash("newline", param, 3) + "\n";
      text += m_lineBoxes[i]->GenerateMathSpeech(param);
    }
    return text;
  }
  char words[64];
  std::snprintf(words, sizeof words, "%s %d %s 1", "table", static_cast<int>(m_lineBoxes.size()), "by");
  text = words;
  for (std::size_t i = 0; i < m_lineBoxes.size(); ++i) {
    std::snprintf(words, sizeof words, " %s %d %s 1 ", "row", static_cast<int>(i + 1), "column");
    text += words + m_lineBoxes[i]->GenerateMathSpeech(param);
  }
  return text + vorne::mathspeech::Close("end table", param);
}
