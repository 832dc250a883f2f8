// Frames: the frames open on two sides from delimiters and bars, any other
// frame as a text-mode box, which the math-only modes lack.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlTempBox.h"

using namespace vorne::latex;

namespace {
constexpr int kTempBoxLeftTop = 1;
constexpr int kTempBoxTopRight = 2;
constexpr int kTempBoxLeftBottom = 3;
constexpr int kTempBoxRightBottom = 4;
}  // namespace

std::string CMlTempBox::GenerateLatex(const st_export_param_ltx& param) {
  const std::string content = BracedPart(m_pContentBox, param);
  std::string text;
  // clang-format off
  switch (m_iFrameKind) {
    case kTempBoxLeftTop: text = "\\left|\\!{\\overline {\\,{" + content + "}\\,}}\\right."; break;
    case kTempBoxTopRight: text = "\\left.{\\overline{\\,{" + content + "}\\,}}\\!\\right|"; break;
    case kTempBoxLeftBottom: text = "\\left|\\!{\\underline{\\,{" + content + "}\\,}}\\right."; break;
    case kTempBoxRightBottom: text = "\\left.{\\underline{\\,{" + content + "}\\,}}\\!\\right|"; break;
    default:
      if (!IsFullMode(param)) return NotConverted(kMlWarnEquationNotConverted, "Frame box", param);
      text = "\\fbox{$" + content + "$}";
  }
  // clang-format on
  return GenarateLatexAttribute(text, param);
}
