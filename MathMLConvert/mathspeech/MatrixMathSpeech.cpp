// Matrices: "table 2 by 3", then each row and column by number.
#include <cstdio>

#include "MathMLConvert/mathspeech/MathSpeechWriting.h"
#include "MathMLConvert/tree/CMlMatrix.h"

std::string CMlMatrix::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  char words[64];
  std::snprintf(words, sizeof words, "%s %d %s %d", "table", m_iRows, "by", m_iColumns);
  std::string text = words;
  for (int row = 0; row < m_iRows; ++row) {
    std::snprintf(words, sizeof words, " %s %d", "row", row + 1);
    text += words;
    for (int column = 0; column < m_iColumns; ++column) {
      std::snprintf(words, sizeof words, " %s %d ", "column", column + 1);
      text += words;
      if (CMlBox* cell = GetElementBox(row, column)) text += cell->GenerateMathSpeech(param);
    }
  }
  return text + vorne::mathspeech::Close("end table", param);
}
