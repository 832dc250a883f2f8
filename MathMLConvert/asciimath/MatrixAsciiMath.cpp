// Matrices: rows of cells as "{:(a,b),(c,d):}", without brackets of their
// own; a surrounding fence gives them.
#include "MathMLConvert/tree/CMlMatrix.h"

std::string CMlMatrix::GenerateAsciiMath(const st_export_param_asciimath& param) {
  std::string text = "{:";
  for (int row = 0; row < m_iRows; ++row) {
    if (row > 0) text += ",";
    text += "(";
    for (int column = 0; column < m_iColumns; ++column) {
      if (column > 0) text += ",";
      if (CMlBox* cell = GetElementBox(row, column)) text += cell->GenerateAsciiMath(param);
    }
    text += ")";
  }
  return text + ":}";
}
