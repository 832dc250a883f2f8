#pragma once
// Fences around a box: both, left only or right only, each side with its own
// optional formatting.
#include "MathMLConvert/tree/CMlBox.h"
#include "foundation/QxfFormatNumbers.h"

class CMlFence : public CMlTemplate {
 public:
  CMlFence(int templateNumber, int leftShape, int rightShape)
      : m_iTemplateNumber(templateNumber), m_iLeftShape(leftShape), m_iRightShape(rightShape) {
    m_iType = kMlTypeFence;
    m_pContentBox = AddNewBox();
  }
  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  bool SizeBelongsToDrawnParts() const override { return true; }
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  // The AsciiMath and query-text spelling of one side; empty when the shape
  // has none.
  static std::string GetAsciiMathFenceString(int shape, const st_export_param_asciimath& param);
  static std::string GetWolframAlphaFenceString(int shape, const st_export_param_asciimath& param);
  static std::string GetMathSpeechFenceString(int shape, const st_export_param_mathspeech& param);
  // The fence text of one side: plain ASCII delimiters and the bar, else a
  // character or entity reference; "?" when the shape has no spelling.
  static std::string GetFenceString(int shape, int entityStyle);
  // The LaTeX delimiter of a stretchy kind; empty when LaTeX has none.
  static std::string GetLatexFenceString(int shape, const st_export_param_ltx& param);
  // Set the side's own formatting; the fence's attribute is not touched.
  void SetLeftAttribute(const CMlAttribute& attribute) {
    m_bHasLeftAttribute = true;
    m_LeftAttribute = attribute;
  }
  void SetRightAttribute(const CMlAttribute& attribute) {
    m_bHasRightAttribute = true;
    m_RightAttribute = attribute;
  }

  std::int32_t m_iTemplateNumber;
  std::int32_t m_iLeftShape;  // stretchy kinds
  std::int32_t m_iRightShape;
  CMlBox* m_pContentBox;
  bool m_bHasLeftAttribute = false;
  CMlAttribute m_LeftAttribute;
  bool m_bHasRightAttribute = false;
  CMlAttribute m_RightAttribute;
};
