#pragma once
// A base with several columns of scripts on its left and right.
#include <vector>

#include "MathMLConvert/tree/CMlBox.h"

class CMlMultiScript : public CMlTemplate {
 public:
  CMlMultiScript(int leftColumns, int rightColumns);
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  bool DrawsPartAtOwnSize(const CMlBase* part) const override { return part == m_pBaseBox; }
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  // A logarithm with a base: one right subscript column on the word "log".
  bool CheckIsWolframAlphaLog(const st_export_param_asciimath& param);
  void SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                               const std::string& unit3) override;

  // Column numbers outside the counts are ignored (setters) or give null.
  void SetLeftTemplateNumber(int column, int number);
  void SetRightTemplateNumber(int column, int number);
  CMlBox* GetLeftDownScriptBox(int column) const { return At(m_leftLowerBoxes, column); }
  CMlBox* GetLeftUpScriptBox(int column) const { return At(m_leftUpperBoxes, column); }
  CMlBox* GetRightDownScriptBox(int column) const { return At(m_rightLowerBoxes, column); }
  CMlBox* GetRightUpScriptBox(int column) const { return At(m_rightUpperBoxes, column); }
  CMlBox* GetBaseBox() const { return m_pBaseBox; }

  std::int32_t m_iLeftColumns;
  std::int32_t m_iRightColumns;
  CMlBox* m_pBaseBox;
  std::vector<int> m_leftTemplateNumbers;  // 0 until set
  std::vector<int> m_rightTemplateNumbers;
  std::vector<CMlBox*> m_leftLowerBoxes;
  std::vector<CMlBox*> m_leftUpperBoxes;
  std::vector<CMlBox*> m_rightLowerBoxes;
  std::vector<CMlBox*> m_rightUpperBoxes;

 private:
  static CMlBox* At(const std::vector<CMlBox*>& boxes, int column) {
    return column >= 0 && std::size_t(column) < boxes.size() ? boxes[column] : nullptr;
  }
  CMlBox* NewBox();
};
