// Frames: the frames open on two sides from delimiters and bars, any other
// frame as a text-mode box, which the math-only modes lack.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlTempBox.h"

using namespace vorne::latex;

namespace {
constexpr int kFrameLeftTop = 1;
constexpr int kFrameTopRight = 2;
constexpr int kFrameLeftBottom = 3;
constexpr int kFrameRightBottom = 4;
}  // namespace

std::string CMlTempBox::GenerateLatex(const st_export_param_ltx& param) {
  const std::string content = BracedPart(m_pContentBox, param);
  std::string text;
  // clang-format off
  switch (m_iFrameKind) {
    case kFrameLeftTop: text = "\\left|\\!{\\overline {\\,{" + content + "}\\,}}\\right."; break;
    case kFrameTopRight: text = "\\left.{\\overline{\\,{" + content + "}\\,}}\\!\\right|"; break;
    case kFrameLeftBottom: text = "\\left|\\!{\\underline{\\,{" + content + "}\\,}}\\right."; break;
    case kFrameRightBottom: text = "\\left.{\\underline{\\,{" + content + "}\\,}}\\!\\right|"; break;
    default:
      if (!IsFullMode(param)) return NotConverted(kMlWarnEquationNotConverted, "Frame box", param);
      text = "\\fbox{$" + content + "$}";
  }
  // clang-format on
  return GenarateLatexAttribute(text, param);
}
