// Matrices as lists of rows: "{{1,2},{3,4}}".
#include "MathMLConvert/tree/CMlMatrix.h"

std::string CMlMatrix::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  std::string text = "{";
  for (int row = 0; row < m_iRows; ++row) {
    if (row > 0) text += ",";
    text += "{";
    for (int column = 0; column < m_iColumns; ++column) {
      if (column > 0) text += ",";
      if (CMlBox* cell = GetElementBox(row, column)) text += cell->GenerateWolframAlpha(param);
    }
    text += "}";
  }
  return text + "}";
}
