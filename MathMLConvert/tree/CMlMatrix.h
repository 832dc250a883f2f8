#pragma once
// A matrix (template 47). Cells are addressed by (row, column) as they are
// seen. The cells are kept column by column, each column top to bottom, as
// QXF text stores them: one \R column box per column.
#include <vector>

#include "MathMLConvert/tree/AlignCode.h"
#include "MathMLConvert/tree/CMlBox.h"

struct st_matrixproperty {
  std::int32_t firstCellValue = 0;
  std::int32_t secondCellValue = 0;
  bool horizontalLine = false;  // a rule below the cell's row
  bool verticalLine = false;    // a rule right of the cell's column
};

class CMlMatrix : public CMlTemplate {
 public:
  // The two matrix parameters are the further parameters of the QXF
  // template; negative counts make an empty matrix.
  CMlMatrix(int rows, int columns, int firstMatrixParameter, int secondMatrixParameter);
  const CMlMatrix* AsMatrix() const override { return this; }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;

  // Null, or no change, when the cell lies outside the matrix.
  CMlBox* GetElementBox(int row, int column) const;
  void SetProperty(int row, int column, int firstCellValue, int secondCellValue, bool horizontalLine,
                   bool verticalLine);
  const st_matrixproperty* GetProperty(int row, int column) const;
  // Whether the editor's equation draws the flush-right cells by a mark at
  // their end. Its layout sets every column as the matrix's own alignment
  // says, so a matrix that mixes flush-left and flush-right cells (the
  // column pairs of an alignment among other material) is laid out flush
  // left, each flush-right cell ending at a mark that sets what it holds
  // flush right against the column's widest cell. Centred cells among them
  // start at the left: a mark cannot centre.
  bool RightCellsEndAtMarks() const;
  // For the readers of the equation: in a matrix laid out flush left, a
  // cell that ends at a mark setting what it holds flush right is such a
  // flush-right cell, and the mark is taken out, being no content. Whether
  // the cell had one.
  bool TookClosingFlushRightMark(int row, int column);
  // The matrix's own horizontal alignment as the equation lays it out.
  int LaidOutHorizontalAlignment() const;
  bool IsInside(int row, int column) const { return row >= 0 && column >= 0 && row < m_iRows && column < m_iColumns; }

  std::int32_t m_iRows;
  std::int32_t m_iColumns;
  std::int32_t m_iFirstMatrixParameter;
  std::int32_t m_iSecondMatrixParameter;

 private:
  std::size_t CellIndex(int row, int column) const { return std::size_t(column) * m_iRows + row; }
  std::vector<CMlBox*> m_cells;                 // column by column
  std::vector<st_matrixproperty> m_properties;  // same order
};
