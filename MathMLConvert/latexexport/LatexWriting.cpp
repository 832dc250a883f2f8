#include "MathMLConvert/latexexport/LatexWriting.h"

#include <cstring>

#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tree/CMlBase.h"

namespace vorne::latex {

namespace {

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Stretchy kinds drawn only under a base, and only over one.
bool IsUnderVariable(int shape) {
  for (int kind : {69, 71, 73, 75, 77, 83, 85, 87, 89})
    if (shape == kind) return true;
  return false;
}
bool IsOverVariable(int shape) {
  for (int kind : {70, 72, 74, 76, 78, 84, 86, 88, 90})
    if (shape == kind) return true;
  return false;
}

}  // namespace

std::string LineEnd(const st_export_param_ltx& param) {
  return std::string(param.lineEnd, strnlen(param.lineEnd, sizeof param.lineEnd));
}

std::string BracedPart(CMlBase* part, const st_export_param_ltx& param) {
  return CMlBase::PutLatexParenthesis(part ? part->GenerateLatex(param) : std::string(), kBraces);
}

std::string NotConverted(const std::string& title, const std::string& subject, const st_export_param_ltx& param) {
  SetWarning(title, subject);
  if (!WantsWarningComments(param)) return "";
  return CMlBase::AppendLatexWarningComment(title, subject, LineEnd(param));
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsLineBreak(text[i])) {
      lines.back() += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF is one break
    lines.emplace_back();
  }
  return lines;
}

std::string CommentLines(const std::string& prefix, const std::string& text, const std::string& lineEnd) {
  std::string out;
  for (const std::string& line : SplitLines(text)) out += prefix + line + lineEnd;
  return out;
}

std::optional<CMlAttribute> ScaledAncestorAttribute(const CMlBase& node, double factor) {
  const CMlAttribute* ancestor = node.GetExistAttribute();
  if (ancestor == nullptr) return std::nullopt;
  CMlAttribute scaled = *ancestor;
  // An unset size stays unset: scaling it would invent one.
  if (scaled.m_dSize > 0) scaled.m_dSize *= factor;
  return scaled;
}

const CMlPreference& LatexSizes() {
  static const CMlPreference defaults;
  return CMlBase::m_pPreference ? *CMlBase::m_pPreference : defaults;
}

std::string WithTextFace(const std::string& text, int face) {
  if (face == kMlFaceUnset) return text;
  std::string out = text;
  if (face & kMlFaceItalic) out = "\\textit{" + out + "}";
  if (face & kMlFaceBold) out = "\\textbf{" + out + "}";
  return out;
}

std::string VariableLabel(int shape) {
  if (IsUnderVariable(shape)) return "under variable";
  if (IsOverVariable(shape)) return "over variable";
  return "under-over variable";
}

}  // namespace vorne::latex
